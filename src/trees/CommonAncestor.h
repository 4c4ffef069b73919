#pragma once

#include <climits>

#include "trees/Tree.h"

// The one climb to the lowest common ancestor: the deeper node first, then
// both together. Returns the ancestor and sets `edges` to the length of the
// path between a and b; null when either is null, when they lie in different
// trees, or as soon as the path is known to be longer than `maxEdges` (a
// bounded climb stops early: the neighbour search measures every pair of
// genes, and full climbs of every pair would dominate it). `belowOnA`, when
// given, receives the node on a's side just below the ancestor (null when a
// is the ancestor). `Node` is Tree or const Tree.
template <class Node>
Node* climbToCommonAncestor(Node* a, Node* b, int maxEdges, int& edges, Node** belowOnA = nullptr) {
  edges = 0;
  if (a == nullptr || b == nullptr || maxEdges < 0)
    return nullptr;
  Node* below = nullptr;
  int la = a->level();
  int lb = b->level();
  for (; la > lb; --la) {
    below = a;
    a = a->parent();
    if (a == nullptr || ++edges > maxEdges)
      return nullptr;
  }
  for (; lb > la; --lb) {
    b = b->parent();
    if (b == nullptr || ++edges > maxEdges)
      return nullptr;
  }
  while (a != b) {
    below = a;
    a = a->parent();
    b = b->parent();
    edges += 2;
    if (a == nullptr || b == nullptr || edges > maxEdges)
      return nullptr;
  }
  if (belowOnA != nullptr)
    *belowOnA = below;
  return a;
}

// Inline because injection calls it for every gene node it prices.
inline Tree* commonAncestor(Tree* a, Tree* b) {
  int edges = 0;
  return climbToCommonAncestor(a, b, INT_MAX, edges);
}
