#pragma once

#include "trees/BioTree.h"

// A species tree: leaves are named by species. Copies hang BioTree nodes
// below a SpeciesTree root; lookups do not depend on the inner nodes' class.
class SpeciesTree : public BioTree {
 public:
  explicit SpeciesTree(const String& name = String(), double length = 1.0);
  SpeciesTree(const SpeciesTree& t);

  using BioTree::operator=;
  SpeciesTree& operator=(const SpeciesTree& t) {
    BioTree::operator=(static_cast<const BioTree&>(t));
    return *this;
  }
  int addChild(const Tree& t) override;
  int addChild(const String& name) override;
  SpeciesTree* clone() const override;
  bool isSpeciesTree() const override { return true; }
  int isA() const override { return classid::SpeciesTree; }
  const char* nameOf() const override { return "SpeciesTree"; }

  bool hasSpecies(const String& name) const;
  // First leaf named `name` (depth first), or nullTree.
  const Tree& species(const String& name) const;
};
