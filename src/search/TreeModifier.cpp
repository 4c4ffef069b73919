/*
 * Steps through a fixed sequence of rearrangements of the subtrees around a node by swapping them
 * in place. The constructor picks 3 or 5 subtrees, which give 3 or 15 variants, or none. Each
 * makeModification call does one or two swaps and advances currentVariant. variantNumber counts
 * from the starting arrangement, so variant 0 is the tree as given, and makeModification(v) steps
 * forward until it reaches v.
 */
#include "search/TreeModifier.h"

#include "trees/TreeManipulator.h"

namespace {

// A node counts as internal here when it can be split into two subtrees.
bool isInternal(const Tree& t) {
  // Only nodes that pass this test have child(0) and child(1) read.
  return t.childCount() >= 2;
}

}  // namespace

TreeModifier::TreeModifier(Tree& x) : node(&x) {
  // With 0 subtrees, numberOfVariants stays 0 and every modification does nothing.
  switch (initializeSubtrees()) {
    case 3:
      numberOfVariants = 3;
      break;
    case 5:
      numberOfVariants = 15;
      break;
    default:
      numberOfVariants = 0;
      break;
  }
}

int TreeModifier::initializeSubtrees() {
  for (Tree*& s : subtrees) s = nullptr;
  initialVariant = currentVariant = 0;
  if (node->childCount() < 2)
    return 0;
  Tree& a = node->child(0);
  Tree& b = node->child(1);
  if (isInternal(a) && isInternal(b)) {
    subtrees[0] = &b;
    subtrees[1] = &a.child(0);
    subtrees[2] = &a.child(1);
    subtrees[3] = &b.child(0);
    subtrees[4] = &b.child(1);
    return 5;
  }
  if (!isInternal(a) && !isInternal(b))
    return 0;
  Tree& c = isInternal(a) ? a : b;
  Tree& d = isInternal(a) ? b : a;
  Tree& c0 = c.child(0);
  Tree& c1 = c.child(1);
  // Only children 0 and 1 are used, so further children of a multifurcation are left untouched.
  if (isInternal(c0) || isInternal(c1)) {
    Tree& g = isInternal(c0) ? c0 : c1;
    Tree& h = isInternal(c0) ? c1 : c0;
    subtrees[0] = &g;
    subtrees[1] = &d;
    subtrees[2] = &h;
    subtrees[3] = &g.child(0);
    subtrees[4] = &g.child(1);
    // X(D,C(G,H)) is the arrangement the 15-step cycle reaches at step 13.
    initialVariant = currentVariant = 13;
    return 5;
  }
  subtrees[0] = &d;
  subtrees[1] = &c0;
  subtrees[2] = &c1;
  return 3;
}

int TreeModifier::swapSubtrees(int i, int j) {
  Tree* si = subtrees[i];
  Tree* sj = subtrees[j];
  // Gives -1 when a slot is empty or the subtree has no parent to swap in.
  if (si == nullptr || sj == nullptr || si->parent() == nullptr || sj->parent() == nullptr) {
    return -1;
  }
  TreeManipulator a(*si->parent(), si->parent()->childNumber(*si));
  TreeManipulator b(*sj->parent(), sj->parent()->childNumber(*sj));
  return a.interchangeChildren(b);
}

void TreeModifier::makeModification() {
  if (numberOfVariants == 0)
    return;
  const int c = currentVariant;
  if (numberOfVariants == 3) {
    switch (c) {
      case 0:
        swapSubtrees(0, 1);
        break;
      case 1:
        swapSubtrees(1, 2);
        break;
      default:
        swapSubtrees(2, 0);
        swapSubtrees(1, 2);
        break;
    }
  } else {
    switch (c) {
      case 0:
      case 5:
      case 9:
      case 13:
      case 14:
        swapSubtrees(2, 3);
        break;
      case 1:
      case 6:
      case 10:
        swapSubtrees(3, 4);
        break;
      case 3:
      case 7:
      case 11:
        swapSubtrees(4, 1);
        break;
      case 4:
      case 8:
      case 12:
        swapSubtrees(1, 2);
        break;
      // For c == 14, the (2,3) swap above runs first and then this (0,1) exchange.
      default:  // step 2 moves nothing before the (0,1) exchange below
        break;
    }
    if (c == 2 || c == 14)
      swapSubtrees(0, 1);
  }
  // The counter wraps around, so with 15 variants step 14 is followed by 0.
  currentVariant = (c + 1) % numberOfVariants;
}

void TreeModifier::makeModification(int v) {
  if (numberOfVariants == 0)
    return;
  // For example, v = -1 with 15 variants gives target 14, which takes at most 14 steps to reach.
  int target = v % numberOfVariants;
  if (target < 0)
    target += numberOfVariants;
  while (variantNumber() != target) makeModification();
}

int TreeModifier::variantNumber() const {
  if (numberOfVariants == 0)
    return 0;
  // For example, initial 13 and current 2 give (2-13)%15 = -11, so 4: the steps 13, 14, 0 and 1.
  int v = (currentVariant - initialVariant) % numberOfVariants;
  return v < 0 ? v + numberOfVariants : v;
}
