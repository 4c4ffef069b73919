#include "injection/CostPlan.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <unordered_map>

#include "foundation/WorkerTeam.h"
#include "injection/NodeCost.h"
#include "injection/TreeInjector.h"
#include "trees/CommonAncestor.h"
#include "trees/GeneTree.h"
#include "trees/TreeWalk.h"

void CostPlan::clear() {
  children_.clear();
  roots_.clear();
  treeEnds_.clear();
  costRatios_.clear();
  treeCosts_.clear();
  partEnds_.clear();
  speciesIndex_.clear();
  species_.clear();
  pricedParent_.clear();
  freshParent_.clear();
  freshLevel_.clear();
  touched_.clear();
  speciesWalk_.clear();
  sweepReady_ = false;
  sweepNodes_.clear();
  sweepChildren_.clear();
  sweepValues_.clear();
  sweepRoots_.clear();
  sweepTreeCosts_.clear();
  sweepParent_.clear();
  sweepTouched_.clear();
  sweepSpecies_.clear();
  gathered_.clear();
  walks_.clear();
}

uint32_t CostPlan::speciesIndex(const Tree* node) const {
  const auto it = std::lower_bound(
      speciesIndex_.begin(), speciesIndex_.end(), node,
      [](const std::pair<const Tree*, uint32_t>& e, const Tree* n) { return e.first < n; });
  return it != speciesIndex_.end() && it->first == node ? it->second : kNone;
}

bool CostPlan::indexSpecies(const Tree& speciesTree) {
  // The species nodes, numbered in pre-order.
  std::vector<const Tree*> nodes;
  std::vector<const Tree*> pending{&speciesTree};
  while (!pending.empty()) {
    const Tree* n = pending.back();
    pending.pop_back();
    speciesIndex_.emplace_back(n, static_cast<uint32_t>(nodes.size()));
    nodes.push_back(n);
    for (unsigned i = n->childCount(); i-- > 0;) pending.push_back(&n->child(i));
  }
  std::sort(speciesIndex_.begin(), speciesIndex_.end());
  species_.assign(nodes.size(), SpeciesNode{0, nullptr});
  pricedParent_.assign(nodes.size(), kNone);
  for (size_t i = 0; i < nodes.size(); ++i) {
    species_[i].depth = nodes[i]->level();
    if (nodes[i]->parent() != nullptr) {
      const uint32_t p = speciesIndex(nodes[i]->parent());
      pricedParent_[i] = p;
      species_[i].up = &species_[p];
    }
  }
  freshParent_.assign(nodes.size(), kNone);
  freshLevel_.assign(nodes.size(), 0);
  touched_.assign(nodes.size(), 0);
  speciesWalk_.reserve(nodes.size());
  // Species are numbered in 16 bits: beyond that the optimizer injects fully.
  return nodes.size() <= UINT16_MAX;
}

