#pragma once

#include "trees/Tree.h"

// A tree whose every node carries the length of the branch above it.
class BioTree : public Tree {
 public:
  explicit BioTree(const String& name = String(), double length = 1.0, unsigned delta = 2);
  BioTree(const BioTree& t);

  virtual bool isGeneTree() const { return false; }
  virtual bool isSpeciesTree() const { return false; }
  virtual BioTree& operator=(const BioTree& t);
  BioTree& operator=(const Tree& t) override;
  int addChild(const Tree& t) override;
  int addChild(const String& name) override;
  BioTree* clone() const override;
  void printOn(std::ostream& os) const override;
  // The name, then ":" and the length when the node has a parent and a length other than 1.
  void printLabel(std::ostream& os) const override;
  int isA() const override { return classid::BioTree; }
  const char* nameOf() const override { return "BioTree"; }

  // Multiplies the length of this node and of every node below it by f.
  void scaleLengths(double f);
  // t's length when t has one, 1.0 for a plain Tree.
  static double lengthOf(const Tree& t);

  double length = 1.0;

 protected:
  BioTree* makeChildCopy(const Tree& src) const override;
};
