/*
 * Positional edits on top of ClArrayBase. An insertion inside the array clones the argument before
 * any slot moves, shifts later slots one place right and keeps the first-blank index in step.
 * Removal shifts left and recounts that index. minimizeSize compacts by moving the last elements
 * into the lowest blanks, so element order is not kept.
 */
#include "foundation/ClArray.h"

int ClArray::insertBefore(const Clonable& x, int i) {
  if (i < 0)
    return -1;
  if (i < size_) {
    std::unique_ptr<Clonable> copy(x.clone());
    setSize(size_ + 1);
    for (int j = size_ - 1; j > i; --j) slots_[j] = slots_[j - 1];
    slots_[i] = nullptr;
    // The blank that sat at or after i moved one slot right with the shift.
    if (i <= firstBlank_)
      ++firstBlank_;
    return store(i, std::move(copy));
  }
  return addAt(x, i);
}

int ClArray::insertBefore_LockSize(const Clonable& x, int i) {
  if (i < 0 || i >= size_)
    return -1;
  // Copy first: x may be the element that falls off the end.
  std::unique_ptr<Clonable> copy(x.clone());
  delete release(size_ - 1);
  for (int j = size_ - 1; j > i; --j) slots_[j] = slots_[j - 1];
  slots_[i] = nullptr;
  if (i <= firstBlank_ && firstBlank_ < size_)
    ++firstBlank_;
  return store(i, std::move(copy));
}

int ClArray::removeAtWithShift(int i) {
  if (removeAt(i) < 0)
    return -1;
  for (int j = i; j < size_ - 1; ++j) slots_[j] = slots_[j + 1];
  slots_[size_ - 1] = nullptr;
  setSize(size_ - 1);
  recountFirstBlank();
  return 0;
}

void ClArray::minimizeSize() {
  int last = lastElementIndex();
  if (firstBlank_ > last)
    return;
  int blank = firstBlank_;
  // Example: {a,_,b,_,c} moves c into slot 1, then last drops to 2 and the loop stops, leaving
  // {a,c,b} with size 3.
  while (blank < last) {
    slots_[blank] = release(last);
    while (last >= 0 && slots_[last] == nullptr) --last;
    while (blank < last && slots_[blank] != nullptr) ++blank;
  }
  // Every element now sits below the first blank.
  int count = last + 1;
  firstBlank_ = count;
  setSize(count);
}
