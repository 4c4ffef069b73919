#pragma once

#include "trees/Tree.h"

// One rooted subtree prune-and-regraft on a binary species tree, done in
// place and undoable. The pruned subtree S leaves its parent P; P's other
// child takes P's place, and P is put back on the target branch (the branch
// above node T), with S and T as its children. A target at the root makes a
// new root above the old one: the root object stays the root (a tree is
// known by its root), so P takes over the old root's children instead. When
// P is the root itself, the sibling is the node reused and the root takes
// over the sibling's children. No node is created or destroyed, which keeps
// the injections' images valid.
//
// Only binary nodes are rewired: S's parent, and the root or the sibling
// when they are reused, must have exactly two children.
class SubtreeMove {
 public:
  // Whether S can be pruned: not the root, its parent binary, and when the
  // parent is the root, the sibling binary too.
  static bool canPrune(const Tree& s);
  // Whether T is a branch S can be moved to and the result differs: T lies
  // outside S and is neither S's parent nor its sibling; when S's parent is
  // the root, T lies below the sibling; T as the root needs a binary root.
  static bool canRegraft(const Tree& s, const Tree& t);
  // How far the branch above T is from S's place (the sibling's branch once
  // S is pruned), in the tree without S: 1 for the branches next to it (they
  // share a node with it), 2 for those next to these, and so on.
  static int distance(const Tree& s, const Tree& t);

  // Moves S to the branch above T (both checked with the tests above).
  void apply(Tree& s, Tree& t);
  // Puts the tree back exactly as it was before apply(), child order included.
  void undo();

 private:
  struct Change {
    Tree* node;
    unsigned slot;
    Tree* before;
  };
  void place(Tree& node, unsigned slot, Tree& child);
  // Levels from the root down, after the rewiring.
  void renumber();

  static constexpr int kMostChanges = 8;
  Change changes_[kMostChanges] = {};
  int count_ = 0;
  Tree* root_ = nullptr;
};
