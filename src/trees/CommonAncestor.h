#pragma once

#include "trees/Tree.h"

// Lowest common ancestor by climbing on levels: the deeper node first, then
// both together. Null when either is null or the two lie in different trees.
// Inline because injection calls it for every gene node it prices.
inline Tree* commonAncestor(Tree* a, Tree* b) {
  if (a == nullptr || b == nullptr)
    return nullptr;
  int la = a->level();
  int lb = b->level();
  for (; la > lb; --la) {
    a = a->parent();
    if (a == nullptr)
      return nullptr;
  }
  for (; lb > la; --lb) {
    b = b->parent();
    if (b == nullptr)
      return nullptr;
  }
  while (a != b) {
    a = a->parent();
    b = b->parent();
    if (a == nullptr || b == nullptr)
      return nullptr;
  }
  return a;
}
