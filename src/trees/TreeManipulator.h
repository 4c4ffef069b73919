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
  // Moves to the common ancestor; returns the path length or -1 (different trees).
  int goToCA(TreeManipulator other);
  int goToSubtree(const String& name);
  int takeChildFrom(const TreeManipulator& other);
  int interchangeChildren(const TreeManipulator& other);
  int addChildren(ClArray& trees);
  int nameUntitledSubtrees(const String& prefix, const String& suffix);

 private:
  // Climbs one level, selecting the child we came from; false at a root.
  bool goUp();

  Tree* node_;
  int selected_;
};