template <class Node, class Source>
bool CostPlan::layOut(int trees, const Source& source, bool unitLengths) {
  // The children arrays are sized once: grown by doubling they would
  // briefly hold the old and the new array, half again the plan at its peak.
  size_t childCount = 0;
  for (int t = 0; t < trees; ++t) {
    const Node* root = source.root(t);
    if (root == nullptr || root->isLeaf())
      return false;
    childCount += static_cast<size_t>(root->numberOfSubtrees()) - 1;
  }
  if (childCount >= kLeaf)
    return false;
  children_.reserve(childCount);
  roots_.reserve(static_cast<size_t>(trees));
  treeEnds_.reserve(static_cast<size_t>(trees));
  costRatios_.reserve(static_cast<size_t>(trees));
  // Each tree breadth-first: a node's children run is placed when it is
  // taken from the queue, after those of the nodes queued before it.
  struct Queued {
    const Node* node;
    uint32_t valuesAt;  // kNone for the root
  };
  std::vector<Queued> queue;
  size_t largestTree = 0;
  uint32_t innerNodes = 0;
  for (int t = 0; t < trees; ++t) {
    const Node& root = *source.root(t);
    roots_.push_back({source.sumOfOmissions(root), source.sumOfDuplications(root), kLeaf, 0, 0});
    queue.assign(1, {&root, kNone});
    for (size_t q = 0; q < queue.size(); ++q) {
      const Node& node = *queue[q].node;
      const uint32_t image = source.innerImage(node);
      // The children of one node are counted in 16 bits as well.
      if (image == kNone || node.childCount() > UINT16_MAX)
        return false;
      Values& values =
          queue[q].valuesAt == kNone ? roots_.back() : children_[queue[q].valuesAt].values;
      values.image = static_cast<uint16_t>(image);
      values.below = static_cast<uint32_t>(children_.size());
      values.childCount = static_cast<uint16_t>(node.childCount());
      for (unsigned i = 0; i < node.childCount(); ++i) {
        const Node& c = node.child(i);
        uint32_t leafImage = 0;
        if (c.isLeaf()) {
          leafImage = source.leafImage(c);
          if (leafImage == kNone)
            return false;
        } else {
          queue.push_back({&c, static_cast<uint32_t>(children_.size())});
        }
        children_.push_back({{source.sumOfOmissions(c), source.sumOfDuplications(c), kLeaf,
                              static_cast<uint16_t>(leafImage), 0},
                             unitLengths ? 1.0 : c.length});
      }
    }
    largestTree = std::max(largestTree, queue.size());
    innerNodes += static_cast<uint32_t>(queue.size());
    treeEnds_.push_back(innerNodes);
    costRatios_.push_back(source.costRatio(root));
  }
  // Until the first pricing the tree costs are those of the values held.
  treeCosts_.resize(treeEnds_.size());
  for (size_t t = 0; t < treeEnds_.size(); ++t)
    treeCosts_[t] = costRatios_[t] * roots_[t].sumOfOmissions + roots_[t].sumOfDuplications;
  walks_.resize(1);
  for (std::vector<Step>& order : walks_[0].orders) order.reserve(largestTree);
  return true;
}

namespace {

// The plan's view of injected trees: images and values as the last
// injection left them.
class InjectedTrees {
 public:
  InjectedTrees(const TreeInjector& injector,
                const std::function<uint32_t(const Tree*)>& speciesIndex)
      : injector_(injector), speciesIndex_(speciesIndex) {}
  const TreeInjection* root(int t) const { return &injector_.injection(t); }
  uint32_t innerImage(const TreeInjection& node) const { return speciesIndex_(node.speciesNode); }
  uint32_t leafImage(const TreeInjection& leaf) const { return speciesIndex_(leaf.speciesNode); }
  double sumOfOmissions(const TreeInjection& node) const { return node.sumOfOmissions; }
  double sumOfDuplications(const TreeInjection& node) const { return node.sumOfDuplications; }
  double costRatio(const TreeInjection& root) const { return root.costRatio; }

 private:
  const TreeInjector& injector_;
  const std::function<uint32_t(const Tree*)>& speciesIndex_;
};

// The plan's view of bare gene trees: leaves find their species leaf by
// label, as TreeInjection::injectLeaves maps them; inner nodes are priced.
class BareGeneTrees {
 public:
  BareGeneTrees(const ClArray& geneTrees, double costRatio,
                const std::unordered_map<std::string, uint32_t>& speciesLeaves)
      : geneTrees_(geneTrees), costRatio_(costRatio), speciesLeaves_(speciesLeaves) {}
  const GeneTree* root(int t) const {
    const Clonable* slot = geneTrees_[t];
    // Only plain gene trees: an injection handed in as a gene tree brings
    // images and values of its own, which only a real injection takes in.
    const auto* tree = dynamic_cast<const GeneTree*>(slot);
    return tree != nullptr && tree->isA() == classid::GeneTree ? tree : nullptr;
  }
  uint32_t innerImage(const GeneTree&) const { return 0; }
  uint32_t leafImage(const GeneTree& leaf) const {
    const String& label = leaf.speciesLabel;
    const auto it = speciesLeaves_.find(std::string(label.c_str(), label.length()));
    return it == speciesLeaves_.end() ? kNoImage : it->second;
  }
  double sumOfOmissions(const GeneTree&) const { return 0.0; }
  double sumOfDuplications(const GeneTree&) const { return 0.0; }
  double costRatio(const GeneTree&) const { return costRatio_; }

  static constexpr uint32_t kNoImage = UINT32_MAX;

 private:
  const ClArray& geneTrees_;
  double costRatio_;
  const std::unordered_map<std::string, uint32_t>& speciesLeaves_;
};

}  // namespace

