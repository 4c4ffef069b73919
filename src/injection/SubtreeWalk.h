#pragma once

#include <vector>

// Depth-first walk of a subtree without recursion, so that trees thousands of
// levels deep (caterpillars) never exhaust the call stack.
//
// enter(node) is called before the node's children, between(node, i) before
// child i for every i > 0, leave(node) after the last child. `Node` is the
// class every node of the subtree is known to have (Tree, const Tree,
// TreeInjection, ...); children are reached through Node::child(i).
template <class Node, class Enter, class Between, class Leave>
void walkSubtree(Node& top, Enter enter, Between between, Leave leave) {
  struct Frame {
    Node* node;
    unsigned next;
  };
  std::vector<Frame> stack;
  enter(top);
  stack.push_back({&top, 0});
  while (!stack.empty()) {
    Node* node = stack.back().node;
    unsigned i = stack.back().next;
    if (i < node->childCount()) {
      ++stack.back().next;
      if (i > 0)
        between(*node, i);
      Node& c = node->child(i);
      enter(c);
      stack.push_back({&c, 0});
    } else {
      stack.pop_back();
      leave(*node);
    }
  }
}

// Pre-order visit (parents before children, children in order).
template <class Node, class Visit>
void forEachNode(Node& top, Visit visit) {
  walkSubtree(
      top, [&](Node& n) { visit(n); }, [](Node&, unsigned) {}, [](Node&) {});
}
