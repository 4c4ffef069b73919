#pragma once

#include <memory>
#include <vector>

#include "foundation/Object.h"

class TreeManipulator;

// The bare node: an owned, growable list of children and a non-owning link
// to the parent. Every node is itself a tree.
// capacity() reports delta * ceil(count / delta) slots. The array behind it
// grows by doubling instead, so a node with n children costs O(n) to fill,
// not O(n * n / delta); it is freed when the last child goes.
class TreeBase : public Sortable {
 public:
  // A delta of 0 is taken as 1: the array must grow by at least one slot.
  explicit TreeBase(unsigned delta = 2);
  // Destroys the whole subtree without deep recursion.
  ~TreeBase() override;
  TreeBase(const TreeBase&) = delete;
  TreeBase& operator=(const TreeBase&) = delete;

  // Appends one empty child slot (the caller fills it at once); returns its index.
  unsigned atAdd();
  // Drops the last child slot; a child still held there is destroyed.
  void atRemove();
  // Destroys child i and closes the gap; returns the new count or -1.
  int removeChild(int i);
  // Detaches child i (the caller now owns it, as a root) and closes the gap;
  // new count or -1.
  int removeChildPtr(int i);
  // Destroys all children.
  void flush();
  // Destroys the children at these indices (ascending, each valid) and
  // closes the gaps in one pass, so many removals from a wide node cost its
  // width once rather than once per removal.
  void removeChildrenAt(const std::vector<unsigned>& indices);
  // Index of the child that is this very object, or -1. Constant time: every
  // node knows its slot, which keeps walks over wide nodes linear.
  int childNumber(const TreeBase& child) const;

  unsigned childCount() const { return count_; }
  unsigned delta() const { return delta_; }
  unsigned capacity() const { return (count_ + delta_ - 1) / delta_ * delta_; }
  bool isLeaf() const { return count_ == 0; }

 protected:
  friend class TreeManipulator;
  // Puts an already detached subtree into slot i (which must exist) and links it.
  void setChildSlot(unsigned i, TreeBase* child);
  // Empties slot i and closes the gap without touching the child, which
  // keeps its parent link; returns the child (the caller takes it over).
  TreeBase* releaseSlot(unsigned i);
  // Called on a node that has just been detached from its parent.
  virtual void detachedFromParent() {}

  unsigned count_ = 0;
  unsigned slot_ = 0;                      // index among the parent's children
  TreeBase* parent_ = nullptr;             // non-owning; null at the root
  std::unique_ptr<TreeBase*[]> children_;  // owning pointers, allocated_ slots
  unsigned allocated_ = 0;                 // at least count_
  unsigned delta_ = 2;

 private:
  void reallocate(unsigned slots);
  // Moves every child into `out` and leaves this node childless.
  void handOverChildren(std::vector<TreeBase*>& out);
  // Deletes the given subtrees one node at a time, so depth costs no stack.
  static void destroySubtrees(std::vector<TreeBase*>& pending);
};