bool CostPlan::build(const TreeInjector& injector, bool unitLengths) {
  clear();
  const std::function<uint32_t(const Tree*)> index = [this](const Tree* n) {
    return speciesIndex(n);
  };
  if (!indexSpecies(injector.speciesTree()) ||
      !layOut<TreeInjection>(injector.count(), InjectedTrees(injector, index), unitLengths)) {
    clear();
    return false;
  }
  if (unitLengths) {
    // The values held come from the injections' own lengths: price all.
    for (auto& p : pricedParent_) p = kNone - 1;
  }
  return true;
}

bool CostPlan::build(const ClArray& geneTrees, const Tree& speciesTree, double costRatio,
                     bool unitLengths) {
  clear();
  if (!indexSpecies(speciesTree)) {
    clear();
    return false;
  }
  // The species leaves by name. An injection maps a gene to the first leaf
  // of its species, in the order of the tree as it is at that moment; with
  // two leaves of one name that would depend on when, so such trees are
  // left to the injections. So are trees an injection refuses for having
  // fewer than three leaves.
  std::unordered_map<std::string, uint32_t> speciesLeaves;
  bool unique = true;
  forEachLeaf(speciesTree, [&](const Tree& leaf) {
    const std::string name(leaf.name.c_str(), leaf.name.length());
    unique = speciesLeaves.emplace(name, speciesIndex(&leaf)).second && unique;
  });
  bool enoughLeaves = speciesLeaves.size() >= 3;
  for (int t = 0; t < geneTrees.size() && enoughLeaves; ++t) {
    const auto* tree = dynamic_cast<const Tree*>(geneTrees[t]);
    enoughLeaves = tree != nullptr && tree->numberOfLeaves() >= 3;
  }
  if (!unique || !enoughLeaves ||
      !layOut<GeneTree>(geneTrees.size(), BareGeneTrees(geneTrees, costRatio, speciesLeaves),
                        unitLengths)) {
    clear();
    return false;
  }
  // Nothing is priced yet.
  for (auto& p : pricedParent_) p = kNone - 1;
  return true;
}

bool CostPlan::readSpeciesTree(const Tree& speciesTree) {
  const size_t n = species_.size();
  size_t seen = 0;
  speciesWalk_.clear();
  speciesWalk_.push_back({&speciesTree, kNone});
  while (!speciesWalk_.empty()) {
    const auto [node, parent] = speciesWalk_.back();
    speciesWalk_.pop_back();
    const uint32_t i = speciesIndex(node);
    if (i == kNone || ++seen > n)
      return false;
    freshParent_[i] = parent;
    freshLevel_[i] = node->level();
    for (unsigned c = 0; c < node->childCount(); ++c) speciesWalk_.push_back({&node->child(c), i});
  }
  return seen == n;
}

bool CostPlan::takeSpeciesTree(const Tree& speciesTree, bool& changed) {
  changed = false;
  const size_t n = species_.size();
  if (!readSpeciesTree(speciesTree))
    return false;
  std::fill(touched_.begin(), touched_.end(), 0);
  for (size_t i = 0; i < n; ++i) {
    if (freshParent_[i] == pricedParent_[i])
      continue;
    changed = true;
    uint32_t y = pricedParent_[i];
    if (y >= kNone - 1) {
      // The old root moved, or nothing is known yet: everything is touched.
      std::fill(touched_.begin(), touched_.end(), 1);
      break;
    }
    for (; y != kNone && touched_[y] == 0; y = pricedParent_[y]) touched_[y] = 1;
  }
  if (!changed)
    return true;
  for (size_t i = 0; i < n; ++i) {
    species_[i].depth = freshLevel_[i];
    species_[i].up = freshParent_[i] == kNone ? nullptr : &species_[freshParent_[i]];
    pricedParent_[i] = freshParent_[i];
  }
  return true;
}

long double CostPlan::total() const {
  long double sum = 0.0L;
  for (const double treeCost : treeCosts_) sum += treeCost;
  return sum;
}

long double CostPlan::cost(const Tree& speciesTree, bool& failed) {
  bool changed = false;
  failed = !takeSpeciesTree(speciesTree, changed);
  if (!failed && changed) {
    failed = !priceTrees(0, treeEnds_.size(), walks_[0]);
    nodesPriced_ += walks_[0].priced;
    walks_[0].priced = 0;
  }
  return failed ? -1.0L : total();
}

long double CostPlan::trialCost(const Tree& speciesTree, bool& failed) {
  savedSpecies_ = species_;
  savedParent_ = pricedParent_;
  journal_.clear();
  savedCosts_.clear();
  journaling_ = true;
  const long double c = cost(speciesTree, failed);
  journaling_ = false;
  return c;
}

