// The log: title box, header and closing part, all gated by LogAllowed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "output/LogFile.h"
#include "settings/GlobalSettings.h"
#include "support/DefaultSettingsTest.h"
#include "support/ScratchDir.h"

namespace {

// The border row is 80 asterisks, so the padded middle line of every title box has to come out at
// 80 bytes as well.
const std::string kStars(80, '*');

// Opens tlog on a scratch file with logging on; the text is read back after close.
class LogFileTest : public DefaultSettingsTest {
 protected:
  // The base SetUp runs first, so the two settings written after it win over its defaults. The
  // title prints the LogFileName value, while the file actually opened is the scratch path. The
  // ASSERT stops the test if tlog could not be opened.
  void SetUp() override {
    DefaultSettingsTest::SetUp();
    set("LogAllowed = true");
    set("LogFileName = run.log");
    tlog.open(dir.file("run.log"));
    ASSERT_TRUE(tlog.is_open());
  }
  // tlog is shared by every test. It is closed here only if the test did not already close it
  // through logText. clear() follows so that stream state left by one test does not carry into the
  // next open.
  void TearDown() override {
    if (tlog.is_open())
      tlog.close();
    tlog.clear();
    DefaultSettingsTest::TearDown();
  }
  // Closing tlog makes the file complete before it is read. After this call the stream is closed,
  // so a test reads the text once, and only after all of its writes.
  std::string logText() {
    tlog.close();
    return readWholeFile(dir.file("run.log"));
  }
  // The box is a blank line, a star row, the middle line and a star row, each ending in a newline.
  static std::string box(const std::string& middle) {
    return "\n" + kStars + "\n" + middle + "\n" + kStars + "\n";
  }

  ScratchDir dir;
};

// The middle line is padded with spaces so that, with " *" added, it is exactly 80 bytes. The
// sizes are byte counts, so the Cyrillic letters count two each. Every non-empty line of the file
// is then checked against the same width.
TEST_F(LogFileTest, TitleBoxIsEightyColumnsWide) {
  logOutTitle("Morvex");
  const std::string middle = "* run.log: Log-файл программы Morvex.";
  const std::string text = logText();
  EXPECT_EQ(text, box(middle + std::string(80 - 2 - middle.size(), ' ') + " *"));
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty()) {
      EXPECT_EQ(line.size(), 80u) << line;
    }
  }
}

// A 70-byte name pushes the middle line past 80 bytes. The expected line has " *" directly after
// the text, with no padding and no cutting.
TEST_F(LogFileTest, TitleTooLongForTheBoxGetsNoPadding) {
  const std::string longName(70, 'n');
  globalSettings.set(String(("LogFileName = " + longName).c_str()));
  logOutTitle("Morvex");
  const std::string middle = "* " + longName + ": Log-файл программы Morvex. *";
  EXPECT_EQ(logText(), box(middle));
  EXPECT_GT(middle.size(), 80u);
}

TEST_F(LogFileTest, TitleThatExactlyFillsTheBox) {
  // 76 bytes of title text: no padding and exactly 80 columns.
  const std::string suffix = ": Log-файл программы X.";
  const std::string name(76 - suffix.size(), 'f');
  globalSettings.set(String(("LogFileName = " + name).c_str()));
  logOutTitle("X");
  const std::string middle = "* " + name + suffix + " *";
  EXPECT_EQ(middle.size(), 80u);
  EXPECT_EQ(logText(), box(middle));
}

// The header is the title box, the version line, the arguments joined by spaces, and then the
// settings heading. After the heading comes whatever globalSettings.printOn writes, followed by
// two newlines. The padding is 78 minus the title bytes, which is the same as 80 - 2.
TEST_F(LogFileTest, HeaderShowsVersionCommandLineAndAllSettings) {
  char prog[] = "prog", t5[] = "-t5", log[] = "-Lrun.log";
  char* argv[] = {prog, t5, log};
  createLogFileHeader(3, argv, "Morvex", "Версия 1 (Build X).");
  std::ostringstream settings;
  globalSettings.printOn(settings);
  const std::string title = "* run.log: Log-файл программы Morvex.";
  EXPECT_EQ(logText(), box(title + std::string(78 - title.size(), ' ') + " *") +
                           "\nВерсия 1 (Build X).\n\n"
                           "Командная строка:\n"
                           "prog -t5 -Lrun.log\n"
                           "\n"
                           "--- Значения глобальных устоновок программы :\n" +
                           settings.str() + "\n\n");
  // The settings dump reflects the values SetUp wrote, so LogAllowed must appear in it as true.
  EXPECT_NE(settings.str().find("LogAllowed = true\n"), std::string::npos);
}

// With LogOutProgramSettings off, the header ends after the command line. The tail comparison and
// the missing "---" together show that the whole settings section is dropped.
TEST_F(LogFileTest, HeaderWithoutTheSettingsSection) {
  globalSettings.set(String("LogOutProgramSettings = false"));
  char prog[] = "morvex";
  char* argv[] = {prog};
  createLogFileHeader(1, argv, "Morvex", "V");
  const std::string text = logText();
  const std::string tail = "\nV\n\nКомандная строка:\nmorvex\n\n\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  EXPECT_EQ(text.find("---"), std::string::npos);
}

TEST_F(LogFileTest, ClosingPartReportsProcessorSeconds) {
  finishLogFile("Morvex");
  const std::string text = logText();
  const std::string head = "\n * Работа программы успешно завершена.\n\n * Программа работала < ";
  ASSERT_EQ(text.compare(0, head.size(), head), 0) << text;
  // strtod reads the number that follows "< " and leaves end at the first byte after it. This lets
  // the rest of the closing part be compared exactly, whatever the number is.
  const char* number = text.c_str() + head.size();
  char* end = nullptr;
  double seconds = std::strtod(number, &end);
  // At least the one added tick, and a test process uses far less than an hour.
  EXPECT_GT(seconds, 0.0);
  EXPECT_LT(seconds, 3600.0);
  const std::string title = "* run.log: Log-файл программы Morvex.";
  EXPECT_EQ(std::string(end),
            " секунд.\n" + box(title + std::string(78 - title.size(), ' ') + " *"));
}

// All three writers check LogAllowed, so the file stays empty even though tlog is open.
TEST_F(LogFileTest, NothingIsWrittenWhileLoggingIsOff) {
  globalSettings.set(String("LogAllowed = false"));
  char prog[] = "prog";
  char* argv[] = {prog};
  logOutTitle("Morvex");
  createLogFileHeader(1, argv, "Morvex", "V");
  finishLogFile("Morvex");
  EXPECT_EQ(logText(), "");
}

}  // namespace
