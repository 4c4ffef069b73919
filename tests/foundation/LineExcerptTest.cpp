/*
 * Tests quotedWithCaret, which prints a line indented by four spaces with a caret under the given
 * byte, turns control bytes into blanks, cuts long lines with "..." around the place, and returns
 * nothing for an empty line.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/LineExcerpt.h"

namespace {

TEST(LineExcerptTest, TheCaretStandsUnderThePlace) {
  // 60 'a's, X at 60 and 30 'b's. The excerpt keeps 50 'a's before X and 24 'b's after it, so the
  // caret sits at 4 + 3 + 50.
  const std::string longLine = std::string(60, 'a') + "X" + std::string(30, 'b');
  struct Case {
    const char* name;
    std::string line;
    size_t at;
    std::string expected;
  } const cases[] = {
      {"short line", "((a,b) c);", 7, "    ((a,b) c);\n           ^\n"},
      {"first byte", "x = {a};", 0, "    x = {a};\n    ^\n"},
      {"just past the end", "(a,b", 4, "    (a,b\n        ^\n"},
      {"control bytes as blanks", "a\tb\x01;", 3, "    a b ;\n       ^\n"},
      {"long line cut on both sides", longLine, 60,
       "    ..." + std::string(50, 'a') + "X" + std::string(24, 'b') + "...\n" +
           std::string(4 + 3 + 50, ' ') + "^\n"},
      {"empty line", "", 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(quotedWithCaret(c.line, c.at), c.expected) << c.name;
}

}  // namespace
