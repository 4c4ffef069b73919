#include "injection/CostPlan.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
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
  sweepGathered_ = false;
  sweepParts_.clear();
  sweepBaseCosts_.clear();
  sweepParent_.clear();
  sweepTouched_.clear();
  sweepBelow_.clear();
  variantCount_ = 0;
  variantParents_.clear();
  variantLevels_.clear();
  variantCosts_.clear();
  walks_.clear();
  geneSketch_.clear();
  rootSketch_.clear();
  regraftState_ = UINT64_MAX;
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
  geneSketch_.reserve(childCount);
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
    // Sketches from the leaves up: the queue holds parents before children.
    geneSketch_.resize(children_.size());
    rootSketch_.push_back(0);
    for (size_t q = queue.size(); q-- > 0;) {
      const Values& v =
          queue[q].valuesAt == kNone ? roots_.back() : children_[queue[q].valuesAt].values;
      uint64_t sketch = 0;
      for (uint32_t c = v.below; c != v.below + v.childCount; ++c) {
        sketch |= children_[c].values.below == kLeaf ? speciesBit(children_[c].values.image)
                                                     : geneSketch_[c];
      }
      (queue[q].valuesAt == kNone ? rootSketch_.back() : geneSketch_[queue[q].valuesAt]) = sketch;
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
  state_ = ++states_;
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
  state_ = ++states_;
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
  state_ = ++states_;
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
  lastChanged_ = changed;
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
  stateBeforeTrial_ = state_;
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
  state_ = stateBeforeTrial_;
}

