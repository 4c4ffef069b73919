#pragma once

#include <string>

#include "foundation/Texts.h"

// The program's texts in English while the object lives, Russian (the
// default every other test expects) again afterwards.
class InEnglish {
 public:
  InEnglish() { setLanguage(Language::English); }
  ~InEnglish() { setLanguage(Language::Russian); }
  InEnglish(const InEnglish&) = delete;
  InEnglish& operator=(const InEnglish&) = delete;
};

// The position of the first byte outside ASCII (a KOI8-R letter, say), or
// npos when there is none.
inline size_t firstNonAscii(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x80)
      return i;
  }
  return std::string::npos;
}
