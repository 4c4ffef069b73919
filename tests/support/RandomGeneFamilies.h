#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/ClArray.h"
#include "foundation/String.h"
#include "trees/GeneTree.h"
#include "trees/SpeciesTree.h"
#include "trees/TreeManipulator.h"

// Random species trees, gene trees and rearrangements, reproducible from the
// seed, for comparing two ways of pricing the same injection. Gene trees mix
// multifurcating nodes, several genes of one species and branch lengths that
// include zero.
class RandomGeneFamilies {
 public:
  explicit RandomGeneFamilies(uint64_t seed) : engine_(seed) {}

  size_t below(size_t n) { return static_cast<size_t>(engine_() % n); }

  // A random binary species tree with leaves S0 .. S<n-1>.
  void speciesTree(SpeciesTree& root, int n) {
    std::vector<Tree*> leaves{&root};
    while (static_cast<int>(leaves.size()) < n) {
      const size_t k = below(leaves.size());
      Tree* split = leaves[k];
      split->addChild(String());
      split->addChild(String());
      leaves[k] = &split->child(0);
      leaves.push_back(&split->child(1));
    }
    for (size_t k = 0; k < leaves.size(); ++k) leaves[k]->name = speciesName(k).c_str();
  }

  // A gene tree of at least `leaves` leaves whose inner nodes have 2 ..
  // maxChildren children; each leaf's species is drawn from S0 .. S<species-1>.
  std::unique_ptr<GeneTree> geneTree(int leaves, int species, unsigned maxChildren,
                                     const std::string& prefix) {
    auto root = std::make_unique<GeneTree>(String(prefix.c_str()));
    std::vector<GeneTree*> open{root.get()};
    while (static_cast<int>(open.size()) < leaves) {
      const size_t k = below(open.size());
      GeneTree* split = open[k];
      const unsigned n = 2 + static_cast<unsigned>(below(maxChildren - 1));
      for (unsigned i = 0; i < n; ++i) split->addChild(String());
      open[k] = &split->child(0);
      for (unsigned i = 1; i < n; ++i) open.push_back(&split->child(i));
    }
    for (size_t k = 0; k < open.size(); ++k) {
      open[k]->name = (prefix + "_" + std::to_string(k)).c_str();
      open[k]->speciesLabel = speciesName(below(static_cast<size_t>(species))).c_str();
    }
    setLengths(*root);
    return root;
  }

  // `count` gene trees as geneTree() makes them, named g0, g1, ..., added to `trees`.
  void addGeneTrees(ClArray& trees, int count, int leaves, int species, unsigned maxChildren) {
    for (int t = 0; t < count; ++t)
      trees.add(*geneTree(leaves, species, maxChildren, "g" + std::to_string(t)));
  }

  // A caterpillar gene tree: every inner node has one leaf and the rest below it.
  std::unique_ptr<GeneTree> caterpillar(int leaves, int species, const std::string& prefix) {
    auto root = std::make_unique<GeneTree>(String(prefix.c_str()));
    GeneTree* spine = root.get();
    for (int k = 0; k + 1 < leaves; ++k) {
      spine->addChild(String((prefix + "_" + std::to_string(k)).c_str()));
      spine->child(0).speciesLabel = speciesName(below(static_cast<size_t>(species))).c_str();
      spine->addChild(String());
      spine = &spine->child(1);
    }
    spine->name = (prefix + "_last").c_str();
    spine->speciesLabel = speciesName(below(static_cast<size_t>(species))).c_str();
    setLengths(*root);
    return root;
  }

  // Swaps two disjoint subtrees of the species tree in place, as the
  // optimizer's moves do: the nodes stay, only their places change.
  void rearrange(Tree& speciesRoot) {
    std::vector<Tree*> movable;
    std::vector<Tree*> stack{&speciesRoot};
    while (!stack.empty()) {
      Tree* node = stack.back();
      stack.pop_back();
      if (node->parent() != nullptr)
        movable.push_back(node);
      for (unsigned i = 0; i < node->childCount(); ++i) stack.push_back(&node->child(i));
    }
    for (;;) {
      Tree* x = movable[below(movable.size())];
      Tree* y = movable[below(movable.size())];
      if (x->contains(*y) || y->contains(*x))
        continue;
      TreeManipulator a(*x->parent(), x->parent()->childNumber(*x));
      TreeManipulator b(*y->parent(), y->parent()->childNumber(*y));
      if (a.interchangeChildren(b) == 0)
        return;
    }
  }

 private:
  static std::string speciesName(size_t k) { return "S" + std::to_string(k); }

  void setLengths(GeneTree& root) {
    static const double kLengths[] = {0.0, 1.0, 0.5, 2.25, 0.1, 3.0, 1e-3, 0.3};
    std::vector<Tree*> stack{&root};
    while (!stack.empty()) {
      Tree* node = stack.back();
      stack.pop_back();
      static_cast<GeneTree*>(node)->length = kLengths[below(sizeof kLengths / sizeof *kLengths)];
      for (unsigned i = 0; i < node->childCount(); ++i) stack.push_back(&node->child(i));
    }
  }

  std::mt19937_64 engine_;
};
