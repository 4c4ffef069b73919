/*
 * Keeps one counter per node of a species-tree copy and fills it from gene-tree injections made
 * into this same tree. The copy operations build only DuplicationsTree nodes and take a counter
 * only from a node that already has one. Each define operation zeroes every counter, then checks
 * each injection of the injector before counting it. Counting either bumps the species image of a
 * duplicating gene node or bumps the species nodes skipped between a gene node's image and its
 * parent's image. The sum variants then add children's counters into their parents, bottom-up,
 * using explicit stacks rather than recursion.
 */
#include "injection/DuplicationsTree.h"

#include <iostream>
#include <memory>
#include <vector>

#include "foundation/Texts.h"
#include "injection/TreeInjection.h"
#include "injection/TreeInjector.h"
#include "trees/TreeWalk.h"

namespace {

bool isCounted(const Tree& t) {
  return t.isA() == classid::DuplicationsTree;
}

// A node without a counter can only get here by bypassing the class's copy
// operations (moving foreign subtrees in); it is reported and left out, with
// everything below it.
bool checkCounted(const Tree& t) {
  if (isCounted(t))
    return true;
  std::cerr << textf(TextId::IllegalCast, t.nameOf()) << std::endl;
  return false;
}

// A null node is ignored. A node without a counter is reported and not incremented.
void bump(Tree* node) {
  if (node != nullptr && checkCounted(*node))
    ++static_cast<DuplicationsTree*>(node)->numberOfDuplications;
}

}  // namespace

DuplicationsTree::DuplicationsTree(const String& name, double length) : SpeciesTree(name, length) {}

DuplicationsTree::DuplicationsTree(const DuplicationsTree& t)
    : SpeciesTree(t.name, t.length), numberOfDuplications(t.numberOfDuplications) {
  copyChildrenFrom(t);
}

// Starts empty and assigns. If t is itself a DuplicationsTree, the assignment takes the full copy
// path, so its counters are kept.
DuplicationsTree::DuplicationsTree(const Tree& t) : SpeciesTree() {
  operator=(t);
}

DuplicationsTree* DuplicationsTree::clone() const {
  return new DuplicationsTree(*this);
}

// The counter is copied only when src is a DuplicationsTree; any other node starts at 0.
DuplicationsTree* DuplicationsTree::makeChildCopy(const Tree& src) const {
  auto* node = new DuplicationsTree(src.name, lengthOf(src));
  if (isCounted(src))
    node->numberOfDuplications = static_cast<const DuplicationsTree&>(src).numberOfDuplications;
  return node;
}

DuplicationsTree& DuplicationsTree::operator=(const Tree& t) {
  if (&t == this)
    return *this;
  // A duplications tree reached through a base reference is copied whole,
  // the counters of its nodes included.
  if (isCounted(t))
    return operator=(static_cast<const DuplicationsTree&>(t));
  // The clone does not overlap this tree, so the recursive call goes straight to the plain copy.
  if (contains(t) || t.contains(*this)) {
    // The source overlaps this subtree and would be destroyed or grown while copied.
    std::unique_ptr<Tree> copy(t.clone());
    return operator=(*copy);
  }
  // Structure, names and lengths; this node's counter stays as it is.
  flush();
  name = t.name;
  length = lengthOf(t);
  copyChildrenFrom(t);
  return *this;
}

DuplicationsTree& DuplicationsTree::operator=(const DuplicationsTree& t) {
  if (&t == this)
    return *this;
  if (contains(t) || t.contains(*this)) {
    DuplicationsTree copy(t);
    return operator=(copy);
  }
  flush();
  name = t.name;
  length = t.length;
  copyChildrenFrom(t);
  // The counter is set after the children, from the source root.
  numberOfDuplications = t.numberOfDuplications;
  return *this;
}

DuplicationsTree& DuplicationsTree::operator=(const BioTree& t) {
  return operator=(static_cast<const Tree&>(t));
}

int DuplicationsTree::addChild(const Tree& t) {
  // Adding this node or one of its ancestors would create a cycle, so -1 is returned and nothing
  // is added.
  if (t.contains(*this))
    return -1;
  return appendCopy(std::unique_ptr<Tree>(makeChildCopy(t)), t);
}

int DuplicationsTree::addChild(const String& name) {
  return Tree::addChild(name);
}

void DuplicationsTree::printLabel(std::ostream& os) const {
  Tree::printLabel(os);
  // A zero counter prints nothing, so a cleared tree prints like its plain form.
  if (numberOfDuplications != 0)
    os << "_" << numberOfDuplications << "_";
}

