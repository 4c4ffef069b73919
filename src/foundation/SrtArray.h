#pragma once

#include "foundation/ClArrayBase.h"

// Array kept contiguous (slots 0 .. count-1) and in non-decreasing order of
// isLessThan. With the fixed-size flag the size stays put and inserting into
// a full array evicts the last element.
class SrtArray : public ClArrayBase {
 public:
  explicit SrtArray(int delta = 16) : ClArrayBase(delta) {}
  SrtArray(const SrtArray& other) = default;
  // Flushes, then adds every sortable element of `other` in sorted order.
  SrtArray& operator=(const ClArrayBase& other);
  SrtArray& operator=(const SrtArray& other) {
    return operator=(static_cast<const ClArrayBase&>(other));
  }

  // Number of elements (equals size() unless the size is fixed).
  int count() const { return firstBlank_; }

  void flush() override;
  int firstIndexOf(const Clonable& x, int from = 0) const override;
  int firstIndexOf(const Sortable& x, int from = 0) const;
  int firstBlankIndex() const override { return count(); }
  int firstElementIndex() const override { return 0; }
  int lastElementIndex() const override { return count() - 1; }
  bool hasElement() const override { return count() > 0; }
  bool hasNoElements() const override { return count() == 0; }
  bool contains(const Clonable& x) const override;
  int add(const Clonable& x) override;
  int add(const Sortable& x);
  Clonable* firstElement() const override;
  int removeAt(int i) override;

  // Takes the elements where add() would put copies of them added one by
  // one in this order (each after every element not greater than it), in
  // O(n log n) rather than a shift of the array per element, sorted on up
  // to `threads` threads. Null elements are dropped, as add() has nothing to
  // copy for them.
  void addInOrder(std::vector<std::unique_ptr<Clonable>> elements, int threads = 1);

  // Insertion position after every element not greater than x (upper bound).
  int indexFor(const Sortable& x, int from = 0) const;
  int insertAt(const Sortable& x, int i);
  bool isEqual(const SrtArray& other) const;
  bool isEqual(const Object& other) const override;

  // Fixes the size at the current number of slots (set it with setSize on
  // the empty array first) or releases it; releasing drops the blank slots
  // so that size equals count again.
  void setFixedSize(bool fixed);
  bool isFixedSize() const { return fixedSize_; }

  int isA() const override { return classid::SrtArray; }
  const char* nameOf() const override { return "SrtArray"; }
  SrtArray* clone() const override { return new SrtArray(*this); }
  void printOn(std::ostream& os) const override;

 protected:
  bool fixedSize_ = false;
};
