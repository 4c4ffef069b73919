#include "search/SubtreeMove.h"

#include <climits>

#include "trees/CommonAncestor.h"
#include "trees/TreeManipulator.h"
#include "trees/TreeWalk.h"

bool SubtreeMove::canPrune(const Tree& s) {
  const Tree* p = s.parent();
  if (p == nullptr || p->childCount() != 2)
    return false;
  if (p->parent() != nullptr)
    return true;
  const Tree& sibling = p->child(&p->child(0) == &s ? 1 : 0);
  return sibling.childCount() == 2;
}

bool SubtreeMove::canRegraft(const Tree& s, const Tree& t) {
  if (!canPrune(s))
    return false;
  const Tree* p = s.parent();
  const Tree& sibling = p->child(&p->child(0) == &s ? 1 : 0);
  if (&t == p || &t == &sibling || s.contains(t))
    return false;
  if (p->parent() == nullptr)
    return sibling.contains(t);
  if (t.parent() == nullptr)
    return t.childCount() == 2;
  return true;
}

int SubtreeMove::distance(const Tree& s, const Tree& t) {
  const Tree* p = s.parent();
  const Tree& sibling = p->child(&p->child(0) == &s ? 1 : 0);
  int edges = 0;
  climbToCommonAncestor(&sibling, &t, INT_MAX, edges);
  if (sibling.contains(t))
    return edges;
  // Pruning removes P from the path; two branches that hang from one node
  // (neither above the other) are next to each other.
  return t.contains(*p) ? edges - 1 : edges - 2;
}

void SubtreeMove::place(Tree& node, unsigned slot, Tree& child) {
  changes_[count_++] = {&node, slot, &node.child(slot)};
  TreeManipulator(node, static_cast<int>(slot)).placeSubtree(child);
}

void SubtreeMove::renumber() {
  forEachNode(*root_, [](Tree& node) { node.updateLevel(); });
}

void SubtreeMove::apply(Tree& s, Tree& t) {
  count_ = 0;
  root_ = &s.root();
  Tree& p = *s.parent();
  const unsigned i = static_cast<unsigned>(p.childNumber(s));
  Tree& sibling = p.child(1 - i);
  Tree* tp = t.parent();
  const unsigned j = tp == nullptr ? 0 : static_cast<unsigned>(tp->childNumber(t));
  if (p.parent() == nullptr) {
    // The root loses S and takes the sibling's children; the sibling becomes
    // the node above T.
    Tree& x = sibling.child(0);
    Tree& y = sibling.child(1);
    place(p, 0, x);
    place(p, 1, y);
    if (tp == &sibling)
      tp = &p;
    place(*tp, j, sibling);
    place(sibling, i, s);
    place(sibling, 1 - i, t);
  } else {
    Tree& g = *p.parent();
    const unsigned k = static_cast<unsigned>(g.childNumber(p));
    place(g, k, sibling);
    if (tp != nullptr) {
      place(*tp, j, p);
      place(p, 1 - i, t);
    } else {
      // A new root: P holds the old root's children, the root holds P and S.
      Tree& a = t.child(0);
      Tree& b = t.child(1);
      place(p, 0, a);
      place(p, 1, b);
      place(t, i, s);
      place(t, 1 - i, p);
    }
  }
  renumber();
}

void SubtreeMove::undo() {
  if (count_ == 0)
    return;
  // Each changed slot gets back its value from before the move (the first
  // one recorded for it): every moved node then has its old slot and parent.
  for (int c = 0; c < count_; ++c) {
    bool first = true;
    for (int e = 0; e < c && first; ++e)
      first = changes_[e].node != changes_[c].node || changes_[e].slot != changes_[c].slot;
    if (first)
      TreeManipulator(*changes_[c].node, static_cast<int>(changes_[c].slot))
          .placeSubtree(*changes_[c].before);
  }
  renumber();
  count_ = 0;
}
