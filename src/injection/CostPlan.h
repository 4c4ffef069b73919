#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class ClArray;
class Tree;
class TreeInjector;
class WorkerTeam;

// The optimizer prices thousands of species-tree rearrangements and needs only
// the total cost of each. A CostPlan holds the injections in a few flat arrays
// built once (per gene tree its inner nodes, each with its children and their
// branch lengths) and the species tree as arrays of parent and level, and prices a rearrangement
// incrementally: only the gene nodes that can change are computed again, with the arithmetic of
// TreeInjection (NodeCost.h), and the per-tree costs are summed in tree order
// in long double as inject() sums them. The result equals inject()'s bit for bit.
//
// Which gene nodes can change: a gene node keeps its image and values unless
// its leaves lie both inside and outside the subtree of some species node
// whose parent changed (the chains from its leaves up to their common
// ancestor are otherwise the same nodes at the same relative levels). Such a
// node's image, before the change, is an ancestor of that species node's old
// parent. These "touched" nodes are marked in the old tree, and since images
// only rise towards the gene root, the gene nodes mapped to them form a top
// part of each gene tree, walked from the root down.
//
// Valid while the gene trees and their leaf images stay as they were at
// build() and the species tree keeps its nodes (it may be rearranged in place,
// none created or destroyed). The injections' own node fields are not updated.
class CostPlan {
 public:
  // Takes the injector's gene trees as they are after a successful inject()
  // into its species tree; false (and an empty plan) when some node has no
  // image in it. With `unitLengths` every gene branch is priced as 1.
  bool build(const TreeInjector& injector, bool unitLengths = false);
  // The same from the bare gene trees, for an optimizer that keeps no
  // injections: each gene leaf goes to the species leaf of its label, and
  // the first pricing computes every node. False (and an empty plan) where
  // an injection would fail or could differ: a slot that is not a plain
  // GeneTree, a tree of fewer than three leaves, a label with no leaf, two
  // species leaves of one name.
  bool build(const ClArray& geneTrees, const Tree& speciesTree, double costRatio,
             bool unitLengths = false);
  void clear();
  bool empty() const { return treeEnds_.empty(); }

  // The total cost of all gene trees in the live species tree, as inject()
  // would return it. `failed` is set when the species tree no longer holds
  // the nodes it held at build(): the caller must then inject fully.
  // Allocates nothing.
  long double cost(const Tree& speciesTree, bool& failed);
  // The same total with the gene trees shared out among the team's threads:
  // each prices its own range of trees (their slots are disjoint), and the
  // per-tree costs are then added here in tree order, so that the total is
  // the one-thread total bit for bit. Allocates nothing once the team's
  // ranges are known; takes no lock while pricing.
  long double cost(const Tree& speciesTree, bool& failed, WorkerTeam& team);
  // Whether the last cost() found the tree changed and priced it, rather
  // than giving the total it had.
  bool lastChanged() const { return lastChanged_; }

  // A trial: the cost of the live species tree, priced on one thread, after
  // which revertTrial() brings the plan back to the tree priced before, in
  // time proportional to what the trial changed. A search that tries many
  // moves from one tree and undoes each then prices each move against that
  // tree alone, not against the move tried before it.
  long double trialCost(const Tree& speciesTree, bool& failed);
  void revertTrial();

  // A sweep prices many rearrangements of one neighbourhood: the variants
  // that move only children, grandchildren and great-grandchildren of
  // `around` and regraft them there too. beginSweep() prices the live tree as cost() does (it is
  // the sweep's base) and marks what such a variant may change: the gene nodes whose image is an
  // ancestor of `around`, `around` itself or one of its children or grandchildren. Variants are
  // then priced in batches: addSweepVariant() takes the live tree's shape, and
  // priceSweepVariants() prices every variant taken since the last batch, equal bit for bit to
  // cost(), from compact copies of those gene nodes alone (made by the first batch), walked in
  // order with no search through the plan. With a team each thread copies and prices its own
  // range of trees for every variant of the batch, so a whole batch is one hand-over; the
  // per-tree costs are then added in tree order. The plan itself stays at the base.
  long double beginSweep(const Tree& speciesTree, const Tree& around, bool& failed);
  // The variant's place in the batch, or -1 when the live tree moved anything beyond the
  // neighbourhood (or no sweep is on): price it otherwise.
  int addSweepVariant(const Tree& speciesTree);
  // The batch's costs by place, -1 where one could not be priced; the batch is then emptied.
  // The copies are made before anything else may change the plan: call it before pricing
  // by other means while a sweep is on, and with the same team (or none) throughout a sweep.
  // `shareOut` false prices the team's parts on the calling thread alone.
  const std::vector<long double>& priceSweepVariants(WorkerTeam* team, bool shareOut = true);
  // One variant alone: the live tree, added and priced.
  long double sweepCost(const Tree& speciesTree, bool& failed);
  void endSweep() {
    sweepReady_ = false;
    variantCount_ = 0;
  }

