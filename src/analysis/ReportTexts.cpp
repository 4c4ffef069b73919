#include "analysis/ReportTexts.h"

std::string ReportTexts::operator()(TextId id) const {
  // English texts are ASCII and pass the conversion unchanged.
  return encoding_ == TextEncoding::Utf8 ? koi8ToUtf8(text(id)) : std::string(text(id));
}
