/*
 * Gives each tree node a branch length and carries it through copying, assignment, child insertion
 * and printing. A node that is not a BioTree counts as length 1.0. A length prints as ":length"
 * after a label, except at the root or when it is exactly 1.0, and scaleLengths multiplies the
 * length of every BioTree node.
 */
#include "trees/BioTree.h"

#include <ostream>

#include "trees/TreeWalk.h"

BioTree::BioTree(const String& name, double length, unsigned delta)
    : Tree(name, delta), length(length) {}

BioTree::BioTree(const BioTree& t) : Tree(t.name, t.delta()), length(t.length) {
  // Runs while this object is a BioTree, so subclasses whose copy starts
  // here (SpeciesTree) get BioTree nodes below their root.
  copyChildrenFrom(t);
}

double BioTree::lengthOf(const Tree& t) {
  const BioTree* bio = dynamic_cast<const BioTree*>(&t);
  return bio != nullptr ? bio->length : 1.0;
}

BioTree* BioTree::makeChildCopy(const Tree& src) const {
  return new BioTree(src.name, lengthOf(src), src.delta());
}

BioTree& BioTree::operator=(const BioTree& t) {
  double sourceLength = t.length;  // read first: the assignment may destroy t
  Tree::operator=(t);
  length = sourceLength;
  return *this;
}

BioTree& BioTree::operator=(const Tree& t) {
  // A plain Tree source has no length, so this node keeps its own.
  double sourceLength = t.isA() == classid::Tree ? length : lengthOf(t);
  Tree::operator=(t);
  length = sourceLength;
  return *this;
}

int BioTree::addChild(const Tree& t) {
  // A tree that contains this one is refused with -1.
  if (t.contains(*this))
    return -1;
  return appendCopy(std::unique_ptr<Tree>(BioTree::makeChildCopy(t)), t);
}

int BioTree::addChild(const String& name) {
  return Tree::addChild(name);
}

BioTree* BioTree::clone() const {
  return new BioTree(*this);
}

void BioTree::printOn(std::ostream& os) const {
  Tree::printOn(os);
}

void BioTree::printLabel(std::ostream& os) const {
  Tree::printLabel(os);
  if (parent() != nullptr && length != 1.0)
    os << ":" << length;
}

void BioTree::scaleLengths(double f) {
  // The root is scaled too, although printLabel never shows its length.
  forEachNode(static_cast<Tree&>(*this), [f](Tree& node) {
    if (BioTree* bio = dynamic_cast<BioTree*>(&node))
      bio->length *= f;
  });
}
