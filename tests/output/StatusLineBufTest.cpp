// The status stands after the line being written and leaves nothing behind.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "output/StatusLineBuf.h"
#include "support/VirtualTerminal.h"

namespace {

// The members are built in the order they are declared, so bytes and status exist before the
// buffer that uses them, and out comes after the buffer. The lambda reads status at each drawing,
// so a new status shows at the next redraw. The width is 40.
struct Terminal {
  std::ostringstream bytes;
  std::string status = "[status]";
  StatusLineBuf buffer{bytes.rdbuf(), 40, [this] { return status; }};
  std::ostream out{&buffer};
};

// The status sits two spaces after the unfinished line and follows it as it grows. On a line end,
// it moves to the new empty line. After clear(), later text is written as if no status had ever
// been drawn.
TEST(StatusLineBufTest, StatusFollowsTheUnfinishedLineAndMovesOnWithIt) {
  Terminal t;
  t.out << "#1/3 : " << std::flush;
  EXPECT_EQ(screenOf(t.bytes.str()), (std::vector<std::string>{"#1/3 :   [status]"}));
  t.out << "##" << std::flush;
  EXPECT_EQ(screenOf(t.bytes.str()), (std::vector<std::string>{"#1/3 : ##  [status]"}));
  t.out << " 5-->4" << std::endl;
  EXPECT_EQ(screenOf(t.bytes.str()), (std::vector<std::string>{"#1/3 : ## 5-->4", "[status]"}));
  t.status = "[newer]";
  t.buffer.redraw();
  EXPECT_EQ(screenOf(t.bytes.str()), (std::vector<std::string>{"#1/3 : ## 5-->4", "[newer]"}));
  t.buffer.clear();
  t.out << "done" << std::endl;
  EXPECT_EQ(screenOf(t.bytes.str()), (std::vector<std::string>{"#1/3 : ## 5-->4", "done", ""}));
}

// Whatever is written, and in whatever pieces, the screen ends up showing
// exactly the text, as without the status.
TEST(StatusLineBufTest, TheScreenShowsTheRunTextOnceTheStatusIsCleared) {
  // The pieces include an empty line, progress marks written one at a time, a line longer than the
  // 40-column width, and a last line with no line end.
  const std::vector<std::string> pieces = {
      "Start\n\n", "#01/12 : ", "#",
      "#",         "#",         " 356.191-->194.138",
      "\n",        "#02/12 : ", "## 343.257-->113.267 - a new minimum, and a long line that wraps",
      "\n",        "saved.\n",  "tail without a line end"};
  Terminal t;
  std::string plain;
  for (const std::string& piece : pieces) {
    t.out << piece << std::flush;
    t.buffer.redraw();
    plain += piece;
  }
  t.buffer.clear();
  EXPECT_EQ(screenOf(t.bytes.str()), screenOf(plain));
}

// 33 bytes, two spaces and the 8-byte "[status]" make 43, which is more than 40. So the status is
// not drawn until the line end leaves an empty line.
TEST(StatusLineBufTest, AStatusThatDoesNotFitWaitsForAShorterLine) {
  Terminal t;
  t.out << std::string(33, 'x') << std::flush;
  EXPECT_EQ(screenOf(t.bytes.str()), (std::vector<std::string>{std::string(33, 'x')}));
  t.out << std::endl;
  EXPECT_EQ(screenOf(t.bytes.str()), (std::vector<std::string>{std::string(33, 'x'), "[status]"}));
}

}  // namespace
