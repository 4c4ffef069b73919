#pragma once

#include <vector>

#include "trees/GeneTree.h"
#include "trees/SpeciesTree.h"

// A copy of one gene tree whose nodes carry their image in the species tree
// and their share of the injection cost:
//   cost = costRatio * sumOfOmissions + sumOfDuplications.
// Every node of a TreeInjection is a TreeInjection: the class's own copy
// operations (assignment, addChild, clone) guarantee it.
class TreeInjection : public GeneTree {
 public:
  // Reusable traversal stack of injectTo. A caller that injects again and
  // again (TreeInjector) keeps one, so that injection allocates nothing.
  struct WalkFrame {
    TreeInjection* node;
    unsigned next;
  };
  using WalkBuffer = std::vector<WalkFrame>;

  explicit TreeInjection(const String& name = String(), double length = 1.0,
                         double costRatio = 1.0);
  // Full copy (images and values included) as a new root.
  TreeInjection(const TreeInjection& t);

  // Full copy when t is a TreeInjection, the gene-tree part only otherwise.
  TreeInjection& operator=(const Tree& t) override;
  virtual TreeInjection& operator=(const TreeInjection& t);
  TreeInjection& operator=(const GeneTree& t) override;
  TreeInjection& operator=(const BioTree& t) override;
  using GeneTree::operator=;
  int addChild(const Tree& t) override;
  TreeInjection* clone() const override;
  int isA() const override { return classid::TreeInjection; }
  const char* nameOf() const override { return "TreeInjection"; }
  // By cost; false against other classes.
  bool isLessThan(const Sortable& other) const override;
  // printOn writes the gene-tree form, each injected node followed by
  // {-omissions,duplications->image}.
  void printLabel(std::ostream& os) const override;

  // Maps every leaf of the whole gene tree to its species leaf; 0 or -1.
  int injectLeaves(const SpeciesTree& speciesTree);
  // Injects the subtree rooted here; its cost, or -1.
  long double injectTo(const SpeciesTree& speciesTree);
  // The same with a caller-owned traversal stack. `failed` tells a failure
  // apart from a (legitimate, with negative lengths) cost of -1.
  long double injectTo(const SpeciesTree& speciesTree, WalkBuffer& walk, bool& failed);
  // Clears images and values of inner nodes below and at this node (leaves keep theirs).
  void reset();
  // Adds shares of gene branch lengths to the species branches they cross; 0 or -1.
  int defineLengths();
  // costRatio * sumOfOmissions + sumOfDuplications.
  double cost() const { return costRatio * sumOfOmissions + sumOfDuplications; }

  TreeInjection& child(unsigned i) const { return static_cast<TreeInjection&>(Tree::child(i)); }
  TreeInjection* parent() const { return static_cast<TreeInjection*>(Tree::parent()); }

  // Image in the species tree; non-owning, null when not injected.
  Tree* speciesNode = nullptr;
  double omissions = 0.0;
  double duplications = 0.0;
  double sumOfOmissions = 0.0;
  double sumOfDuplications = 0.0;
  double costRatio = 1.0;

 protected:
  // A TreeInjection source is copied whole (a clone keeps its costRatio);
  // any other tree gives its gene-tree part and takes this node's costRatio.
  TreeInjection* makeChildCopy(const Tree& src) const override;

 private:
  // Species label, image and values from a TreeInjection (not costRatio).
  void takeInjectionFields(const TreeInjection& source);
  // Image and values of an inner node from its children's; false when the
  // children's images do not lie in one tree.
  bool combineChildren();
  void clearValues() { omissions = duplications = sumOfOmissions = sumOfDuplications = 0.0; }
};
