#pragma once

#include "foundation/ClArray.h"
#include "trees/Tree.h"

// A value-type cursor: stands on a node and remembers one selected child
// (-1 for none). Owns nothing.
class TreeManipulator {
 public:
  // Selected child 0 on an inner node, -1 on a leaf.
  explicit TreeManipulator(Tree& node);
  TreeManipulator(Tree& node, int selectedChild) : node_(&node), selected_(selectedChild) {}

  Tree& node() const { return *node_; }
  int selectedChild() const { return selected_; }
  void setSelectedChild(int i) { selected_ = i; }
  // Moves into child i (selected child then 0 or -1).
  void goToChild(int i);

  void goToRoot();
  int goToFirstLeaf();
  int goToNextLeaf();
  int goUpNLevels(int n);
  // Moves to the common ancestor (selecting the child it came through) and returns
  // the path length; -1, without moving, when the nodes lie in different trees.
  int goToCA(TreeManipulator other);
  int goToSubtree(const String& name);
  // Moves the subtree at other's selected child to the end of this node's
  // children (same nodes, levels renumbered) and selects it there. -1 when
  // other has no selected child or this node lies inside that subtree.
  int takeChildFrom(const TreeManipulator& other);
  // Swaps the subtrees at the two selected children. -1 when one cursor has
  // no selected child or one subtree holds the other.
  int interchangeChildren(const TreeManipulator& other);
  // Puts `subtree` into the selected slot in place of the child there. For
  // rewiring several slots at once: the child put out keeps its parent link
  // until it is placed elsewhere, and levels are not renumbered, so the
  // caller places every node it moved and then renumbers. -1 without a
  // selected child.
  int placeSubtree(Tree& subtree);
  // Copies every tree of the array in as a new child (of this node's class);
  // selects the last one added and returns the selected child.
  int addChildren(ClArray& trees);
  // Names every unnamed node below and at this one prefix + path + suffix,
  // the path spelled L, R, 2, 3, ... for children 0, 1, 2, 3, ...
  int nameUntitledSubtrees(const String& prefix, const String& suffix);

 private:
  // Climbs one level, selecting the child we came from; false at a root.
  bool goUp();

  Tree* node_;
  int selected_;
};
