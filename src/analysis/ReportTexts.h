#pragma once

#include <string>

#include "foundation/Texts.h"

// The texts of the analysis outputs in the current language and in the
// character set the output is written in. Only the program's own words are
// converted: the values put into a text (gene, species and tree names, file
// names) are written as they were read, so a name that is already UTF-8 is
// never converted a second time.
class ReportTexts {
 public:
  explicit ReportTexts(TextEncoding encoding = TextEncoding::Koi8r) : encoding_(encoding) {}

  TextEncoding encoding() const { return encoding_; }

  std::string operator()(TextId id) const;

  // The text with its placeholders filled (see textf); the values are not converted.
  template <typename... Args>
  std::string format(TextId id, const Args&... args) const {
    const std::string values[] = {std::string(), asText(args)...};
    return substitute((*this)(id).c_str(), values + 1, static_cast<int>(sizeof...(args)));
  }

 private:
  TextEncoding encoding_;
};
