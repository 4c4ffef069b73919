#include "trees/SpeciesTree.h"

#include "trees/TreeWalk.h"

SpeciesTree::SpeciesTree(const String& name, double length) : BioTree(name, length) {}

// The copy is made by the BioTree constructor, so the nodes below the root are BioTree.
SpeciesTree::SpeciesTree(const SpeciesTree& t) : BioTree(t) {}

int SpeciesTree::addChild(const Tree& t) {
  if (t.contains(*this))
    return -1;
  // The new child is a SpeciesTree; it fills itself with its inherited
  // BioTree makeChildCopy, as a child under construction would.
  return appendCopy(std::make_unique<SpeciesTree>(t.name, lengthOf(t)), t);
}

int SpeciesTree::addChild(const String& name) {
  return Tree::addChild(name);
}

SpeciesTree* SpeciesTree::clone() const {
  return new SpeciesTree(*this);
}

const Tree& SpeciesTree::species(const String& name) const {
  const Tree* found = findLeaf(static_cast<const Tree&>(*this),
                               [&](const Tree& leaf) { return leaf.name.isEqual(name); });
  return found != nullptr ? *found : nullTree;
}

bool SpeciesTree::hasSpecies(const String& name) const {
  return &species(name) != &nullTree;
}
