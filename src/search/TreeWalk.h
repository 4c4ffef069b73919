#pragma once

#include <vector>

#include "trees/Tree.h"

// Whole-tree walks with an explicit stack: gene and species trees can be
// caterpillars thousands of levels deep, too deep for one call per level.
// `Node` is Tree or const Tree.

// Calls visit(leaf) for every leaf of the subtree, left to right (the node
// itself when it is a leaf).
template <class Node, class Visit>
void forEachLeaf(Node& root, Visit&& visit) {
  std::vector<Node*> pending{&root};
  while (!pending.empty()) {
    Node* node = pending.back();
    pending.pop_back();
    if (node->isLeaf()) {
      visit(*node);
      continue;
    }
    for (unsigned i = node->childCount(); i-- > 0;) pending.push_back(&node->child(i));
  }
}

// Calls visit(node) for every node of the subtree, parents before children.
template <class Node, class Visit>
void forEachNode(Node& root, Visit&& visit) {
  std::vector<Node*> pending{&root};
  while (!pending.empty()) {
    Node* node = pending.back();
    pending.pop_back();
    visit(*node);
    for (unsigned i = node->childCount(); i-- > 0;) pending.push_back(&node->child(i));
  }
}

// The first leaf, left to right, for which accept(leaf) holds; null when none.
template <class Node, class Accept>
Node* findLeaf(Node& root, Accept&& accept) {
  std::vector<Node*> pending{&root};
  while (!pending.empty()) {
    Node* node = pending.back();
    pending.pop_back();
    if (node->isLeaf()) {
      if (accept(*node))
        return node;
      continue;
    }
    for (unsigned i = node->childCount(); i-- > 0;) pending.push_back(&node->child(i));
  }
  return nullptr;
}
