#pragma once

#include "trees/GeneTree.h"
#include "trees/SpeciesTree.h"

// A copy of one gene tree whose nodes carry their image in the species tree
// and their share of the injection cost:
//   cost = costRatio * sumOfOmissions + sumOfDuplications.
class TreeInjection : public GeneTree {
 public:
  explicit TreeInjection(const String& name = String(), double length = 1.0,
                         double costRatio = 1.0);
  TreeInjection(const TreeInjection& t);

  TreeInjection& operator=(const Tree& t) override;
  virtual TreeInjection& operator=(const TreeInjection& t);
  TreeInjection& operator=(const GeneTree& t) override;
  using GeneTree::operator=;
  int addChild(const Tree& t) override;
  TreeInjection* clone() const override;
  int isA() const override { return classid::TreeInjection; }
  const char* nameOf() const override { return "TreeInjection"; }
  // By cost; false against other classes.
  bool isLessThan(const Sortable& other) const override;
  void printOn(std::ostream& os) const override;

  // Maps every leaf of the whole gene tree to its species leaf; 0 or -1.
  int injectLeaves(const SpeciesTree& speciesTree);
  // Injects the subtree rooted here; its cost, or -1.
  long double injectTo(const SpeciesTree& speciesTree);
  // Clears images and values of inner nodes below and at this node (leaves keep theirs).
  void reset();
  // Adds shares of gene branch lengths to the species branches they cross; 0 or -1.
  int defineLengths();
  // costRatio * sumOfOmissions + sumOfDuplications.
  double cost() const { return costRatio * sumOfOmissions + sumOfDuplications; }

  TreeInjection& child(unsigned i) const {
    return static_cast<TreeInjection&>(Tree::child(i));
  }
  TreeInjection* parent() const { return static_cast<TreeInjection*>(Tree::parent()); }

  // Image in the species tree; non-owning, null when not injected.
  Tree* speciesNode = nullptr;
  double omissions = 0.0;
  double duplications = 0.0;
  double sumOfOmissions = 0.0;
  double sumOfDuplications = 0.0;
  double costRatio = 1.0;
};
