#pragma once

#include <cstring>
#include <memory>

#include "foundation/Object.h"

// The program's byte string. Bytes are opaque (names are KOI8-R or ASCII);
// the text is always followed by a terminating zero.
//
// A text of up to kInline bytes is held in the object itself, a longer one
// in a heap buffer of exactly length + 1 bytes. Gene and species names are
// mostly short and every tree node carries two strings, so most of them
// then cost no allocation; the object stays 24 bytes either way.
class String : public Sortable {
 public:
  String(const char* text = nullptr);  // NOLINT: implicit on purpose, names come as literals
  String(const String& other);
  String(String&& other) noexcept;
  explicit String(char c);
  explicit String(bool b);
  explicit String(int value);
  explicit String(long value);
  explicit String(unsigned value);
  explicit String(unsigned long value);
  // %g with the given precision.
  String(double x, int precision);
  ~String() override;

  // Replace the text by the decimal form of the value.
  void constructor(long value);
  void constructor(unsigned long value);

  String& operator=(const String& other);
  String& operator=(String&& other) noexcept;
  String& operator=(const char* text);
  String& operator=(char c);

  String& operator+=(const String& other);
  String& operator+=(const char* text);
  String& operator+=(char c);

  int length() const { return length_; }
  // A moved-from string reads as the empty text.
  const char* c_str() const { return onHeap() ? heapText() : bytes_; }
  // Byte i; the terminator for i == length.
  char at(int i) const { return c_str()[i]; }

  bool isEqual(const String& other) const;
  bool isEqual(const char* text) const;
  bool isLessThan(const String& other) const;
  bool isLessThan(const char* text) const;
  bool isBlank() const;
  bool startsWith(const String& s, int pos = 0) const;
  int indexOf(char c, int from = 0) const;
  int indexOf(const String& s, int from = 0) const;
  int lastIndexOf(char c, int from) const;
  int lastIndexOf(const String& s, int from) const;
  String substring(int from, int to) const;
  String trim() const;
  String toUpperCase() const;
  String toLowerCase() const;
  String operator*(int n) const;
  // Replaces every byte a by b; returns the number of replacements.
  int replace(char a, char b);

  // Object interface.
  int isA() const override { return classid::String; }
  const char* nameOf() const override { return "String"; }
  bool isEqual(const Object& other) const override;
  void printOn(std::ostream& os) const override;
  String* clone() const override { return new String(*this); }
  bool isLessThan(const Sortable& other) const override;

 private:
  static constexpr int kInline = 11;

  // Takes over a buffer of exactly length + 1 bytes (a short text is copied
  // into the object and the buffer freed).
  void adopt(std::unique_ptr<char[]> buffer, int length);
  // Replaces the text by `length` bytes from `text`, which may lie within
  // this string; reuses the heap buffer when the length stays the same.
  void assign(const char* text, int length);
  // Frees a heap buffer and leaves the empty text.
  void release();

  bool onHeap() const { return length_ > kInline; }
  // The heap buffer's address, kept in the last eight bytes of bytes_
  // (copied in and out, as those bytes are not aligned for a pointer).
  char* heapText() const {
    char* text = nullptr;
    std::memcpy(&text, bytes_ + kPointerAt, sizeof text);
    return text;
  }
  void setHeapText(char* text) { std::memcpy(bytes_ + kPointerAt, &text, sizeof text); }
  // The text's bytes, to be written in place.
  char* data() { return onHeap() ? heapText() : bytes_; }

  int length_ = 0;
  char bytes_[kInline + 1] = {};  // the short text, or the heap buffer's address
  static constexpr int kPointerAt = kInline + 1 - static_cast<int>(sizeof(char*));
};

// Conveniences for tests and standard containers.
inline bool operator==(const String& a, const String& b) {
  return a.isEqual(b);
}
inline bool operator!=(const String& a, const String& b) {
  return !a.isEqual(b);
}
inline bool operator==(const String& a, const char* b) {
  return a.isEqual(b);
}
inline bool operator!=(const String& a, const char* b) {
  return !a.isEqual(b);
}
String operator+(const String& a, const String& b);
String operator+(const String& a, const char* b);
