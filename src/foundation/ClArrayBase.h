#pragma once

#include <memory>
#include <vector>

#include "foundation/Object.h"

// A row of slots, each blank (null) or owning one object. Objects enter only
// as clones of what the caller passes and leave by being destroyed.
// Invariants: capacity == delta * ceil(size / delta); first blank is the
// lowest blank index, or size when there is none.
class ClArrayBase : public Clonable {
 public:
  explicit ClArrayBase(int delta = 16);
  ClArrayBase(const ClArrayBase& other);  // deep copy, same delta, same positions
  ~ClArrayBase() override;

  // Flushes, then clones every element of `other` into the same position.
  ClArrayBase& operator=(const ClArrayBase& other);

  virtual void flush();
  virtual int firstIndexOf(const Clonable& x, int from = 0) const;
  virtual int firstBlankIndex() const;
  virtual int firstElementIndex() const;
  virtual int lastElementIndex() const;
  virtual bool hasElement() const;
  virtual bool hasNoElements() const;
  virtual bool contains(const Clonable& x) const;
  virtual int add(const Clonable& x);
  virtual void addElements(const ClArrayBase& other);
  virtual int remove(const Clonable& x);
  virtual int replace(const Clonable& old, const Clonable& x);
  virtual Clonable* firstElement() const;
  virtual Clonable* lastElement() const;
  virtual int addAt(const Clonable& x, int i);
  virtual int removeAt(int i);
  virtual int setSize(int n);

  // Hands over every element in slot order and leaves the array empty: a
  // way out without copying.
  std::vector<std::unique_ptr<Clonable>> takeElements();

  // Number of slots in use (blank ones included).
  int size() const { return size_; }
  int delta() const { return delta_; }
  int capacity() const { return capacity_; }
  // Slot i, or null when blank or out of range. The array keeps ownership.
  Clonable* operator[](int i) const { return (i >= 0 && i < size_) ? slots_[i] : nullptr; }
  // Slot i viewed as the element class the caller stored there.
  template <class T>
  T* at(int i) const {
    return static_cast<T*>((*this)[i]);
  }

  bool isEqual(const Object& other) const override;
  void printOn(std::ostream& os) const override;

 protected:
  // Reallocates the slot storage to `newCapacity` slots, keeping the first
  // min(old, new) pointers and nulling the rest.
  void reallocate(int newCapacity);
  // Detaches slot i without destroying its element.
  Clonable* release(int i);
  // addAt with a copy made beforehand: callers clone before they destroy
  // anything, so an element passed in from this very array stays alive.
  int store(int i, std::unique_ptr<Clonable> element);
  // Sets first blank to the lowest blank index, or size.
  void recountFirstBlank();

  int size_ = 0;
  int firstBlank_ = 0;
  int delta_ = 16;
  int capacity_ = 0;
  // Owning pointers; kept as a raw row because elements move between slots.
  std::unique_ptr<Clonable*[]> slots_;
};
