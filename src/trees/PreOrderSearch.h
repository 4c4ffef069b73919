#pragma once

#include <vector>

#include "trees/Tree.h"

// The first node of the subtree at `top`, in pre-order (the node itself,
// then its children in order, depth first), for which accept(node) holds;
// null when none. Uses an explicit stack: trees can be very deep.
template <class Accept>
Tree* firstInPreOrder(const Tree& top, Accept&& accept) {
  std::vector<Tree*> pending{const_cast<Tree*>(&top)};
  while (!pending.empty()) {
    Tree* node = pending.back();
    pending.pop_back();
    if (accept(*node))
      return node;
    for (unsigned i = node->childCount(); i-- > 0;) pending.push_back(&node->child(i));
  }
  return nullptr;
}
