#pragma once

#include "trees/Tree.h"

// Steps one species-tree node X through every rooted arrangement of the
// three or four subtrees hanging just below it. A small value object: it
// owns nothing and is meant to be copied (the optimizer tries all variants on
// a copy and then applies the winner through the original).
class TreeModifier {
 public:
  explicit TreeModifier(Tree& node);

  // Fills the subtrees and the starting step; 0, 3 or 5 (subtrees in use).
  int initializeSubtrees();
  // S_i and S_j exchange their places; each keeps its identity. 0 or -1.
  int swapSubtrees(int i, int j);
  // Moves to the next arrangement of the cycle.
  void makeModification();
  // Steps until the variant number equals v (mod the number of variants).
  void makeModification(int v);

  // (currentVariant - initialVariant) mod numberOfVariants, non-negative;
  // 0 for the arrangement found at construction.
  int variantNumber() const;
  bool hasVariants() const { return numberOfVariants > 0; }

  Tree* node;  // non-owning: X
  int numberOfVariants = 0;
  int initialVariant = 0;
  int currentVariant = 0;
  // Non-owning; entries not in use are null.
  Tree* subtrees[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
};
