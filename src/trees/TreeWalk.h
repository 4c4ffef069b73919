#pragma once

#include <cstddef>
#include <vector>

// Walks of a subtree with explicit stacks (or a queue), never recursion: gene
// and species trees can be caterpillars thousands of levels deep, too deep
// for one call frame per level.
//
// `Node` is the class every node of the subtree is known to have: Tree or
// const Tree, or a refinement such as TreeInjection whose copy operations
// keep every node of its class. Children are reached through Node::child(i).
// A visit may change the children of the node it is given (they are read
// after the visit), but not the rest of the tree.

namespace treewalk_detail {
template <class Node>
Node& childOf(Node& node, unsigned i) {
  return static_cast<Node&>(node.child(i));
}
}  // namespace treewalk_detail

// Depth first: enter(node) before the node's children, between(node, i)
// before child i for every i > 0, leave(node) after the last child.
template <class Node, class Enter, class Between, class Leave>
void walkSubtree(Node& top, Enter&& enter, Between&& between, Leave&& leave) {
  struct Frame {
    Node* node;
    unsigned next;
  };
  std::vector<Frame> stack;
  enter(top);
  stack.push_back({&top, 0});
  while (!stack.empty()) {
    Node* node = stack.back().node;
    const unsigned i = stack.back().next;
    if (i < node->childCount()) {
      ++stack.back().next;
      if (i > 0)
        between(*node, i);
      Node& c = treewalk_detail::childOf(*node, i);
      enter(c);
      stack.push_back({&c, 0});
    } else {
      stack.pop_back();
      leave(*node);
    }
  }
}

// The first node in pre-order (parents before children, children in order)
// for which accept(node) holds; null when none. The walk stops there.
template <class Node, class Accept>
Node* findInPreOrder(Node& top, Accept&& accept) {
  std::vector<Node*> pending{&top};
  while (!pending.empty()) {
    Node* node = pending.back();
    pending.pop_back();
    if (accept(*node))
      return node;
    for (unsigned i = node->childCount(); i-- > 0;)
      pending.push_back(&treewalk_detail::childOf(*node, i));
  }
  return nullptr;
}

// visit(node) for every node, parents before children, children in order.
template <class Node, class Visit>
void forEachNode(Node& top, Visit&& visit) {
  findInPreOrder(top, [&visit](Node& node) {
    visit(node);
    return false;
  });
}

// visit(node) for every node, children (in order) before their parent.
template <class Node, class Visit>
void forEachNodePostOrder(Node& top, Visit&& visit) {
  walkSubtree(
      top, [](Node&) {}, [](Node&, unsigned) {}, visit);
}

// visit(node) level by level from `top` down, each level left to right.
template <class Node, class Visit>
void forEachNodeByLevels(Node& top, Visit&& visit) {
  std::vector<Node*> queue{&top};
  for (std::size_t head = 0; head < queue.size(); ++head) {
    Node& node = *queue[head];
    visit(node);
    for (unsigned i = 0; i < node.childCount(); ++i)
      queue.push_back(&treewalk_detail::childOf(node, i));
  }
}

// The first leaf, left to right, for which accept(leaf) holds; null when none.
template <class Node, class Accept>
Node* findLeaf(Node& top, Accept&& accept) {
  return findInPreOrder(top, [&accept](Node& node) { return node.isLeaf() && accept(node); });
}

// visit(leaf) for every leaf, left to right (`top` itself when it is a leaf).
template <class Node, class Visit>
void forEachLeaf(Node& top, Visit&& visit) {
  findLeaf(top, [&visit](Node& leaf) {
    visit(leaf);
    return false;
  });
}
