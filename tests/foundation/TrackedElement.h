#pragma once

#include <ostream>

#include "foundation/Object.h"

// Test element: ordered by `key` only, so elements with the same key and
// different `tag`s are equivalent in order but not equal. Counts its live
// copies through `live`, which lets tests see elements being destroyed.
class TrackedElement : public Sortable {
 public:
  static constexpr int kClassNumber = 100;

  TrackedElement(int key, int tag, int* live) : key_(key), tag_(tag), live_(live) { ++*live_; }
  TrackedElement(const TrackedElement& other)
      : Sortable(other), key_(other.key_), tag_(other.tag_), live_(other.live_) {
    ++*live_;
  }
  TrackedElement& operator=(const TrackedElement&) = delete;
  ~TrackedElement() override { --*live_; }

  int key() const { return key_; }
  int tag() const { return tag_; }

  int isA() const override { return kClassNumber; }
  const char* nameOf() const override { return "TrackedElement"; }
  TrackedElement* clone() const override { return new TrackedElement(*this); }
  bool isEqual(const Object& other) const override {
    const TrackedElement* t = dynamic_cast<const TrackedElement*>(&other);
    return t != nullptr && t->key_ == key_ && t->tag_ == tag_;
  }
  bool isLessThan(const Sortable& other) const override {
    const TrackedElement* t = dynamic_cast<const TrackedElement*>(&other);
    return t != nullptr && key_ < t->key_;
  }
  void printOn(std::ostream& os) const override { os << key_ << '.' << tag_; }

 private:
  int key_;
  int tag_;
  int* live_;
};
