#pragma once

#include <cstdint>

#include "trees/SpeciesTree.h"

class TreeInjection;
class TreeInjector;

// A copy of the species tree with one counter per node: duplications,
// omissions or losses placed at that node, per node or summed over subtrees.
// Every node of a DuplicationsTree is a DuplicationsTree: the class's own copy
// operations guarantee it.
class DuplicationsTree : public SpeciesTree {
 public:
  explicit DuplicationsTree(const String& name = String(), double length = 1.0);
  // Full copy, counters included, as a new root.
  DuplicationsTree(const DuplicationsTree& t);
  // Builds a duplications tree from any tree (counters 0 unless t is one).
  explicit DuplicationsTree(const Tree& t);

  // Structure, names and lengths of t; counters kept only from a DuplicationsTree.
  DuplicationsTree& operator=(const Tree& t) override;
  virtual DuplicationsTree& operator=(const DuplicationsTree& t);
  DuplicationsTree& operator=(const BioTree& t) override;
  DuplicationsTree& operator=(const SpeciesTree& t) {
    return operator=(static_cast<const Tree&>(t));
  }
  int addChild(const Tree& t) override;
  int addChild(const String& name) override;
  DuplicationsTree* clone() const override;
  int isA() const override { return classid::DuplicationsTree; }
  const char* nameOf() const override { return "DuplicationsTree"; }
  // printOn writes the Tree form (no lengths), with "_n_" after every node
  // whose counter n is not 0.
  void printLabel(std::ostream& os) const override;

  void clearNumberOfDuplications();
  void countDuplications(TreeInjection& root);
  void countOmissions(TreeInjection& root);
  void countSumDuplications();
  void countSumLosses();
  // Each define operation clears the counters and needs an injector built on
  // this very tree; 0, or -1 (with an internal-error line) otherwise.
  int defineNumberOfDuplications(const TreeInjector& injector);
  int defineSumOfDuplications(const TreeInjector& injector);
  int defineNumberOfOmissions(const TreeInjector& injector);
  int defineSumOfOmissions(const TreeInjector& injector);
  int defineSumOfLosses(const TreeInjector& injector);

  DuplicationsTree& child(unsigned i) const {
    return static_cast<DuplicationsTree&>(Tree::child(i));
  }

  uint32_t numberOfDuplications = 0;

 protected:
  // Copied nodes are DuplicationsTree nodes; a counter comes only from a DuplicationsTree.
  DuplicationsTree* makeChildCopy(const Tree& src) const override;

 private:
  // False (with the internal-error line naming `operation`) when the
  // injection was not made into this tree.
  bool injectedHere(const TreeInjection& root, const char* operation) const;
  int countAll(const TreeInjector& injector, bool duplications);
  void sumSubtrees();
};
