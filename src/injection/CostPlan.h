#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Tree;
class TreeInjector;
class WorkerTeam;

// The optimizer prices thousands of species-tree rearrangements and needs only
// the total cost of each. A full TreeInjector::inject() walks one heap object
// per gene-tree node, which makes it bound by memory latency. A CostPlan holds
// the same computation in a few flat arrays built once: per gene tree its inner
// nodes in post-order, each with its children as slots (a leaf slot keeps its
// fixed species image, an inner slot the value computed just before) and their
// branch lengths. cost() then repeats injectTo's arithmetic in the very same
// order, so its result equals inject()'s bit for bit.
//
// Valid while the gene trees and their leaf images stay as they were at
// build(): the species tree may be rearranged in place (its nodes move, none
// is rebuilt), but a new species tree or new gene trees need a new plan.
// The injections' own node fields are not updated by cost().
class CostPlan {
 public:
  // Takes the injector's gene trees as they are after a successful inject();
  // false (and an empty plan) when some node has no image yet.
  bool build(const TreeInjector& injector);
  void clear();
  bool empty() const { return treeEnds_.empty(); }

  // The total cost of all gene trees in the live species tree, as inject()
  // would return it. `failed` is set when an image falls outside the species
  // tree (the plan no longer fits): the caller must then inject fully.
  // Allocates nothing.
  long double cost(const Tree& speciesRoot, bool& failed);
  // The same total with the gene trees shared out among the team's threads:
  // each prices its own range of trees (their slots are disjoint), and the
  // per-tree costs are then added here in tree order, so that the total is
  // the one-thread total bit for bit. Allocates nothing once the team's
  // ranges are known; takes no lock while pricing.
  long double cost(const Tree& speciesRoot, bool& failed, WorkerTeam& team);

 private:
  // An image and the sums below it, for every gene-tree node.
  struct Slot {
    Tree* image;
    double sumOfOmissions;
    double sumOfDuplications;
  };
  struct ChildRef {
    double length;
    uint32_t slot;
  };
  struct InnerNode {
    uint32_t slot;
    uint32_t firstChild;
    uint32_t childEnd;
  };

  // Prices trees [first, last) into treeCosts_; false when an image falls
  // outside the species tree.
  bool priceTrees(size_t firstTree, size_t lastTree, const Tree* speciesRoot);
  // Splits the trees into `parts` ranges of about equal node counts.
  void splitTrees(int parts);

  std::vector<Slot> slots_;
  std::vector<ChildRef> children_;
  std::vector<InnerNode> inner_;    // post-order, tree after tree
  std::vector<uint32_t> treeEnds_;  // end of each tree's range in inner_
  std::vector<double> costRatios_;  // per tree, as its root holds it
  std::vector<double> treeCosts_;   // per tree, from the last pricing
  std::vector<size_t> partEnds_;    // end of each thread's range of trees
};
