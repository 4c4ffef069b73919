/*
 * Tests how console output chooses UTF-8. consoleWantsUtf8 is checked as a table over the chosen
 * encoding and whether a UTF-8 terminal is present. applyConsoleEncoding is passed a terminal
 * predicate and decides cout and cerr separately. isUserTerminal is checked against a real
 * pseudo-terminal, with and without launcher environment variables. The fixture points both
 * streams at string buffers. Its TearDown reapplies KOI8-R with no terminal before giving the
 * original buffers back, so no case leaves a converter in place.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "foundation/ConsoleEncoding.h"

namespace {

// Terminal predicates handed to applyConsoleEncoding: no descriptor is a terminal, or only stdout
// is.
bool noTerminal(int) {
  return false;
}
bool utf8TerminalOnStdout(int fd) {
  return fd == STDOUT_FILENO;
}

TEST(ConsoleEncodingTest, Utf8WhenChosenOrOnAUtf8Terminal) {
  struct Case {
    TextEncoding chosen;
    bool utf8Terminal;
    bool utf8;
  } const cases[] = {
      {TextEncoding::Koi8r, false, false},  // a pipe or a file: as chosen
      {TextEncoding::Koi8r, true, true},    // KOI8-R would show as nothing there
      {TextEncoding::Utf8, false, true},
      {TextEncoding::Utf8, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(consoleWantsUtf8(c.chosen, c.utf8Terminal), c.utf8)
        << static_cast<int>(c.chosen) << " " << c.utf8Terminal;
  }
}

// Both console streams lead into string buffers while a case runs.
class ConsoleEncodingStreams : public testing::Test {
 protected:
  void SetUp() override {
    // rdbuf returns the previous buffer, which is kept for TearDown.
    savedOut_ = std::cout.rdbuf(out_.rdbuf());
    savedErr_ = std::cerr.rdbuf(err_.rdbuf());
  }
  void TearDown() override {
    // This runs before the buffers are restored; the last check of the next-but-one case shows it
    // puts out_'s own buffer back on cout.
    applyConsoleEncoding(TextEncoding::Koi8r, noTerminal);
    std::cout.rdbuf(savedOut_);
    std::cerr.rdbuf(savedErr_);
  }

  std::ostringstream out_;
  std::ostringstream err_;
  std::streambuf* savedOut_ = nullptr;
  std::streambuf* savedErr_ = nullptr;
};

// "Ок" in KOI8-R and in UTF-8.
const char* const kKoi8 = "\xef\xcb";
const char* const kUtf8 = "\xd0\x9e\xd0\xba";

// Only stdout counts as a UTF-8 terminal, so cout's text is converted while cerr's passes through
// as it is.
TEST_F(ConsoleEncodingStreams, EachStreamIsDecidedOnItsOwn) {
  applyConsoleEncoding(TextEncoding::Koi8r, utf8TerminalOnStdout);
  std::cout << kKoi8 << std::flush;
  std::cerr << kKoi8 << std::flush;
  EXPECT_EQ(out_.str(), kUtf8);
  EXPECT_EQ(err_.str(), kKoi8);
}

TEST_F(ConsoleEncodingStreams, TheChosenEncodingIsAppliedAgainWhenTheSettingsAreKnown) {
  // The three settings are applied in turn. Only the write made under Utf8 is converted, and that
  // includes cerr's.
  applyConsoleEncoding(TextEncoding::Koi8r, noTerminal);
  std::cout << kKoi8;
  applyConsoleEncoding(TextEncoding::Utf8, noTerminal);
  std::cout << kKoi8;
  std::cerr << kKoi8;
  applyConsoleEncoding(TextEncoding::Koi8r, noTerminal);
  std::cout << kKoi8 << std::flush;
  EXPECT_EQ(out_.str(), std::string(kKoi8) + kUtf8 + kKoi8);
  EXPECT_EQ(err_.str(), kUtf8);
  EXPECT_EQ(std::cout.rdbuf(), out_.rdbuf()) << "the converter is taken away again";
}

// A launcher such as mpirun hands each process a pseudo-terminal while its
// own output may go to a file: there a terminal must not count.
TEST(ConsoleEncodingTest, APseudoTerminalUnderAnMpiLauncherIsNoUserTerminal) {
  // Opens a pseudo-terminal pair; the slave end is a real terminal descriptor.
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  const char* const launchers[] = {"OMPI_COMM_WORLD_SIZE", "PMIX_RANK", "PMI_RANK"};
  // The launcher variables are cleared first, so with none set the slave must count as a user
  // terminal.
  for (const char* name : launchers) unsetenv(name);
  EXPECT_TRUE(isUserTerminal(slave));
  for (const char* name : launchers) {
    // Each variable alone is enough to stop it counting.
    setenv(name, "3", 1);
    EXPECT_FALSE(isUserTerminal(slave)) << name;
    unsetenv(name);
  }
  const int file = open("/dev/null", O_RDONLY);
  // A descriptor that is not a terminal never counts.
  EXPECT_FALSE(isUserTerminal(file));
  close(file);
  close(slave);
  close(master);
}

}  // namespace
