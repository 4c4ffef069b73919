#include "injection/CostPlan.h"

#include <algorithm>
#include <functional>

#include "foundation/WorkerTeam.h"
#include "injection/TreeInjector.h"
#include "trees/CommonAncestor.h"

void CostPlan::clear() {
  slots_.clear();
  children_.clear();
  inner_.clear();
  treeEnds_.clear();
  costRatios_.clear();
  treeCosts_.clear();
  partEnds_.clear();
}

bool CostPlan::build(const TreeInjector& injector) {
  clear();
  struct Frame {
    const TreeInjection* node;
    unsigned next;
  };
  std::vector<Frame> walk;
  // Slots of the nodes already left whose parent is not yet left; a parent
  // finds its children's slots as the last childCount() entries.
  std::vector<uint32_t> pending;
  for (int t = 0; t < injector.count(); ++t) {
    const TreeInjection& root = injector.injection(t);
    if (root.isLeaf()) {
      clear();
      return false;
    }
    walk.clear();
    pending.clear();
    walk.push_back({&root, 0});
    while (!walk.empty()) {
      Frame& f = walk.back();
      if (f.next < f.node->childCount()) {
        const TreeInjection& c = f.node->child(f.next++);
        if (!c.isLeaf()) {
          walk.push_back({&c, 0});
          continue;
        }
        if (c.speciesNode == nullptr) {
          clear();
          return false;
        }
        pending.push_back(static_cast<uint32_t>(slots_.size()));
        slots_.push_back({c.speciesNode, c.sumOfOmissions, c.sumOfDuplications});
        continue;
      }
      const TreeInjection& node = *f.node;
      const unsigned n = node.childCount();
      InnerNode entry;
      entry.slot = static_cast<uint32_t>(slots_.size());
      entry.firstChild = static_cast<uint32_t>(children_.size());
      const size_t base = pending.size() - n;
      for (unsigned i = 0; i < n; ++i)
        children_.push_back({node.child(i).length, pending[base + i]});
      entry.childEnd = static_cast<uint32_t>(children_.size());
      pending.resize(base);
      pending.push_back(entry.slot);
      slots_.push_back({nullptr, 0.0, 0.0});
      inner_.push_back(entry);
      walk.pop_back();
    }
    treeEnds_.push_back(static_cast<uint32_t>(inner_.size()));
    costRatios_.push_back(root.costRatio);
  }
  treeCosts_.assign(treeEnds_.size(), 0.0);
  return true;
}

long double CostPlan::cost(const Tree& speciesTree, bool& failed) {
  failed = !priceTrees(0, treeEnds_.size(), &speciesTree.root());
  if (failed)
    return -1.0L;
  long double total = 0.0L;
  for (const double treeCost : treeCosts_) total += treeCost;
  return total;
}

long double CostPlan::cost(const Tree& speciesTree, bool& failed, WorkerTeam& team) {
  // One flag per part: no two threads write the same flag.
  constexpr int kMostParts = 64;
  bool fits[kMostParts];
  const int parts = std::min(team.size(), kMostParts);
  if (partEnds_.size() != static_cast<size_t>(parts))
    splitTrees(parts);
  struct Share {
    CostPlan* plan;
    const Tree* speciesRoot;
    bool* fits;
    int parts;
  } share{this, &speciesTree.root(), fits, parts};
  // Captures one pointer, which std::function keeps without allocating.
  const std::function<void(int)> job = [s = &share](int part) {
    if (part >= s->parts)
      return;
    const std::vector<size_t>& ends = s->plan->partEnds_;
    const size_t first = part == 0 ? 0 : ends[static_cast<size_t>(part - 1)];
    s->fits[part] = s->plan->priceTrees(first, ends[static_cast<size_t>(part)], s->speciesRoot);
  };
  team.run(job);
  failed = !std::all_of(fits, fits + parts, [](bool f) { return f; });
  if (failed)
    return -1.0L;
  long double total = 0.0L;
  for (const double treeCost : treeCosts_) total += treeCost;
  return total;
}

void CostPlan::splitTrees(int parts) {
  partEnds_.assign(static_cast<size_t>(parts), treeEnds_.size());
  const double share = static_cast<double>(inner_.size()) / parts;
  int part = 0;
  for (size_t t = 0; t < treeEnds_.size() && part < parts - 1; ++t) {
    if (treeEnds_[t] >= share * (part + 1))
      partEnds_[static_cast<size_t>(part++)] = t + 1;
  }
}

// Mirrors TreeInjection::combineChildren and TreeInjector::inject operation
// for operation: the same sums in the same order, so that the optimizer makes
// the same choices with either.
bool CostPlan::priceTrees(size_t firstTree, size_t lastTree, const Tree* speciesRoot) {
  size_t k = firstTree == 0 ? 0 : treeEnds_[firstTree - 1];
  for (size_t t = firstTree; t < lastTree; ++t) {
    const size_t end = treeEnds_[t];
    for (; k < end; ++k) {
      const InnerNode& node = inner_[k];
      const ChildRef* first = &children_[node.firstChild];
      const ChildRef* last = &children_[node.childEnd];
      Tree* image = slots_[first->slot].image;
      for (const ChildRef* c = first + 1; c != last && image != nullptr; ++c)
        image = commonAncestor(image, slots_[c->slot].image);
      if (image == nullptr)
        return false;
      const int imageLevel = image->level();
      double ownOmissions = 0.0;
      double sharedLength = 0.0;
      unsigned sharing = 0;
      for (const ChildRef* c = first; c != last; ++c) {
        const int d = slots_[c->slot].image->level() - imageLevel;
        if (d > 1) {
          ownOmissions += (d - 1) * c->length;
        } else if (d == 0) {
          ++sharing;
          sharedLength = c->length;
        }
      }
      const double ownDuplications = sharing == 1 ? sharedLength : 0.0;
      double sumOm = ownOmissions;
      double sumDup = ownDuplications;
      for (const ChildRef* c = first; c != last; ++c) {
        sumOm += slots_[c->slot].sumOfOmissions;
        sumDup += slots_[c->slot].sumOfDuplications;
      }
      slots_[node.slot] = {image, sumOm, sumDup};
    }
    const Slot& root = slots_[inner_[end - 1].slot];
    // Leaf images that left the species tree would be mapped again by inject().
    if (&root.image->root() != speciesRoot)
      return false;
    // TreeInjection::cost() of the root, added as a double as inject() adds it.
    treeCosts_[t] = costRatios_[t] * root.sumOfOmissions + root.sumOfDuplications;
  }
  return true;
}