  // Regraft estimates: the cost change of moving one subtree S of the live
  // species tree (its parent binary) to the branch above each of `targets`
  // (nodes outside S other than its parent and sibling), all found in one
  // walk of the gene nodes mapped above S and two passes over the species
  // nodes, where pricing each target apart walks those gene nodes once per
  // target. The estimates add the same terms as the pricing but in another
  // order, so each may differ from the priced change by rounding: at most
  // `tolerance`, which is 0 when every branch length and cost ratio is a
  // whole number (all sums are then exact). The plan first takes the live
  // tree as cost() does. False when it cannot estimate: price each target.
  bool regraftDeltas(const Tree& speciesTree, const Tree& pruned, const std::vector<Tree*>& targets,
                     std::vector<double>& deltas, double& tolerance);

  // Gene nodes computed again by the pricings so far (for benchmarks).
  uint64_t nodesPriced() const { return nodesPriced_; }

 private:
  static constexpr uint32_t kNone = UINT32_MAX;

  // A species node as the common-ancestor climb sees it.
  struct SpeciesNode {
    int depth;
    SpeciesNode* up;
    int level() const { return depth; }
    SpeciesNode* parent() const { return up; }
  };
  // A gene node's image and sums, kept where its parent reads them: a
  // parent finds all it needs in its own run of children_ (a leaf's sums are
  // 0). An inner node is known by where its own children start (`below`)
  // and how many they are; a leaf has kLeaf there. Within a gene tree the
  // runs lie in breadth-first order of their parents, root first, so the top
  // part that a pricing walks is packed at the start of the tree.
  struct Values {
    double sumOfOmissions;
    double sumOfDuplications;
    uint32_t below;
    uint16_t image;
    uint16_t childCount;
  };
  // A child: its values and its branch length (32 bytes).
  struct ChildRef {
    Values values;
    double length;
  };
  static constexpr uint32_t kLeaf = kNone;
  // A node of the walk: its children and where its values go (kNone: the root).
  struct Step {
    uint32_t below;
    uint32_t childCount;
    uint32_t valuesAt;
  };
  // Trees walked side by side (CostPlan::priceTrees).
  static constexpr size_t kGroup = 8;
  // Scratch of one pricing thread, sized at build().
  struct Walk {
    std::vector<Step> orders[kGroup];  // one per tree of the group
    size_t done[kGroup] = {};          // steps of each already expanded
    uint64_t priced = 0;
  };

  // Numbers the species nodes and sizes the arrays kept per species node;
  // false when they are too many.
  bool indexSpecies(const Tree& speciesTree);
  // Lays out `trees` gene trees as `source` (CostPlan.cpp) gives them; false
  // when some node does not fit.
  template <class Node, class Source>
  bool layOut(int trees, const Source& source, bool unitLengths);
  // Reads the live species tree and marks the touched nodes; false when it
  // no longer holds the plan's nodes. `changed` tells whether anything moved.
  bool takeSpeciesTree(const Tree& speciesTree, bool& changed);
  // Fills freshParent_ and freshLevel_ from the live tree; false as above.
  bool readSpeciesTree(const Tree& speciesTree);
  struct SweepPart;
  // Copies the gene nodes of the part's trees mapped onto sweepTouched_ species nodes.
  void gatherSweep(SweepPart& part);
  // Drops from the gathered nodes those that no variant can change.
  static void keepChangingSweepNodes(SweepPart& part, const std::vector<uint8_t>& below);
  // Prices variant `v` of the batch over the part's trees; false when a climb fails.
  bool priceSweepPart(SweepPart& part, size_t v);
  uint32_t speciesIndex(const Tree* node) const;
  // Prices trees [first, last) into treeCosts_; false when a climb fails.
  bool priceTrees(size_t firstTree, size_t lastTree, Walk& walk);
  long double total() const;
  // The ends of `parts` ranges of trees of about equal node counts.
  void rangesByNodes(int parts, std::vector<size_t>& ends) const;
  // Splits the trees into `parts` ranges for cost() with a team.
  void splitTrees(int parts);

  std::vector<ChildRef> children_;  // tree after tree, in the order of their parents
  std::vector<Values> roots_;       // per tree
  std::vector<uint32_t> treeEnds_;  // inner nodes of the trees so far, per tree
  std::vector<double> costRatios_;  // per tree, as its root holds it
  std::vector<double> treeCosts_;   // per tree, from the last pricing
  std::vector<size_t> partEnds_;    // end of each thread's range of trees

  // The species tree as last priced, by node index.
  std::vector<std::pair<const Tree*, uint32_t>> speciesIndex_;  // sorted by address
  std::vector<SpeciesNode> species_;
  std::vector<uint32_t> pricedParent_;
  std::vector<uint32_t> freshParent_;
  std::vector<int> freshLevel_;
  std::vector<uint8_t> touched_;
  std::vector<std::pair<const Tree*, uint32_t>> speciesWalk_;  // node, parent index
  std::vector<Walk> walks_;
  uint64_t nodesPriced_ = 0;
  bool lastChanged_ = false;

