/*
 * Implements a byte string that keeps up to kInline bytes inside the object and longer texts in an
 * exact-size heap buffer whose address sits in those same bytes. length_ alone tells which storage
 * is live, so every change of length goes through release, assign or adopt, which keep the two in
 * step. Appending and repeating build a new buffer and hand it to adopt. Comparison is byte-wise
 * on signed bytes, and forward searches report length when nothing is found.
 */
#include "foundation/String.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <utility>

#include "foundation/Fatal.h"

namespace {

bool isBlankByte(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

std::unique_ptr<char[]> newBuffer(int length) {
  // One extra byte, so the buffer always holds length bytes plus the terminating zero.
  std::unique_ptr<char[]> buffer(new char[length + 1]);
  buffer[length] = '\0';
  return buffer;
}

}  // namespace

String::String(const char* text) {
  if (text == nullptr)
    text = "";
  assign(text, static_cast<int>(std::strlen(text)));
}

String::String(const String& other) {
  assign(other.c_str(), other.length_);
}

String::String(String&& other) noexcept : length_(other.length_) {
  // The bytes are the short text or the heap buffer's address: either way
  // they move as they are, and `other` is left with the empty text.
  std::memcpy(bytes_, other.bytes_, sizeof bytes_);
  // Resetting length_ makes `other` read as inline, so its destructor does not free the buffer now
  // owned here.
  other.length_ = 0;
  other.bytes_[0] = '\0';
}

String::String(char c) {
  assign(&c, 1);
}

String::String(bool b) : String(b ? "true" : "false") {}

String::String(int value) : String() {
  constructor(static_cast<long>(value));
}

String::String(long value) : String() {
  constructor(value);
}

String::String(unsigned value) : String() {
  constructor(static_cast<unsigned long>(value));
}

String::String(unsigned long value) : String() {
  constructor(value);
}

String::String(double x, int precision) {
  // "%.*g" writes what a format built as "%.<precision>g" writes, and also
  // treats a negative precision as absent instead of producing garbage.
  int needed = std::snprintf(nullptr, 0, "%.*g", precision, x);
  // snprintf returns a negative value on an encoding error; that case yields the empty text.
  if (needed < 0)
    needed = 0;
  std::unique_ptr<char[]> buffer = newBuffer(needed);
  std::snprintf(buffer.get(), needed + 1, "%.*g", precision, x);
  adopt(std::move(buffer), needed);
}

String::~String() {
  release();
}

void String::release() {
  // onHeap reads length_, so the buffer must be freed before length_ is reset.
  if (onHeap())
    delete[] heapText();
  length_ = 0;
  bytes_[0] = '\0';
}

void String::constructor(long value) {
  char text[32];
  int n = std::snprintf(text, sizeof text, "%ld", value);
  assign(text, n);
}

void String::constructor(unsigned long value) {
  char text[32];
  int n = std::snprintf(text, sizeof text, "%lu", value);
  assign(text, n);
}

void String::adopt(std::unique_ptr<char[]> buffer, int length) {
  release();
  // A short result is copied into the object and the unique_ptr frees the buffer on return.
  if (length <= kInline) {
    std::memcpy(bytes_, buffer.get(), static_cast<size_t>(length) + 1);
  } else {
    setHeapText(buffer.release());
  }
  length_ = length;
}

void String::assign(const char* text, int length) {
  // Storage kind depends only on length_, so an equal length means the bytes can be overwritten in
  // place with no allocation.
  if (length == length_) {
    // memmove: the text may be a part of this very string.
    char* own = data();
    std::memmove(own, text, length);
    own[length] = '\0';
    return;
  }
  if (length <= kInline) {
    // Through a copy: the text may lie in the heap buffer about to be freed.
    char copy[kInline + 1];
    std::memcpy(copy, text, length);
    release();
    std::memcpy(bytes_, copy, length);
    bytes_[length] = '\0';
    length_ = length;
    return;
  }
  // A long text gets a new buffer filled before adopt frees the old one, so text taken from this
  // string is still readable while it is copied.
  std::unique_ptr<char[]> buffer = newBuffer(length);
  std::memcpy(buffer.get(), text, length);
  adopt(std::move(buffer), length);
}

String& String::operator=(const String& other) {
  if (this != &other)
    assign(other.c_str(), other.length_);
  return *this;
}

String& String::operator=(String&& other) noexcept {
  if (this != &other) {
    // Swapping hands this string's old text to `other`, whose destructor frees any heap buffer it
    // now holds.
    std::swap(bytes_, other.bytes_);
    std::swap(length_, other.length_);
  }
  return *this;
}

String& String::operator=(const char* text) {
  if (text == nullptr)
    text = "";
  assign(text, static_cast<int>(std::strlen(text)));
  return *this;
}

String& String::operator=(char c) {
  assign(&c, 1);
  return *this;
}

String& String::operator+=(const String& other) {
  if (other.length_ == 0)
    return *this;
  // Copy the length first: `other` may be this string.
  int otherLength = other.length_;
  std::unique_ptr<char[]> buffer = newBuffer(length_ + otherLength);
  std::memcpy(buffer.get(), c_str(), length_);
  std::memcpy(buffer.get() + length_, other.c_str(), otherLength);
  adopt(std::move(buffer), length_ + otherLength);
  return *this;
}

String& String::operator+=(const char* text) {
  if (text == nullptr || *text == '\0')
    return *this;
  int textLength = static_cast<int>(std::strlen(text));
  std::unique_ptr<char[]> buffer = newBuffer(length_ + textLength);
  std::memcpy(buffer.get(), c_str(), length_);
  std::memcpy(buffer.get() + length_, text, textLength);
  adopt(std::move(buffer), length_ + textLength);
  return *this;
}

String& String::operator+=(char c) {
  // Each append allocates a buffer of exactly the new length, so a run of single-byte appends
  // copies the growing text once per byte.
  std::unique_ptr<char[]> buffer = newBuffer(length_ + 1);
  std::memcpy(buffer.get(), c_str(), length_);
  buffer[length_] = c;
  adopt(std::move(buffer), length_ + 1);
  return *this;
}

bool String::isEqual(const String& other) const {
  return length_ == other.length_ && std::memcmp(c_str(), other.c_str(), length_) == 0;
}

bool String::isEqual(const char* text) const {
  if (text == nullptr)
    text = "";
  return std::strlen(text) == static_cast<size_t>(length_) &&
         std::memcmp(c_str(), text, length_) == 0;
}

bool String::isLessThan(const String& other) const {
  // Signed bytes on purpose: KOI8-R letters (0x80..0xFF) sort before ASCII
  // and before the terminator, and saved orders depend on it.
  const signed char* a = reinterpret_cast<const signed char*>(c_str());
  const signed char* b = reinterpret_cast<const signed char*>(other.c_str());
  // The terminator takes part: for "ab" against "abc" the bytes at index 2 are 0 and 99, so the
  // shorter is less; against "ab" followed by byte 0xC1 (-63 as signed) the longer is less.
  for (int i = 0; i <= length_ && i <= other.length_; ++i) {
    if (a[i] != b[i])
      return a[i] < b[i];
  }
  return false;
}

bool String::isLessThan(const char* text) const {
  if (text == nullptr)
    text = "";
  const signed char* a = reinterpret_cast<const signed char*>(c_str());
  const signed char* b = reinterpret_cast<const signed char*>(text);
  for (int i = 0; i <= length_; ++i) {
    if (a[i] != b[i])
      return a[i] < b[i];
    if (b[i] == 0)
      break;  // never read past the end of `text`
  }
  return false;
}

bool String::isBlank() const {
  for (int i = 0; i < length_; ++i) {
    if (!isBlankByte(at(i)))
      return false;
  }
  return true;
}

bool String::startsWith(const String& s, int pos) const {
  // A pos beyond length minus the length of s leaves too few bytes; when s is longer than this
  // string the bound is negative and every pos fails.
  if (pos < 0 || pos > length_ - s.length_)
    return false;
  return std::memcmp(c_str() + pos, s.c_str(), s.length_) == 0;
}

int String::indexOf(char c, int from) const {
  if (from < 0)
    from = 0;
  for (int i = from; i < length_; ++i) {
    if (at(i) == c)
      return i;
  }
  return length_;
}

int String::indexOf(const String& s, int from) const {
  if (s.length_ > length_)
    return length_;
  // A start too late to fit s is pulled back to the last position where s could begin, so that one
  // place is still tried.
  if (from > length_ - s.length_)
    from = length_ - s.length_;
  if (from < 0)
    from = 0;
  for (int i = from; i <= length_ - s.length_; ++i) {
    if (startsWith(s, i))
      return i;
  }
  return length_;
}

int String::lastIndexOf(char c, int from) const {
  if (from < 0 || length_ == 0)
    return -1;
  if (from >= length_)
    from = length_ - 1;
  for (int i = from; i >= 0; --i) {
    if (at(i) == c)
      return i;
  }
  return -1;
}

int String::lastIndexOf(const String& s, int from) const {
  if (from < 0)
    from = 0;
  // Gives -1 when s cannot fit at or after `from`; an empty s is reported at length.
  if (from > length_ - s.length_)
    return -1;
  if (s.length_ == 0)
    return length_;
  int i = length_ - s.length_;
  while (i >= from && !startsWith(s, i)) --i;
  return i;
}

String String::substring(int from, int to) const {
  if (to > length_)
    to = length_;
  if (from < 0)
    from = 0;
  String result;
  // Clamped bounds with from >= to give the empty string; substring(3, 1) is empty.
  if (from < to)
    result.assign(c_str() + from, to - from);
  return result;
}

String String::trim() const {
  int first = 0;
  while (first < length_ && isBlankByte(at(first))) ++first;
  int last = length_ - 1;
  while (last >= first && isBlankByte(at(last))) --last;
  return substring(first, last + 1);
}

String String::toUpperCase() const {
  String result(*this);
  for (int i = 0; i < length_; ++i) {
    // The byte goes in as unsigned char because toupper and tolower need a value representable as
    // unsigned char or EOF; the mapping follows the current C locale.
    result.data()[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(at(i))));
  }
  return result;
}

