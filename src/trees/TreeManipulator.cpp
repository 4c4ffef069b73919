/*
 * Implements the cursor declared in TreeManipulator.h, a node pointer plus a selected child index
 * where -1 means none. Moves upward go through goUp, which selects the child the cursor came from,
 * so goToNextLeaf can continue with the next sibling after a climb. Edits act on the selected
 * slots of one or two cursors and use contains to refuse hanging a subtree below itself. Walks use
 * the explicit-stack helpers of TreeWalk.h or a stack of their own, never recursion.
 */
#include "trees/TreeManipulator.h"

#include <climits>
#include <string>
#include <vector>

#include "trees/CommonAncestor.h"
#include "trees/TreeWalk.h"

// A leaf has no child to select, so it starts at -1; an inner node starts at its first child.
TreeManipulator::TreeManipulator(Tree& node) : node_(&node), selected_(node.isLeaf() ? -1 : 0) {}

void TreeManipulator::goToChild(int i) {
  // An index out of range leaves the cursor where it is, with no report.
  if (i < 0 || static_cast<unsigned>(i) >= node_->childCount())
    return;
  node_ = &node_->child(static_cast<unsigned>(i));
  selected_ = node_->isLeaf() ? -1 : 0;
}

bool TreeManipulator::goUp() {
  Tree* up = node_->parent();
  if (up == nullptr)
    return false;
  // Remembering our index under the parent lets goToNextLeaf step sideways: climbing from child 1
  // of a node with three children selects 1, so child 2 is next.
  selected_ = up->childNumber(*node_);
  node_ = up;
  return true;
}

void TreeManipulator::goToRoot() {
  // Empty body: goUp does the work and returns false once the cursor is at the root.
  while (goUp()) {
  }
}

// Follows child 0 down to the leftmost leaf and returns the number of edges descended, 0 when
// already on a leaf.
int TreeManipulator::goToFirstLeaf() {
  int descended = 0;
  while (!node_->isLeaf()) {
    node_ = &node_->child(0);
    ++descended;
  }
  selected_ = -1;
  return descended;
}

int TreeManipulator::goToNextLeaf() {
  // From an inner node, the next leaf is the first leaf under the selected child, or under this
  // node itself when the selection is out of range.
  if (!node_->isLeaf()) {
    if (selected_ >= 0 && static_cast<unsigned>(selected_) < node_->childCount())
      goToChild(selected_);
    goToFirstLeaf();
    return 0;
  }
  // From a leaf, climb until an ancestor has a child after the one we came from. For example, from
  // the last leaf under the root's child 0 the climb stops at the root and descends to the first
  // leaf of child 1. Past the last leaf the cursor ends at the root and -1 is returned.
  while (goUp()) {
    if (static_cast<unsigned>(selected_) + 1 < node_->childCount()) {
      goToChild(selected_ + 1);
      goToFirstLeaf();
      return 0;
    }
  }
  return -1;
}

int TreeManipulator::goUpNLevels(int n) {
  // Values below 1 count as one level. On -1 the levels already climbed are not undone, so the
  // cursor then stands at the root.
  if (n < 1)
    n = 1;
  for (int i = 0; i < n; ++i) {
    if (!goUp())
      return -1;
  }
  return 0;
}

int TreeManipulator::goToCA(TreeManipulator other) {
  int edges = 0;
  Tree* below = nullptr;
  // The other cursor is taken by value and never moved. INT_MAX sets no bound on the climb. When
  // below comes back null, the cursor keeps both its node and its selection.
  Tree* ancestor = climbToCommonAncestor(node_, other.node_, INT_MAX, edges, &below);
  if (ancestor == nullptr)
    return -1;
  if (below != nullptr) {  // as goUp() would: the child we came from is selected
    selected_ = ancestor->childNumber(*below);
    node_ = ancestor;
  }
  return edges;
}

int TreeManipulator::goToSubtree(const String& name) {
  if (node_->name.isEqual(name))
    return 0;
  // The current node is tested first and keeps its selection when it matches. Otherwise the first
  // match in parent-before-children, left-to-right order wins among nodes of the same name.
  Tree* found = findInPreOrder(*node_, [&](const Tree& node) { return node.name.isEqual(name); });
  if (found == nullptr)
    return -1;
  node_ = found;
  selected_ = found->isLeaf() ? -1 : 0;
  return 0;
}