  // The sweep's own copy of what its variants may change. A node's children
  // follow one another; each is either a gathered node (`local`) or a node
  // that keeps its values, held here (`local` is kNone). Nodes lie tree
  // after tree, each tree breadth-first, so children come after parents.
  // `image` is kept when it lies above `around`: no variant moves it.
  struct SweepNode {
    uint32_t firstChild;
    uint32_t childCount;
    uint32_t image;  // kNone: found again by the climb
  };
  struct SweepChild {
    double length;
    double sumOfOmissions;
    double sumOfDuplications;
    uint32_t image;
    uint32_t local;
  };
  struct SweepValues {
    double sumOfOmissions;
    double sumOfDuplications;
    uint32_t image;
  };
  // What one thread of a sweep holds: its range of trees, the copies of
  // their nodes (numbered within the part), and per variant of the batch the
  // cost of each tree in `roots`.
  struct SweepPart {
    size_t firstTree = 0;
    size_t lastTree = 0;
    std::vector<SweepNode> nodes;
    std::vector<SweepChild> children;
    std::vector<SweepValues> values;
    std::vector<std::pair<uint32_t, uint32_t>> roots;  // tree, its root's node
    std::vector<uint32_t> gathered;  // scratch: plan positions of one tree's nodes
    std::vector<uint32_t> place;     // scratch: a gathered node's place once kept
    std::vector<SpeciesNode> species;  // the variant being priced
    std::vector<double> costs;         // variant after variant, one per root
    uint64_t priced = 0;
    bool fits = true;
  };
  bool sweepReady_ = false;
  std::vector<SweepPart> sweepParts_;  // a few per thread of the sweep
  bool sweepGathered_ = false;          // the parts hold the present sweep's copies
  std::vector<double> sweepBaseCosts_;  // per tree, at the base
  std::vector<uint32_t> sweepParent_;   // the base tree's parents
  std::vector<uint8_t> sweepTouched_;   // 2 above `around`, 1 at it and below
  std::vector<uint8_t> sweepBelow_;     // species nodes strictly below `around`
  // The batch: each variant's parents and levels, by species node.
  size_t variantCount_ = 0;
  std::vector<uint32_t> variantParents_;
  std::vector<int> variantLevels_;
  std::vector<long double> variantCosts_;
  // A sketch of the species a gene node has genes of: bit (species % 64) of
  // each, so that no common bit means no common species. Per child slot
  // (inner children only) and per root; and the sketch of `around`'s leaves.
  static uint64_t speciesBit(uint32_t species) { return uint64_t{1} << (species % 64); }
  std::vector<uint64_t> geneSketch_;
  std::vector<uint64_t> rootSketch_;
  uint64_t sweepSketch_ = 0;

  // What a trial overwrote, to be put back by revertTrial().
  struct Saved {
    Values* at;
    Values before;
  };
  bool journaling_ = false;
  std::vector<Saved> journal_;
  std::vector<std::pair<uint32_t, double>> savedCosts_;  // tree, cost before
  std::vector<SpeciesNode> savedSpecies_;
  std::vector<uint32_t> savedParent_;

  // Each priced state of the species tree gets a number never used before;
  // a reverted trial gets back the number of the state it returns to.
  uint64_t states_ = 0;
  uint64_t state_ = 0;
  uint64_t stateBeforeTrial_ = 0;

  // What regraftDeltas() keeps of one state: per species node, the sum over
  // its subtree of every gene branch's marks (see regraftDeltas()), and the
  // size of the sums, from which the tolerance follows.
  void prepareRegrafts(const Tree& speciesTree);
  uint64_t regraftState_ = UINT64_MAX;
  std::vector<double> branchMarks_;
  double marksScale_ = 0.0;
  bool wholeNumbers_ = false;
  // Scratch of one estimate, by species node. Marks of four kinds, each
  // adding to the estimate of target T: `up` when the node lies at or below
  // T, `down` when it lies at or above T, `self` when it is T, and `meeting`
  // times the depth of the node where the paths from the root to the node
  // and to T part. Then the sums that turn them into values per target.
  struct RegraftSpecies {
    double up;
    double down;
    double self;
    double meeting;
    double path;      // the meeting marks summed for T
    uint32_t parent;  // in the tree without S
    int depth;        // in the tree without S
    uint8_t where;    // 1 in S, 2 a proper ancestor of S, 0 otherwise
    bool kept;        // a node of the tree without S
  };
  std::vector<RegraftSpecies> regraftSpecies_;
  std::vector<uint32_t> regraftOrder_;  // the tree without S, parents first
  std::vector<std::pair<const Tree*, uint32_t>> regraftStack_;
  // The gene nodes mapped above S: where their values are (kNone: a root),
  // their tree, their run of children; then their image without S's genes
  // (kNone: none) and whether they hold genes of S.
  struct RegraftGene {
    uint32_t valuesAt;
    uint32_t tree;
    uint32_t below;
    uint32_t childCount;
    uint32_t rest;
    bool holdsS;
  };
  std::vector<RegraftGene> regraftGenes_;
  std::vector<uint32_t> regraftPlace_;  // by child slot: its place in regraftGenes_
  std::vector<std::pair<uint32_t, double>> regraftTurns_;  // scratch: (turning node, length)
};