String String::toLowerCase() const {
  String result(*this);
  for (int i = 0; i < length_; ++i) {
    result.data()[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(at(i))));
  }
  return result;
}

String String::operator*(int n) const {
  String result;
  if (n <= 0 || length_ == 0)
    return result;
  // The product is formed in long long so that the size check itself cannot overflow int.
  if (static_cast<long long>(length_) * n > INT_MAX) {
    fatalExit("Not enough memory to build a string. Exiting.");
  }
  std::unique_ptr<char[]> buffer = newBuffer(length_ * n);
  // Copy k lands at offset k * length_: "ab" * 3 fills offsets 0, 2 and 4 to give "ababab".
  for (int k = 0; k < n; ++k) std::memcpy(buffer.get() + k * length_, c_str(), length_);
  result.adopt(std::move(buffer), length_ * n);
  return result;
}

int String::replace(char a, char b) {
  int count = 0;
  char* own = data();
  for (int i = 0; i < length_; ++i) {
    if (own[i] == a) {
      own[i] = b;
      ++count;
    }
  }
  return count;
}

bool String::isEqual(const Object& other) const {
  if (&other == this)
    return true;
  if (other.isA() != classid::String)
    return false;
  const String* s = dynamic_cast<const String*>(&other);
  return s != nullptr && isEqual(*s);
}

void String::printOn(std::ostream& os) const {
  os << c_str();
}

bool String::isLessThan(const Sortable& other) const {
  // Any Sortable that is not a String gets false here, so a String never orders before one.
  if (other.isA() != classid::String)
    return false;
  const String* s = dynamic_cast<const String*>(&other);
  return s != nullptr && isLessThan(*s);
}

String operator+(const String& a, const String& b) {
  String result(a);
  result += b;
  return result;
}

String operator+(const String& a, const char* b) {
  String result(a);
  result += b;
  return result;
}
