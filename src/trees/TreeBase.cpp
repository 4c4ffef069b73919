#include "trees/TreeBase.h"

#include <algorithm>

TreeBase::TreeBase(unsigned delta) : delta_(delta == 0 ? 1 : delta) {}

TreeBase::~TreeBase() {
  if (count_ == 0)
    return;
  std::vector<TreeBase*> pending;
  handOverChildren(pending);
  destroySubtrees(pending);
}

void TreeBase::destroySubtrees(std::vector<TreeBase*>& pending) {
  // Each node is emptied before it is deleted, so its own destructor never
  // has children to walk: the loop, not the call stack, carries the depth.
  while (!pending.empty()) {
    TreeBase* node = pending.back();
    pending.pop_back();
    node->handOverChildren(pending);
    delete node;
  }
}

void TreeBase::handOverChildren(std::vector<TreeBase*>& out) {
  for (unsigned i = 0; i < count_; ++i) {
    if (children_[i] != nullptr)
      out.push_back(children_[i]);
  }
  children_.reset();
  count_ = 0;
  allocated_ = 0;
}

void TreeBase::reallocate(unsigned slots) {
  if (slots == 0) {
    children_.reset();
    allocated_ = 0;
    return;
  }
  std::unique_ptr<TreeBase*[]> fresh(new TreeBase*[slots]);
  unsigned kept = std::min(slots, count_);
  std::copy(children_.get(), children_.get() + kept, fresh.get());
  std::fill(fresh.get() + kept, fresh.get() + slots, nullptr);
  children_ = std::move(fresh);
  allocated_ = slots;
}

unsigned TreeBase::atAdd() {
  // Doubling keeps appends amortised O(1) on very wide nodes; the first
  // step is the usual delta slots, so small nodes take no more memory.
  if (count_ == allocated_)
    reallocate(std::max(count_ + delta_, 2 * allocated_));
  children_[count_] = nullptr;
  return count_++;
}

void TreeBase::atRemove() {
  if (count_ == 0)
    return;
  --count_;
  TreeBase* dropped = children_[count_];
  children_[count_] = nullptr;
  // Halving at a quarter full keeps removals amortised O(1) as well.
  if (count_ == 0)
    reallocate(0);
  else if (count_ <= allocated_ / 4)
    reallocate(allocated_ / 2);
  if (dropped != nullptr) {
    std::vector<TreeBase*> pending{dropped};
    destroySubtrees(pending);
  }
}

TreeBase* TreeBase::releaseSlot(unsigned i) {
  TreeBase* child = children_[i];
  for (unsigned j = i; j + 1 < count_; ++j) {
    children_[j] = children_[j + 1];
    if (children_[j] != nullptr)
      children_[j]->slot_ = j;
  }
  children_[count_ - 1] = nullptr;
  atRemove();
  return child;
}

int TreeBase::removeChild(int i) {
  if (i < 0 || static_cast<unsigned>(i) >= count_)
    return -1;
  TreeBase* child = releaseSlot(static_cast<unsigned>(i));
  if (child != nullptr) {
    std::vector<TreeBase*> pending{child};
    destroySubtrees(pending);
  }
  return static_cast<int>(count_);
}

int TreeBase::removeChildPtr(int i) {
  if (i < 0 || static_cast<unsigned>(i) >= count_)
    return -1;
  TreeBase* child = releaseSlot(static_cast<unsigned>(i));
  if (child != nullptr) {
    child->parent_ = nullptr;
    child->detachedFromParent();
  }
  return static_cast<int>(count_);
}

void TreeBase::flush() {
  // Front-to-back removal one slot at a time would shift and reallocate for
  // every child; the result is the same when all go at once.
  if (count_ == 0)
    return;
  std::vector<TreeBase*> pending;
  handOverChildren(pending);
  std::reverse(pending.begin(), pending.end());  // first child destroyed first
  destroySubtrees(pending);
}

void TreeBase::removeChildrenAt(const std::vector<unsigned>& indices) {
  std::vector<TreeBase*> doomed;
  doomed.reserve(indices.size());
  unsigned kept = 0;
  std::size_t next = 0;
  for (unsigned i = 0; i < count_; ++i) {
    if (next < indices.size() && indices[next] == i) {
      ++next;
      if (children_[i] != nullptr)
        doomed.push_back(children_[i]);
      continue;
    }
    children_[kept] = children_[i];
    if (children_[kept] != nullptr)
      children_[kept]->slot_ = kept;
    ++kept;
  }
  std::fill(children_.get() + kept, children_.get() + count_, nullptr);
  count_ = kept;
  if (count_ == 0)
    reallocate(0);
  else if (count_ <= allocated_ / 4)
    reallocate(std::max(count_ + delta_, allocated_ / 4));
  destroySubtrees(doomed);
}

int TreeBase::childNumber(const TreeBase& child) const {
  if (child.parent_ == this && child.slot_ < count_ && children_[child.slot_] == &child)
    return static_cast<int>(child.slot_);
  for (unsigned i = 0; i < count_; ++i) {
    if (children_[i] == &child)
      return static_cast<int>(i);
  }
  return -1;
}

void TreeBase::setChildSlot(unsigned i, TreeBase* child) {
  children_[i] = child;
  child->parent_ = this;
  child->slot_ = i;
}
