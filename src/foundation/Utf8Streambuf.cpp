#include "foundation/Utf8Streambuf.h"

#include <string>

#include "foundation/Texts.h"

Utf8Streambuf::int_type Utf8Streambuf::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof()))
    return target_->pubsync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
  const char byte = traits_type::to_char_type(c);
  return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize Utf8Streambuf::xsputn(const char* s, std::streamsize n) {
  // ASCII (English text, numbers, tree files) goes through untouched.
  std::streamsize plain = 0;
  while (plain < n && static_cast<unsigned char>(s[plain]) < 0x80) ++plain;
  if (plain == n)
    return target_->sputn(s, n);
  const std::string converted = koi8ToUtf8(std::string(s, static_cast<size_t>(n)));
  const auto size = static_cast<std::streamsize>(converted.size());
  // The caller counts its own bytes: all of them are written or none is said to be.
  return target_->sputn(converted.data(), size) == size ? n : 0;
}

int Utf8Streambuf::sync() {
  return target_->pubsync();
}
