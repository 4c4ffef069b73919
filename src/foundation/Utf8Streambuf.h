#pragma once

#include <streambuf>

// Passes everything written to it on to another stream buffer, with the
// KOI8-R bytes turned into UTF-8 on the way. It holds nothing back: every
// write reaches the target at once, and a flush flushes the target, so a
// console line shows exactly when it did without it. A KOI8-R text is one
// byte per letter, so no letter is ever split between two writes.
class Utf8Streambuf : public std::streambuf {
 public:
  // `target` is not owned and must outlive this buffer's use.
  explicit Utf8Streambuf(std::streambuf* target) : target_(target) {}

  std::streambuf* target() const { return target_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  std::streambuf* target_;  // non-owning
};
