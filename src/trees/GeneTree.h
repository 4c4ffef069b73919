#pragma once

#include "foundation/SrtArray.h"
#include "trees/BioTree.h"

// A gene (protein) tree: leaves are genes, every node carries a species label.
class GeneTree : public BioTree {
 public:
  explicit GeneTree(const String& name = String(), double length = 1.0);
  GeneTree(const GeneTree& t);

  virtual GeneTree& operator=(const GeneTree& t);
  GeneTree& operator=(const Tree& t) override;
  using BioTree::operator=;
  int addChild(const Tree& t) override;
  int addChild(const String& name) override;
  GeneTree* clone() const override;
  void printOn(std::ostream& os) const override;
  // "[" species "]" when the node has a species label.
  void printOpening(std::ostream& os) const override;
  bool isGeneTree() const override { return true; }
  int isA() const override { return classid::GeneTree; }
  const char* nameOf() const override { return "GeneTree"; }

  // Species label of the first labelled leaf named `gene`; empty when none.
  String whatSpecies(const String& gene) const;
  // First leaf labelled with species s, or nullTree.
  const GeneTree& species(const String& s) const;
  // First leaf named g, or nullTree.
  GeneTree& gene(const String& g);
  // Distinct non-empty species labels of the leaves, sorted.
  SrtArray speciesList() const;
  // All leaf names, sorted, duplicates kept.
  SrtArray geneList() const;
  // Removes gene g from the subtree and collapses inner nodes left with one child.
  void cutGene(const String& g);
  // Collapses every subtree whose leaves all belong to one species into one leaf.
  void mergeOneSpeciesSubrees();

  GeneTree& child(unsigned i) const { return static_cast<GeneTree&>(Tree::child(i)); }

  String speciesLabel;  // species of the node; at a leaf, the species of its gene

 protected:
  // Species labels are copied from GeneTree nodes only (class number 5).
  GeneTree* makeChildCopy(const Tree& src) const override;
};