long double CostPlan::cost(const Tree& speciesTree, bool& failed, WorkerTeam& team) {
  bool changed = false;
  failed = !takeSpeciesTree(speciesTree, changed);
  lastChanged_ = changed;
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

void CostPlan::rangesByNodes(int parts, std::vector<size_t>& ends) const {
  ends.assign(static_cast<size_t>(parts), treeEnds_.size());
  const double share = static_cast<double>(treeEnds_.empty() ? 0 : treeEnds_.back()) / parts;
  int part = 0;
  for (size_t t = 0; t < treeEnds_.size() && part < parts - 1; ++t) {
    if (treeEnds_[t] >= share * (part + 1))
      ends[static_cast<size_t>(part++)] = t + 1;
  }
}

void CostPlan::splitTrees(int parts) {
  rangesByNodes(parts, partEnds_);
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
  // Below `around` a variant may change depths; elsewhere they stay.
  sweepBelow_.assign(species_.size(), 0);
  sweepSketch_ = 0;
  regraftStack_.clear();
  for (unsigned i = 0; i < around.childCount(); ++i) regraftStack_.push_back({&around.child(i), 0});
  while (!regraftStack_.empty()) {
    const Tree* node = regraftStack_.back().first;
    regraftStack_.pop_back();
    const uint32_t i = speciesIndex(node);
    if (i == kNone)
      return base;
    sweepBelow_[i] = 1;
    if (node->childCount() == 0)
      sweepSketch_ |= speciesBit(i);
    for (unsigned c = 0; c < node->childCount(); ++c) regraftStack_.push_back({&node->child(c), 0});
  }
  sweepParent_ = pricedParent_;
  sweepBaseCosts_ = treeCosts_;
  variantCount_ = 0;
  sweepGathered_ = false;
  sweepReady_ = true;
  return base;
}

int CostPlan::addSweepVariant(const Tree& speciesTree) {
  if (!sweepReady_ || !readSpeciesTree(speciesTree))
    return -1;
  const size_t n = species_.size();
  for (size_t i = 0; i < n; ++i) {
    // A variant may move nodes only from and to `around` and the two
    // levels below it, so that the subtree of `around` keeps its nodes and
    // nothing above it changes.
    const uint32_t p = freshParent_[i];
    const uint32_t was = sweepParent_[i];
    if (p != was &&
        (was == kNone || p == kNone || sweepTouched_[was] != 1 || sweepTouched_[p] != 1))
      return -1;
  }
  // The batch's arrays only grow, so that a sweep allocates nothing once
  // they are as large as the largest batch.
  const size_t at = variantCount_ * n;
  if (variantParents_.size() < at + n) {
    variantParents_.resize(at + n);
    variantLevels_.resize(at + n);
  }
  std::copy(freshParent_.begin(), freshParent_.end(), variantParents_.begin() + at);
  std::copy(freshLevel_.begin(), freshLevel_.end(), variantLevels_.begin() + at);
  return static_cast<int>(variantCount_++);
}

const std::vector<long double>& CostPlan::priceSweepVariants(WorkerTeam* team, bool shareOut) {
  const size_t variants = variantCount_;
  variantCount_ = 0;
  variantCosts_.assign(variants, -1.0L);
  // Parts of about equal node counts, a few per thread, which the threads
  // take as each gets free: how much of a part a sweep copies varies from
  // sweep to sweep. Priced on one thread, the parts are the same, so that
  // the way may change from sweep to sweep without regrowing them.
  constexpr int kPartsPerThread = 4;
  constexpr int kMostParts = 256;
  const int parts =
      team == nullptr || team->size() < 2
          ? 1
          : static_cast<int>(std::min<size_t>(
                {static_cast<size_t>(team->size()) * kPartsPerThread, kMostParts, roots_.size()}));
  if (!sweepReady_ || (variants == 0 && sweepGathered_))
    return variantCosts_;
  std::vector<SweepPart>& set = sweepParts_;
  if (set.size() != static_cast<size_t>(parts)) {
    sweepGathered_ = false;  // parts of other ranges hold the wrong trees' copies
    set.resize(static_cast<size_t>(parts));
    std::vector<size_t> ends;
    rangesByNodes(parts, ends);
    for (int p = 0; p < parts; ++p) {
      SweepPart& part = set[static_cast<size_t>(p)];
      part.firstTree = p == 0 ? 0 : ends[static_cast<size_t>(p - 1)];
      part.lastTree = ends[static_cast<size_t>(p)];
    }
  }
  const bool gather = !sweepGathered_;
  struct Share {
    CostPlan* plan;
    std::vector<SweepPart>* set;
    size_t variants;
    bool gather;
    std::atomic<size_t> next{0};
  } share{this, &set, variants, gather};
  // Captures one pointer, which std::function keeps without allocating.
  const std::function<void(int)> job = [s = &share](int) {
    CostPlan& plan = *s->plan;
    for (size_t p = s->next++; p < s->set->size(); p = s->next++) {
      SweepPart& part = (*s->set)[p];
      if (s->gather) {
        plan.gatherSweep(part);
        keepChangingSweepNodes(part, plan.sweepBelow_);
        part.species.resize(plan.species_.size());
      }
      part.fits = true;
      if (part.costs.size() < s->variants * part.roots.size())
        part.costs.resize(s->variants * part.roots.size());
      for (size_t v = 0; v < s->variants && part.fits; ++v)
        part.fits = plan.priceSweepPart(part, v);
    }
  };
  if (team != nullptr && parts > 1 && shareOut)
    team->run(job);
  else
    job(0);
  sweepGathered_ = true;
  for (SweepPart& part : set) {
    nodesPriced_ += part.priced;
    part.priced = 0;
    if (!part.fits)
      return variantCosts_;  // every variant is priced otherwise
  }
  // The trees' costs in tree order, each from its part where it was swept.
  for (size_t v = 0; v < variants; ++v) {
    long double sum = 0.0L;
    for (const SweepPart& part : set) {
      const size_t roots = part.roots.size();
      const double* swept = part.costs.data() + v * roots;
      size_t r = 0;
      for (size_t t = part.firstTree; t < part.lastTree; ++t) {
        if (r < roots && part.roots[r].first == t)
          sum += swept[r++];
        else
          sum += sweepBaseCosts_[t];
      }
    }
    variantCosts_[v] = sum;
  }
  return variantCosts_;
}

void CostPlan::gatherSweep(SweepPart& part) {
  std::vector<SweepNode>& nodes = part.nodes;
  std::vector<SweepChild>& children = part.children;
  std::vector<uint32_t>& gathered = part.gathered;
  nodes.clear();
  children.clear();
  part.roots.clear();
  // The tops of the trees a few ahead are requested early, as in priceTrees().
  constexpr size_t kAhead = 4;
  constexpr size_t kLines = 8;
  for (size_t t = part.firstTree; t < part.lastTree; ++t) {
    if (t + kAhead < part.lastTree) {
      const char* top = reinterpret_cast<const char*>(children_.data() + roots_[t + kAhead].below);
      for (size_t line = 0; line < kLines; ++line) __builtin_prefetch(top + 64 * line);
    }
    if (sweepTouched_[roots_[t].image] == 0)
      continue;
    // A gene node with no gene below `around` keeps its values in every
    // variant, and so do the nodes below it.
    if ((rootSketch_[t] & sweepSketch_) == 0)
      continue;
    // Breadth-first from the root: a node's local number is its place in
    // gathered plus the nodes of the trees before.
    const uint32_t offset = static_cast<uint32_t>(nodes.size());
    part.roots.emplace_back(static_cast<uint32_t>(t), offset);
    gathered.assign(1, kNone);
    for (size_t q = 0; q < gathered.size(); ++q) {
      const Values& v = gathered[q] == kNone ? roots_[t] : children_[gathered[q]].values;
      nodes.push_back({static_cast<uint32_t>(children.size()), v.childCount,
                             sweepTouched_[v.image] == 2 ? v.image : kNone});
      for (uint32_t c = v.below; c != v.below + v.childCount; ++c) {
        const ChildRef& child = children_[c];
        uint32_t local = kNone;
        if (child.values.below != kLeaf && sweepTouched_[child.values.image] != 0 &&
            (geneSketch_[c] & sweepSketch_) != 0) {
          local = offset + static_cast<uint32_t>(gathered.size());
          gathered.push_back(c);
        }
        children.push_back({child.length, child.values.sumOfOmissions,
                                  child.values.sumOfDuplications, child.values.image, local});
      }
    }
  }
}

void CostPlan::keepChangingSweepNodes(SweepPart& part, const std::vector<uint8_t>& below) {
  // A gathered node mapped above `around` keeps its values in every variant
  // when none of its children can change: neither a gathered child that
  // changes nor one mapped below `around`, whose depth a variant may change.
  // Such a node is left to its parent as a child that keeps its values.
  const size_t m = part.nodes.size();
  part.place.assign(m, kNone);
  for (size_t k = m; k-- > 0;) {
    const SweepNode& node = part.nodes[k];
    bool changes = node.image == kNone;
    for (uint32_t c = node.firstChild; c != node.firstChild + node.childCount && !changes; ++c) {
      const SweepChild& child = part.children[c];
      changes =
          child.local != kNone ? part.place[child.local] != kNone : below[child.image] != 0;
    }
    part.place[k] = changes ? 0 : kNone;
  }
  // Renumbered in their order, which keeps children after their parents.
  uint32_t kept = 0;
  for (uint32_t& place : part.place) {
    if (place != kNone)
      place = kept++;
  }
  uint32_t childrenKept = 0;
  for (size_t k = 0; k < m; ++k) {
    if (part.place[k] == kNone)
      continue;
    SweepNode node = part.nodes[k];
    const uint32_t first = childrenKept;
    for (uint32_t c = node.firstChild; c != node.firstChild + node.childCount; ++c) {
      SweepChild child = part.children[c];
      if (child.local != kNone)
        child.local = part.place[child.local];  // kNone: keeps the values gathered
      part.children[childrenKept++] = child;
    }
    node.firstChild = first;
    part.nodes[part.place[k]] = node;
  }
  part.nodes.resize(kept);
  part.children.resize(childrenKept);
  size_t rootsKept = 0;
  for (const auto& [tree, local] : part.roots) {
    if (part.place[local] != kNone)
      part.roots[rootsKept++] = {tree, part.place[local]};
  }
  part.roots.resize(rootsKept);
  part.values.resize(kept);
}

long double CostPlan::sweepCost(const Tree& speciesTree, bool& failed) {
  failed = addSweepVariant(speciesTree) == -1;
  if (failed)
    return -1.0L;
  const long double cost = priceSweepVariants(nullptr)[0];
  failed = cost == -1.0L;
  return cost;
}

bool CostPlan::priceSweepPart(SweepPart& part, size_t v) {
  const size_t n = species_.size();
  const uint32_t* parents = variantParents_.data() + v * n;
  const int* levels = variantLevels_.data() + v * n;
  std::vector<SpeciesNode>& species = part.species;
  for (size_t i = 0; i < n; ++i) {
    species[i].depth = levels[i];
    species[i].up = parents[i] == kNone ? nullptr : &species[parents[i]];
  }
  std::vector<SweepValues>& values = part.values;
  // Children before parents, with the arithmetic of priceTrees().
  for (size_t k = part.nodes.size(); k-- > 0;) {
    const SweepNode& node = part.nodes[k];
    const SweepChild* first = &part.children[node.firstChild];
    const auto imageOf = [&values](const SweepChild& c) {
      return c.local == kNone ? c.image : values[c.local].image;
    };
    SpeciesNode* image = &species[node.image != kNone ? node.image : imageOf(first[0])];
    for (unsigned i = 1; i < node.childCount && image != nullptr && node.image == kNone; ++i) {
      int edges = 0;
      image = climbToCommonAncestor(image, &species[imageOf(first[i])], INT_MAX, edges);
    }
    if (image == nullptr)
      return false;
    const NodeCost cost =
        nodeCost(image->depth, node.childCount,
                 [&species, &values, first](unsigned i, int& level, double& length, double& om,
                                            double& dup) {
                   const SweepChild& c = first[i];
                   if (c.local == kNone) {
                     level = species[c.image].depth;
                     om = c.sumOfOmissions;
                     dup = c.sumOfDuplications;
                   } else {
                     const SweepValues& w = values[c.local];
                     level = species[w.image].depth;
                     om = w.sumOfOmissions;
                     dup = w.sumOfDuplications;
                   }
                   length = c.length;
                 });
    values[k] = {cost.sumOfOmissions, cost.sumOfDuplications,
                 static_cast<uint32_t>(image - species.data())};
  }
  part.priced += part.nodes.size();
  double* costs = part.costs.data() + v * part.roots.size();
  for (const auto& [tree, local] : part.roots) {
    const SweepValues& r = values[local];
    *costs++ = costRatios_[tree] * r.sumOfOmissions + r.sumOfDuplications;
  }
  return true;
}

// Why one walk suffices. Let R be the species tree without S and its parent P
// (P's other child, the sibling, takes P's place), and N(T) the tree with P
// put back on the branch above T, holding T and S. In N(T) the nodes at or
// below T are one level deeper than in R, P takes T's depth and S hangs below
// it. A gene node then falls in one of three kinds:
// - its genes all in S: it and its branches keep their costs;
// - none in S: it keeps its image x (in R), and a branch from x down to x'
//   gains one omitted node exactly when T lies on the path from x' up to,
//   not including, x (an `up` mark at x' and its opposite at x);
// - genes in S and elsewhere (its image lies above S; x is the image of the
//   rest): its image is P when T is at or above x, and otherwise the node
//   where the paths to x and to T part. Its omissions, branch by branch, and
//   its duplication are then each a sum of a few marks of the four kinds
//   (worked out beside each below).
// Only the gene nodes mapped above S can be of the third kind, and only they
// and their children are looked at for one S; the branches of the second
// kind are summed once per state of the tree (prepareRegrafts()). Terms that
// do not depend on T are left out: estimates are differences from T = the
// sibling, which is where S is now.
void CostPlan::prepareRegrafts(const Tree& speciesTree) {
  const size_t n = species_.size();
  branchMarks_.assign(n, 0.0);
  double scale = 0.0;
  bool whole = true;
  const auto isWhole = [](double v) { return std::fabs(v) <= 1048576.0 && std::floor(v) == v; };
  for (size_t t = 0; t < roots_.size(); ++t) {
    const double r = costRatios_[t];
    whole = whole && isWhole(r);
    const auto markRun = [&](const Values& v) {
      for (uint32_t c = v.below; c != v.below + v.childCount; ++c) {
        const ChildRef& child = children_[c];
        const double rl = r * child.length;
        scale += std::fabs(rl) + std::fabs(child.length);
        whole = whole && isWhole(child.length);
        if (child.values.image != v.image) {
          branchMarks_[child.values.image] += rl;
          branchMarks_[v.image] -= rl;
        }
      }
    };
    markRun(roots_[t]);
    const uint32_t end =
        t + 1 < roots_.size() ? roots_[t + 1].below : static_cast<uint32_t>(children_.size());
    for (uint32_t c = roots_[t].below; c != end; ++c) {
      if (children_[c].values.below != kLeaf)
        markRun(children_[c].values);
    }
  }
  // Summed over each subtree: children after parents in the order, so the
  // reversed order adds every node into its parent once complete.
  regraftOrder_.clear();
  regraftStack_.assign(1, {&speciesTree, kNone});
  while (!regraftStack_.empty()) {
    const Tree* node = regraftStack_.back().first;
    regraftStack_.pop_back();
    regraftOrder_.push_back(speciesIndex(node));
    for (unsigned c = 0; c < node->childCount(); ++c) regraftStack_.push_back({&node->child(c), 0});
  }
  for (size_t k = regraftOrder_.size(); k-- > 0;) {
    const uint32_t i = regraftOrder_[k];
    if (pricedParent_[i] != kNone)
      branchMarks_[pricedParent_[i]] += branchMarks_[i];
  }
  marksScale_ = scale;
  // Whole numbers stay exact in doubles while every sum stays below 2^50.
  wholeNumbers_ = whole && scale * static_cast<double>(n + 10) < 1125899906842624.0;
  regraftState_ = state_;
}

bool CostPlan::regraftDeltas(const Tree& speciesTree, const Tree& pruned,
                             const std::vector<Tree*>& targets, std::vector<double>& deltas,
                             double& tolerance) {
  deltas.clear();
  bool failed = false;
  cost(speciesTree, failed);
  if (failed || sweepReady_)
    return false;
  const Tree* parentNode = pruned.parent();
  if (parentNode == nullptr || parentNode->childCount() != 2)
    return false;
  const uint32_t s = speciesIndex(&pruned);
  const uint32_t p = speciesIndex(parentNode);
  const uint32_t sib = speciesIndex(&parentNode->child(&parentNode->child(0) == &pruned ? 1 : 0));
  if (s == kNone || p == kNone || sib == kNone)
    return false;
  if (regraftState_ != state_)
    prepareRegrafts(speciesTree);
  const size_t n = species_.size();
  regraftSpecies_.assign(n, RegraftSpecies{0.0, 0.0, 0.0, 0.0, 0.0, kNone, 0, 0, false});
  std::vector<RegraftSpecies>& rs = regraftSpecies_;

  // S's nodes, and the proper ancestors of S.
  regraftStack_.assign(1, {&pruned, kNone});
  while (!regraftStack_.empty()) {
    const Tree* node = regraftStack_.back().first;
    regraftStack_.pop_back();
    const uint32_t i = speciesIndex(node);
    if (i == kNone)
      return false;
    rs[i].where = 1;
    for (unsigned c = 0; c < node->childCount(); ++c) regraftStack_.push_back({&node->child(c), 0});
  }
  for (uint32_t y = p; y != kNone; y = pricedParent_[y]) rs[y].where = 2;
  // R, parents first: the sibling hangs where P hung.
  regraftOrder_.clear();
  regraftStack_.assign(1, {&speciesTree, kNone});
  while (!regraftStack_.empty()) {
    const auto [node, parent] = regraftStack_.back();
    regraftStack_.pop_back();
    const uint32_t i = speciesIndex(node);
    if (i == kNone)
      return false;
    if (i == s)
      continue;
    const uint32_t below = i == p ? parent : i;
    if (i != p) {
      rs[i].parent = parent;
      rs[i].kept = true;
      regraftOrder_.push_back(i);
    }
    for (unsigned c = 0; c < node->childCount(); ++c)
      regraftStack_.push_back({&node->child(c), below});
  }

  // The gene nodes mapped above S, breadth-first from the roots.
  regraftGenes_.clear();
  if (regraftPlace_.size() != children_.size())
    regraftPlace_.assign(children_.size(), kNone);
  for (size_t t = 0; t < roots_.size(); ++t) {
    const Values& root = roots_[t];
    if (rs[root.image].where == 2)
      regraftGenes_.push_back(
          {kNone, static_cast<uint32_t>(t), root.below, root.childCount, kNone, false});
  }
  for (size_t k = 0; k < regraftGenes_.size(); ++k) {
    const RegraftGene g = regraftGenes_[k];
    for (uint32_t c = g.below; c != g.below + g.childCount; ++c) {
      const Values& v = children_[c].values;
      if (v.below != kLeaf && rs[v.image].where == 2) {
        regraftPlace_[c] = static_cast<uint32_t>(regraftGenes_.size());
        regraftGenes_.push_back({c, g.tree, v.below, v.childCount, kNone, false});
      }
    }
  }

  // A child's kind: 0 all its genes in S, 1 none, 2 both; `x` its image
  // without S's genes.
  const auto kindOf = [&](uint32_t c, uint32_t& x) -> int {
    const Values& v = children_[c].values;
    if (rs[v.image].where == 2 && v.below != kLeaf) {
      const RegraftGene& walked = regraftGenes_[regraftPlace_[c]];
      x = walked.rest;
      return walked.holdsS ? 2 : 1;
    }
    x = v.image;
    return rs[v.image].where == 1 ? 0 : 1;
  };
  double depthMarks = 0.0;  // times T's depth
  nodesPriced_ += regraftGenes_.size();
  for (size_t k = regraftGenes_.size(); k-- > 0;) {
    RegraftGene& g = regraftGenes_[k];
    SpeciesNode* rest = nullptr;
    bool holdsS = false;
    for (uint32_t c = g.below; c != g.below + g.childCount; ++c) {
      uint32_t x = kNone;
      const int kind = kindOf(c, x);
      if (kind != 0) {
        if (x == kNone)
          return false;
        int edges = 0;
        rest = rest == nullptr ? &species_[x]
                               : climbToCommonAncestor(rest, &species_[x], INT_MAX, edges);
        if (rest == nullptr)
          return false;
      }
      holdsS = holdsS || kind != 1;
    }
    g.rest = rest == nullptr ? kNone : static_cast<uint32_t>(rest - species_.data());
    g.holdsS = holdsS;
    if (!holdsS)
      continue;
    const uint32_t x = g.rest;
    if (x == kNone || !rs[x].kept)
      return false;
    const double r = costRatios_[g.tree];
    const uint32_t image =
        g.valuesAt == kNone ? roots_[g.tree].image : children_[g.valuesAt].values.image;
    unsigned shareAlways = 0;  // children mapped to x without S's genes, or with them at x
    double shareAlwaysLength = 0.0;
    unsigned mixed = 0;
    double mixedLength = 0.0;
    regraftTurns_.clear();
    for (uint32_t c = g.below; c != g.below + g.childCount; ++c) {
      const double length = children_[c].length;
      const double rl = r * length;
      // This branch's marks in branchMarks_ are replaced by those below;
      // those in S or at P are already left out of R's sums.
      const uint32_t ci = children_[c].values.image;
      if (ci != image) {
        if (rs[ci].where != 1 && ci != p)
          rs[ci].up -= rl;
        if (image != p)
          rs[image].up += rl;
      }
      uint32_t xc = kNone;
      switch (kindOf(c, xc)) {
        case 0:
          // Omitted: depth(T) + (depth of the child within S) - depth(meet(T, x)).
          depthMarks += rl;
          rs[x].meeting -= rl;
          break;
        case 1:
          // depth(xc) - 1 - depth(meet(T, x)), one more when T is at or above xc,
          // and when xc is x and T below it, the branch shares x: 0.
          rs[xc].up += rl;
          rs[x].meeting -= rl;
          if (xc == x) {
            rs[x].down += rl;
            rs[x].self -= rl;
            ++shareAlways;
            shareAlwaysLength += length;
          }
          break;
        default:
          ++mixed;
          mixedLength += length;
          if (xc == x) {
            ++shareAlways;
            shareAlwaysLength += length;
            break;
          }
          // Nonzero only for T below the child w of x towards xc: the child
          // is then mapped to meet(T, xc) (or P, as deep as T), and omits
          // depth(meet(T, xc)) - depth(x) - 1 nodes.
          rs[xc].meeting += rl;
          rs[x].meeting -= rl;
          uint32_t w = xc;
          while (rs[w].parent != x) {
            w = rs[w].parent;
            if (w == kNone)
              return false;
          }
          rs[w].down -= rl;
          regraftTurns_.emplace_back(w, length);
          break;
      }
    }
    // Duplications: at or above x, and beside the path to x, the children
    // with S's genes share the node's image; below x, those mapped to x and
    // those whose x' does not lie towards T.
    const auto duplication = [](unsigned sharing, double length) {
      return sharing == 1 ? length : 0.0;
    };
    const double elsewhere = duplication(mixed, mixedLength);
    double turning = 0.0;
    for (const auto& turn : regraftTurns_) turning += turn.second;
    const unsigned belowCount = shareAlways + static_cast<unsigned>(regraftTurns_.size());
    const double sharedLength = shareAlwaysLength + turning;
    const double belowAll = duplication(belowCount, sharedLength);
    rs[x].down += belowAll - elsewhere;
    rs[x].self -= belowAll - elsewhere;
    std::sort(regraftTurns_.begin(), regraftTurns_.end());
    for (size_t a = 0; a < regraftTurns_.size();) {
      size_t b = a;
      double towards = 0.0;
      for (; b < regraftTurns_.size() && regraftTurns_[b].first == regraftTurns_[a].first; ++b)
        towards += regraftTurns_[b].second;
      const double there =
          duplication(belowCount - static_cast<unsigned>(b - a), sharedLength - towards);
      rs[regraftTurns_[a].first].down += there - belowAll;
      a = b;
    }
  }

  // Sums over R: `up` and `meeting` over subtrees, then `down` and the
  // meeting depths along the paths from the root.
  for (size_t k = regraftOrder_.size(); k-- > 0;) {
    const uint32_t i = regraftOrder_[k];
    const uint32_t parent = rs[i].parent;
    if (parent != kNone) {
      rs[parent].up += rs[i].up;
      rs[parent].meeting += rs[i].meeting;
    }
  }
  const double leftOut = branchMarks_[p] - branchMarks_[sib];
  const auto estimate = [&](uint32_t i) {
    const RegraftSpecies& r = rs[i];
    const double marks = branchMarks_[i] - (r.where == 2 ? leftOut : 0.0);
    return marks + r.up + r.down + r.self + r.path + depthMarks * r.depth;
  };
  for (const uint32_t i : regraftOrder_) {
    const uint32_t parent = rs[i].parent;
    if (parent != kNone) {
      rs[i].down += rs[parent].down;
      rs[i].path = rs[parent].path + rs[i].meeting;
      rs[i].depth = rs[parent].depth + 1;
    }
  }
  const double here = estimate(sib);
  for (const Tree* t : targets) {
    const uint32_t i = speciesIndex(t);
    if (i == kNone || !rs[i].kept) {
      deltas.clear();
      return false;
    }
    deltas.push_back(estimate(i) - here);
  }
  tolerance = wholeNumbers_ ? 0.0 : 1e-10 * (marksScale_ + 1.0) * static_cast<double>(n + 10);
  return true;
}
