/*
 * Builds the two-line excerpt by cutting a window around at, then counts the caret column from the
 * bytes kept.
 */
#include "foundation/LineExcerpt.h"

#include <algorithm>

std::string quotedWithCaret(const std::string& line, size_t at) {
  constexpr size_t kBefore = 50;
  constexpr size_t kAfter = 25;
  const size_t from = at > kBefore ? at - kBefore : 0;
  const size_t to = std::min(line.size(), at + kAfter);
  std::string text = from > 0 ? "..." : "";
  // Example: at 70 gives from 20, so the caret goes after "..." and 50 bytes, at column 53.
  const size_t caret = text.size() + (at - from);
  for (size_t i = from; i < to; ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    text += c < 0x20 || c == 0x7F ? ' ' : line[i];
  }
  if (to < line.size())
    text += "...";
  if (text.empty())
    return text;
  return "    " + text + "\n    " + std::string(caret, ' ') + "^\n";
}