void CostPlan::revertTrial() {
  for (size_t i = journal_.size(); i-- > 0;) *journal_[i].at = journal_[i].before;
  for (size_t i = savedCosts_.size(); i-- > 0;)
    treeCosts_[savedCosts_[i].first] = savedCosts_[i].second;
  // The saved climbing links point into species_ itself: copying the
  // array back keeps them valid, as species_ never reallocates.
  std::copy(savedSpecies_.begin(), savedSpecies_.end(), species_.begin());
  pricedParent_ = savedParent_;
  journal_.clear();
  savedCosts_.clear();
}

long double CostPlan::cost(const Tree& speciesTree, bool& failed, WorkerTeam& team) {
  bool changed = false;
  failed = !takeSpeciesTree(speciesTree, changed);
  if (failed)
    return -1.0L;
  if (!changed)
    return total();
  // One flag per part: no two threads write the same flag.
  constexpr int kMostParts = 64;
  bool fits[kMostParts];
  const int parts = std::min(team.size(), kMostParts);
  if (partEnds_.size() != static_cast<size_t>(parts))
    splitTrees(parts);
  struct Share {
    CostPlan* plan;
    bool* fits;
    int parts;
  } share{this, fits, parts};
  // Captures one pointer, which std::function keeps without allocating.
  const std::function<void(int)> job = [s = &share](int part) {
    if (part >= s->parts)
      return;
    const std::vector<size_t>& ends = s->plan->partEnds_;
    const size_t first = part == 0 ? 0 : ends[static_cast<size_t>(part - 1)];
    s->fits[part] = s->plan->priceTrees(first, ends[static_cast<size_t>(part)],
                                        s->plan->walks_[static_cast<size_t>(part)]);
  };
  team.run(job);
  for (Walk& w : walks_) {
    nodesPriced_ += w.priced;
    w.priced = 0;
  }
  failed = !std::all_of(fits, fits + parts, [](bool f) { return f; });
  return failed ? -1.0L : total();
}

void CostPlan::splitTrees(int parts) {
  partEnds_.assign(static_cast<size_t>(parts), treeEnds_.size());
  const double share = static_cast<double>(treeEnds_.empty() ? 0 : treeEnds_.back()) / parts;
  int part = 0;
  for (size_t t = 0; t < treeEnds_.size() && part < parts - 1; ++t) {
    if (treeEnds_[t] >= share * (part + 1))
      partEnds_[static_cast<size_t>(part++)] = t + 1;
  }
  // Every thread walks with its own scratch, as large as the first one's.
  const size_t largest = walks_[0].orders[0].capacity();
  walks_.resize(std::max<size_t>(walks_.size(), static_cast<size_t>(parts)));
  for (Walk& w : walks_) {
    for (std::vector<Step>& order : w.orders) order.reserve(largest);
  }
}

