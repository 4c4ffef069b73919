#pragma once

#include <cstdint>

#include "trees/SpeciesTree.h"

class TreeInjection;
class TreeInjector;

// A copy of the species tree with one counter per node: duplications,
// omissions or losses placed at that node, per node or summed over subtrees.
class DuplicationsTree : public SpeciesTree {
 public:
  explicit DuplicationsTree(const String& name = String(), double length = 1.0);
  DuplicationsTree(const DuplicationsTree& t);
  // Builds a duplications tree from any tree (counters 0 unless t is one).
  explicit DuplicationsTree(const Tree& t);

  DuplicationsTree& operator=(const Tree& t) override;
  virtual DuplicationsTree& operator=(const DuplicationsTree& t);
  using SpeciesTree::operator=;
  int addChild(const Tree& t) override;
  int addChild(const String& name) override;
  DuplicationsTree* clone() const override;
  int isA() const override { return classid::DuplicationsTree; }
  const char* nameOf() const override { return "DuplicationsTree"; }
  // Tree form with "_n_" after every node whose counter is not 0.
  void printOn(std::ostream& os) const override;

  void clearNumberOfDuplications();
  void countDuplications(TreeInjection& root);
  void countOmissions(TreeInjection& root);
  void countSumDuplications();
  void countSumLosses();
  int defineNumberOfDuplications(const TreeInjector& injector);
  int defineSumOfDuplications(const TreeInjector& injector);
  int defineNumberOfOmissions(const TreeInjector& injector);
  int defineSumOfOmissions(const TreeInjector& injector);
  int defineSumOfLosses(const TreeInjector& injector);

  DuplicationsTree& child(unsigned i) const {
    return static_cast<DuplicationsTree&>(Tree::child(i));
  }

  uint32_t numberOfDuplications = 0;
};
