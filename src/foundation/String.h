#pragma once

#include <memory>

#include "foundation/Object.h"

// The program's byte string. Bytes are opaque (names are KOI8-R or ASCII);
// the buffer always holds length + 1 bytes with a terminating zero.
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
  // A moved-from string has no buffer yet still reads as the empty text.
  const char* c_str() const { return chars_ ? chars_.get() : ""; }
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
  // Takes ownership of a buffer of exactly length + 1 bytes.
  void adopt(std::unique_ptr<char[]> buffer, int length);
  // Replaces the text by `length` bytes from `text`, reusing the buffer when
  // the length stays the same.
  void assign(const char* text, int length);

  int length_ = 0;
  std::unique_ptr<char[]> chars_;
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