bool CostPlan::priceTrees(size_t firstTree, size_t lastTree, Walk& walk) {
  // With thousands of trees the plan does not fit in the cache, and a walk
  // down one tree is a chain of dependent loads. So the trees are walked in
  // groups, level by level across the group: a node's children, requested
  // when the node is found, are read only after the other trees' nodes of
  // that level, by which time they have come. The tops of the next group's
  // trees are requested ahead too.
  constexpr size_t kLines = 64;
  for (size_t group = firstTree; group < lastTree; group += kGroup) {
    const size_t groupEnd = std::min(lastTree, group + kGroup);
    for (size_t ahead = groupEnd; ahead < std::min(lastTree, groupEnd + kGroup); ++ahead) {
      const size_t from = roots_[ahead].below;
      const size_t to = ahead + 1 < roots_.size() ? roots_[ahead + 1].below : children_.size();
      const char* top = reinterpret_cast<const char*>(children_.data() + from);
      const size_t lines = std::min(kLines, (to - from) * sizeof(ChildRef) / 64 + 1);
      for (size_t line = 0; line < lines; ++line) __builtin_prefetch(top + 64 * line);
    }
    // The touched top of each gene tree, breadth-first: each node walked
    // adds its touched inner children to the end of its tree's order.
    bool more = false;
    for (size_t t = group; t < groupEnd; ++t) {
      std::vector<Step>& order = walk.orders[t - group];
      order.clear();
      walk.done[t - group] = 0;
      const Values& root = roots_[t];
      if (touched_[root.image] != 0) {
        order.push_back({root.below, root.childCount, kNone});
        more = true;
      }
    }
    while (more) {
      more = false;
      for (size_t t = group; t < groupEnd; ++t) {
        std::vector<Step>& order = walk.orders[t - group];
        const size_t end = order.size();
        for (size_t i = walk.done[t - group]; i < end; ++i) {
          const Step step = order[i];
          for (uint32_t c = step.below; c != step.below + step.childCount; ++c) {
            const Values& child = children_[c].values;
            if (child.below != kLeaf && touched_[child.image] != 0) {
              __builtin_prefetch(&children_[child.below]);
              order.push_back({child.below, child.childCount, c});
            }
          }
        }
        walk.done[t - group] = end;
        more = more || order.size() > end;
      }
    }
    for (size_t t = group; t < groupEnd; ++t) {
      const std::vector<Step>& order = walk.orders[t - group];
      if (order.empty())
        continue;
      walk.priced += order.size();
      // Children before their parents: the order reversed.
      for (size_t o = order.size(); o-- > 0;) {
        const Step& step = order[o];
        const ChildRef* first = &children_[step.below];
        const unsigned n = step.childCount;
        SpeciesNode* image = &species_[first->values.image];
        for (unsigned i = 1; i < n && image != nullptr; ++i) {
          int edges = 0;
          image = climbToCommonAncestor(image, &species_[first[i].values.image], INT_MAX, edges);
        }
        if (image == nullptr)
          return false;
        const NodeCost values = nodeCost(
            image->depth, n,
            [this, first](unsigned i, int& level, double& length, double& om, double& dup) {
              const ChildRef& c = first[i];
              level = species_[c.values.image].depth;
              length = c.length;
              om = c.values.sumOfOmissions;
              dup = c.values.sumOfDuplications;
            });
        Values& out = step.valuesAt == kNone ? roots_[t] : children_[step.valuesAt].values;
        if (journaling_)
          journal_.push_back({&out, out});
        out.sumOfOmissions = values.sumOfOmissions;
        out.sumOfDuplications = values.sumOfDuplications;
        out.image = static_cast<uint16_t>(image - species_.data());
      }
      const Values& r = roots_[t];
      if (journaling_)
        savedCosts_.emplace_back(static_cast<uint32_t>(t), treeCosts_[t]);
      // TreeInjection::cost() of the root, added as a double as inject() adds it.
      treeCosts_[t] = costRatios_[t] * r.sumOfOmissions + r.sumOfDuplications;
    }
  }
  return true;
}

long double CostPlan::beginSweep(const Tree& speciesTree, const Tree& around, bool& failed) {
  sweepReady_ = false;
  const long double base = cost(speciesTree, failed);
  if (failed)
    return base;
  const uint32_t a = speciesIndex(&around);
  if (a == kNone)
    return base;
  // The old parents of what a variant moves are `around`, its children and
  // its grandchildren; the gene nodes that may change map onto their
  // ancestors.
  sweepTouched_.assign(species_.size(), 0);
  // Above `around` the clusters, and so the images, stay as they are.
  for (uint32_t y = pricedParent_[a]; y != kNone; y = pricedParent_[y]) sweepTouched_[y] = 2;
  sweepTouched_[a] = 1;
  for (unsigned i = 0; i < around.childCount(); ++i) {
    const Tree& child = around.child(i);
    const uint32_t c = speciesIndex(&child);
    if (c == kNone)
      return base;
    sweepTouched_[c] = 1;
    for (unsigned j = 0; j < child.childCount(); ++j) {
      const uint32_t g = speciesIndex(&child.child(j));
      if (g == kNone)
        return base;
      sweepTouched_[g] = 1;
    }
  }
  sweepParent_ = pricedParent_;
  sweepTreeCosts_ = treeCosts_;
  sweepSpecies_.resize(species_.size());
  gatherSweep();
  sweepReady_ = true;
  return base;
}

