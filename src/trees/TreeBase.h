#pragma once

#include <memory>

#include "foundation/Object.h"

class TreeManipulator;

// The bare node: an owned, growable list of children and a non-owning link
// to the parent. Every node is itself a tree.
class TreeBase : public Sortable {
 public:
  explicit TreeBase(unsigned delta = 2);
  // Destroys the whole subtree without deep recursion.
  ~TreeBase() override;
  TreeBase(const TreeBase&) = delete;
  TreeBase& operator=(const TreeBase&) = delete;

  // Appends one empty child slot (the caller fills it); returns its index.
  unsigned atAdd();
  // Drops the last child slot.
  void atRemove();
  // Destroys child i and closes the gap; returns the new count or -1.
  int removeChild(int i);
  // Detaches child i (the caller now owns it) and closes the gap; new count or -1.
  int removeChildPtr(int i);
  // Destroys all children.
  void flush();
  // Index of the child that is this very object, or -1.
  int childNumber(const TreeBase& child) const;

  unsigned childCount() const { return count_; }
  unsigned delta() const { return delta_; }
  unsigned capacity() const { return capacity_; }
  bool isLeaf() const { return count_ == 0; }

 protected:
  friend class TreeManipulator;
  // Puts an already detached subtree into slot i (which must exist) and links it.
  void setChildSlot(unsigned i, TreeBase* child);

  unsigned count_ = 0;
  TreeBase* parent_ = nullptr;  // non-owning; null at the root
  std::unique_ptr<TreeBase*[]> children_;  // owning pointers, capacity_ slots
  unsigned capacity_ = 0;
  unsigned delta_ = 2;
};