namespace {
bool holdsChild(const Tree& node, int i) {
  return i >= 0 && static_cast<unsigned>(i) < node.childCount();
}
}  // namespace

int TreeManipulator::takeChildFrom(const TreeManipulator& other) {
  // Changes the tree under other's node but not the other cursor itself.
  Tree* from = other.node_;
  int i = other.selected_;
  if (!holdsChild(*from, i))
    return -1;
  Tree* moved = &from->child(static_cast<unsigned>(i));
  // Hanging a subtree below itself would cut it off from its tree.
  if (moved->contains(*node_))
    return -1;
  // Detaching first gives the right index when both cursors share a node.
  from->releaseSlot(static_cast<unsigned>(i));
  selected_ = node_->appendChild(moved);
  return 0;
}

int TreeManipulator::placeSubtree(Tree& subtree) {
  if (!holdsChild(*node_, selected_))
    return -1;
  node_->setChildSlot(static_cast<unsigned>(selected_), &subtree);
  return 0;
}

int TreeManipulator::interchangeChildren(const TreeManipulator& other) {
  Tree* a = node_;
  Tree* b = other.node_;
  int i = selected_;
  int j = other.selected_;
  if (!holdsChild(*a, i) || !holdsChild(*b, j))
    return -1;
  Tree* x = &a->child(static_cast<unsigned>(i));
  Tree* y = &b->child(static_cast<unsigned>(j));
  // The same child under both cursors: nothing to swap, and the call succeeds.
  if (x == y)
    return 0;
  // Swapping a subtree with a part of itself would make a cycle.
  if (x->contains(*y) || y->contains(*x))
    return -1;
  a->setChildSlot(static_cast<unsigned>(i), y);
  b->setChildSlot(static_cast<unsigned>(j), x);
  // Both are no-ops when the two nodes stand at the same level.
  x->updateLevel();
  y->updateLevel();
  return 0;
}

int TreeManipulator::addChildren(ClArray& trees) {
  for (int k = 0; k < trees.size(); ++k) {
    // Entries that are not Trees are skipped.
    const Tree* t = dynamic_cast<const Tree*>(trees[k]);
    if (t == nullptr)
      continue;
    int index = node_->addChild(*t);
    // A child that addChild refuses (negative index) leaves the selection as it was. When nothing
    // is added, the old selection is returned.
    if (index >= 0)
      selected_ = index;
  }
  return selected_;
}

int TreeManipulator::nameUntitledSubtrees(const String& prefix, const String& suffix) {
  // One path buffer grows and shrinks with the walk, so each node costs the
  // length of its own name, not a copy of every prefix above it.
  struct Frame {
    Tree* node;
    unsigned next;
    std::size_t pathLength;
  };
  auto nameIfUntitled = [&](Tree& node, const std::string& path) {
    // Only empty names are replaced. Named nodes keep their names but still pass their position on
    // to the names below them, since the path holds positions, not names.
    if (node.name.length() == 0) {
      node.name = String(path.c_str());
      node.name += suffix;
    }
  };
  std::string path(prefix.c_str(), prefix.length());
  nameIfUntitled(*node_, path);
  std::vector<Frame> pending{{node_, 0, path.size()}};
  while (!pending.empty()) {
    Frame& top = pending.back();
    // A frame is popped once all its children have been spelled.
    if (top.next >= top.node->childCount()) {
      pending.pop_back();
      continue;
    }
    unsigned i = top.next++;
    // Trimming back to the parent's length drops the spelling of the sibling subtree visited
    // before.
    path.resize(top.pathLength);
    // No separator is added between steps: child 0 of child 1 is spelled RL, and child 2 of child
    // 0 is spelled L2.
    path += i == 0 ? std::string("L") : i == 1 ? std::string("R") : std::to_string(i);
    Tree& c = top.node->child(i);
    nameIfUntitled(c, path);
    pending.push_back({&c, 0, path.size()});  // invalidates `top`
  }
  return 0;
}