void CostPlan::gatherSweep() {
  sweepNodes_.clear();
  sweepChildren_.clear();
  sweepRoots_.clear();
  // The tops of the trees a few ahead are requested early, as in priceTrees().
  constexpr size_t kAhead = 4;
  constexpr size_t kLines = 8;
  for (size_t t = 0; t < roots_.size(); ++t) {
    if (t + kAhead < roots_.size()) {
      const char* top = reinterpret_cast<const char*>(children_.data() + roots_[t + kAhead].below);
      for (size_t line = 0; line < kLines; ++line) __builtin_prefetch(top + 64 * line);
    }
    if (sweepTouched_[roots_[t].image] == 0)
      continue;
    // Breadth-first from the root: a node's local number is its place in
    // gathered_ plus the nodes of the trees before.
    const uint32_t offset = static_cast<uint32_t>(sweepNodes_.size());
    sweepRoots_.emplace_back(static_cast<uint32_t>(t), offset);
    gathered_.assign(1, kNone);
    for (size_t q = 0; q < gathered_.size(); ++q) {
      const Values& v = gathered_[q] == kNone ? roots_[t] : children_[gathered_[q]].values;
      sweepNodes_.push_back({static_cast<uint32_t>(sweepChildren_.size()), v.childCount,
                             sweepTouched_[v.image] == 2 ? v.image : kNone});
      for (uint32_t c = v.below; c != v.below + v.childCount; ++c) {
        const ChildRef& child = children_[c];
        uint32_t local = kNone;
        if (child.values.below != kLeaf && sweepTouched_[child.values.image] != 0) {
          local = offset + static_cast<uint32_t>(gathered_.size());
          gathered_.push_back(c);
        }
        sweepChildren_.push_back({child.length, child.values.sumOfOmissions,
                                  child.values.sumOfDuplications, child.values.image, local});
      }
    }
  }
  sweepValues_.resize(sweepNodes_.size());
}

long double CostPlan::sweepCost(const Tree& speciesTree, bool& failed) {
  failed = !sweepReady_ || !readSpeciesTree(speciesTree);
  if (failed)
    return -1.0L;
  const size_t n = species_.size();
  for (size_t i = 0; i < n; ++i) {
    // A variant may move nodes only from and to `around` and the two
    // levels below it, so that the subtree of `around` keeps its nodes and
    // nothing above it changes.
    const uint32_t p = freshParent_[i];
    const uint32_t was = sweepParent_[i];
    if (p != was &&
        (was == kNone || p == kNone || sweepTouched_[was] != 1 || sweepTouched_[p] != 1)) {
      failed = true;
      return -1.0L;
    }
    sweepSpecies_[i].depth = freshLevel_[i];
    sweepSpecies_[i].up = p == kNone ? nullptr : &sweepSpecies_[p];
  }
  // Children before parents, with the arithmetic of priceTrees().
  for (size_t k = sweepNodes_.size(); k-- > 0;) {
    const SweepNode& node = sweepNodes_[k];
    const SweepChild* first = &sweepChildren_[node.firstChild];
    const auto imageOf = [this](const SweepChild& c) {
      return c.local == kNone ? c.image : sweepValues_[c.local].image;
    };
    SpeciesNode* image = &sweepSpecies_[node.image != kNone ? node.image : imageOf(first[0])];
    for (unsigned i = 1; i < node.childCount && image != nullptr && node.image == kNone; ++i) {
      int edges = 0;
      image = climbToCommonAncestor(image, &sweepSpecies_[imageOf(first[i])], INT_MAX, edges);
    }
    if (image == nullptr) {
      failed = true;
      return -1.0L;
    }
    const NodeCost values =
        nodeCost(image->depth, node.childCount,
                 [this, first](unsigned i, int& level, double& length, double& om, double& dup) {
                   const SweepChild& c = first[i];
                   if (c.local == kNone) {
                     level = sweepSpecies_[c.image].depth;
                     om = c.sumOfOmissions;
                     dup = c.sumOfDuplications;
                   } else {
                     const SweepValues& v = sweepValues_[c.local];
                     level = sweepSpecies_[v.image].depth;
                     om = v.sumOfOmissions;
                     dup = v.sumOfDuplications;
                   }
                   length = c.length;
                 });
    sweepValues_[k] = {values.sumOfOmissions, values.sumOfDuplications,
                       static_cast<uint32_t>(image - sweepSpecies_.data())};
  }
  nodesPriced_ += sweepNodes_.size();
  for (const auto& [tree, local] : sweepRoots_) {
    const SweepValues& r = sweepValues_[local];
    sweepTreeCosts_[tree] = costRatios_[tree] * r.sumOfOmissions + r.sumOfDuplications;
  }
  long double sum = 0.0L;
  for (const double treeCost : sweepTreeCosts_) sum += treeCost;
  return sum;
}