void DuplicationsTree::clearNumberOfDuplications() {
  std::vector<DuplicationsTree*> stack{this};
  while (!stack.empty()) {
    DuplicationsTree* node = stack.back();
    stack.pop_back();
    node->numberOfDuplications = 0;
    for (unsigned i = 0; i < node->childCount(); ++i) {
      Tree& c = node->Tree::child(i);
      // A child without a counter is reported, and its whole subtree keeps its old counts.
      if (checkCounted(c))
        stack.push_back(static_cast<DuplicationsTree*>(&c));
    }
  }
}

void DuplicationsTree::countDuplications(TreeInjection& root) {
  forEachNode(root, [](TreeInjection& g) {
    if (g.isLeaf())
      return;
    // Example: a node whose image is A, with children mapped to A and B, gives sharing 1 and bumps
    // A. If both children map to A, sharing is 2 and nothing is counted.
    unsigned sharing = 0;
    for (unsigned i = 0; i < g.childCount(); ++i) {
      if (g.child(i).speciesNode == g.speciesNode)
        ++sharing;
    }
    // The same rule as the duplication value: only a single sharing child counts.
    if (sharing == 1)
      bump(g.speciesNode);
  });
}

void DuplicationsTree::countOmissions(TreeInjection& root) {
  forEachNode(root, [](TreeInjection& g) {
    // The gene root has no parent image to compare with, and an unmapped node has no image.
    if (g.level() == 0 || g.speciesNode == nullptr)
      return;
    Tree* upper = g.parent()->speciesNode;
    if (upper == nullptr || upper == g.speciesNode)
      return;
    // Every species node strictly between the two images was skipped.
    for (Tree* s = g.speciesNode->parent(); s != nullptr && s != upper; s = s->parent()) bump(s);
  });
}

void DuplicationsTree::sumSubtrees() {
  struct Frame {
    DuplicationsTree* node;
    unsigned next;
  };
  std::vector<Frame> stack{{this, 0}};
  while (!stack.empty()) {
    DuplicationsTree* node = stack.back().node;
    unsigned next = stack.back().next;
    // A node is summed only after all its children have been popped, so each child already holds
    // its subtree total. For instance, leaves 1 and 2 under a parent at 0 give the parent 3.
    if (next < node->childCount()) {
      ++stack.back().next;
      Tree& c = node->Tree::child(next);
      if (checkCounted(c))
        stack.push_back({static_cast<DuplicationsTree*>(&c), 0});
      continue;
    }
    stack.pop_back();
    for (unsigned i = 0; i < node->childCount(); ++i) {
      const Tree& c = node->Tree::child(i);
      if (isCounted(c))
        node->numberOfDuplications += static_cast<const DuplicationsTree&>(c).numberOfDuplications;
    }
  }
}

void DuplicationsTree::countSumDuplications() {
  sumSubtrees();
}

void DuplicationsTree::countSumLosses() {
  sumSubtrees();
}

bool DuplicationsTree::injectedHere(const TreeInjection& root, const char* operation) const {
  // A null image fails too. Otherwise the image's root must be this tree's own root.
  if (root.speciesNode != nullptr && &root.speciesNode->root() == &Tree::root())
    return true;
  std::cerr << textf(TextId::InternalErrorIn, operation) << std::endl;
  return false;
}

int DuplicationsTree::countAll(const TreeInjector& injector, bool duplications) {
  const char* operation = duplications ? "DuplicationsTree::defineNumberOfDuplications()."
                                       : "DuplicationsTree::defineNumberOfOmissions().";
  // A failing injection stops the loop, but counts from the injections before it stay in place.
  for (int i = 0; i < injector.count(); ++i) {
    TreeInjection& root = injector.injection(i);
    if (!injectedHere(root, operation))
      return -1;
    if (duplications) {
      countDuplications(root);
    } else {
      countOmissions(root);
    }
  }
  return 0;
}

int DuplicationsTree::defineNumberOfDuplications(const TreeInjector& injector) {
  clearNumberOfDuplications();
  return countAll(injector, true);
}

int DuplicationsTree::defineSumOfDuplications(const TreeInjector& injector) {
  clearNumberOfDuplications();
  if (defineNumberOfDuplications(injector) == -1)
    return -1;
  countSumDuplications();
  return 0;
}

int DuplicationsTree::defineNumberOfOmissions(const TreeInjector& injector) {
  clearNumberOfDuplications();
  return countAll(injector, false);
}

int DuplicationsTree::defineSumOfOmissions(const TreeInjector& injector) {
  clearNumberOfDuplications();
  if (defineNumberOfOmissions(injector) == -1)
    return -1;
  countSumDuplications();
  return 0;
}

int DuplicationsTree::defineSumOfLosses(const TreeInjector& injector) {
  clearNumberOfDuplications();
  // Losses put duplications and omissions into the same counters before summing.
  if (countAll(injector, true) == -1)
    return -1;
  if (countAll(injector, false) == -1)
    return -1;
  countSumLosses();
  return 0;
}
