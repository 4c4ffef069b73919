#pragma once

#include "foundation/ClArrayBase.h"

// The plain, unordered array of owned objects.
class ClArray : public ClArrayBase {
 public:
  explicit ClArray(int delta = 16) : ClArrayBase(delta) {}
  ClArray(const ClArray& other) = default;
  ClArray& operator=(const ClArray& other) {
    ClArrayBase::operator=(other);
    return *this;
  }
  ClArray& operator=(const ClArrayBase& other) {
    ClArrayBase::operator=(other);
    return *this;
  }

  // addAt() without the copy: the array takes the object itself.
  int adoptAt(std::unique_ptr<Clonable> element, int i) { return store(i, std::move(element)); }
  int insertBefore(const Clonable& x, int i);
  int insertBefore_LockSize(const Clonable& x, int i);
  int removeAtWithShift(int i);
  void minimizeSize();

  int isA() const override { return classid::ClArray; }
  const char* nameOf() const override { return "ClArray"; }
  ClArray* clone() const override { return new ClArray(*this); }
};
