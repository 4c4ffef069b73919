// Whole runs of the built program in English, in UTF-8, and with a seed
// taken from the clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Texts.h"
#include "support/ProgramRun.h"
#include "support/ScratchDir.h"

// Named, not anonymous: the test files of this program compile as one unit.
namespace language_run {

namespace fs = std::filesystem;

const std::string kFixtures = MORVEX_FIXTURES;
constexpr int kFailureStatus = 255;

class LanguageRunTest : public testing::Test {
 protected:
  // The small data set and the settings `text`, in a directory of its own.
  static void prepare(const ScratchDir& dir, const std::string& text) {
    for (const char* name : {"GTable", "GTrees.gt", "STree.st"})
      fs::copy_file(kFixtures + "/run_small/" + name, dir.file(name));
    writeWholeFile(dir.file("Morvex.set"), text);
  }

  ProgramRun run(const ScratchDir& dir, const std::vector<std::string>& args) {
    EXPECT_FALSE(morvexBinaryPath().empty()) << "MORVEX_BINARY names the program under test";
    return runMorvexIn(dir.path(), args, captures_);
  }

  ScratchDir captures_;
};

// Lines of `text` holding a byte outside ASCII.
std::vector<std::string> nonAsciiLines(const std::string& text) {
  std::vector<std::string> found;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    const std::string line = text.substr(start, end - start);
    for (const char c : line) {
      if (static_cast<unsigned char>(c) >= 0x80) {
        found.push_back(line);
        break;
      }
    }
    start = end + 1;
  }
  return found;
}

// The console after the banner: the banner is printed before the settings
// are read, in the program's first language and encoding.
std::string afterBanner(const std::string& console) {
  const std::size_t first = console.find('\n');
  const std::size_t second = first == std::string::npos ? first : console.find('\n', first + 1);
  return second == std::string::npos ? std::string() : console.substr(second + 1);
}

// The Russian texts of the run itself, the settings, the search, the
// injection, the log sections and the trees (whole id ranges of the
// catalogue), cut at their placeholders and line ends into the pieces that
// hold a Russian letter. None of them may show in an English run; the texts
// of the input, the tree printing and the report are checked by their own tests.
std::vector<std::string> russianPiecesOfTheRun() {
  const std::pair<TextId, TextId> ranges[] = {
      {TextId::ReadingData, TextId::MissingSetting},
      {TextId::WritingInjectionsInLog, TextId::NoBackupName},
      {TextId::IllegalCast, TextId::SubtreeKindDiffers},
  };
  std::vector<std::string> pieces;
  for (const auto& [first, last] : ranges) {
    for (int id = static_cast<int>(first); id <= static_cast<int>(last); ++id) {
      const std::string russian = text(static_cast<TextId>(id), Language::Russian);
      const std::string cut = std::regex_replace(russian, std::regex("\\{[1-9]\\}|\n"), "\x01");
      std::size_t start = 0;
      while (start <= cut.size()) {
        std::size_t end = cut.find('\x01', start);
        if (end == std::string::npos)
          end = cut.size();
        const std::string piece = cut.substr(start, end - start);
        if (!nonAsciiLines(piece).empty())
          pieces.push_back(piece);
        start = end + 1;
      }
    }
  }
  return pieces;
}

// The check below has teeth: a Russian log holds these pieces.
TEST_F(LanguageRunTest, RussianPiecesOfTheRunAreFoundInARussianLog) {
  ScratchDir dir;
  prepare(dir, "LogAllowed = true\n");
  ASSERT_EQ(run(dir, {"-t2"}).status, 0);
  const std::string log = readWholeFile(dir.file("Morvex.log"));
  int found = 0;
  for (const std::string& piece : russianPiecesOfTheRun())
    found += log.find(piece) != std::string::npos;
  EXPECT_GE(found, 10) << log;
}

TEST_F(LanguageRunTest, AnEnglishRunSpeaksEnglishOnTheConsoleAndInTheLog) {
  struct Case {
    const char* name;
    const char* settings;
    const char* args;
    const char* line;  // one line the console must show
  } const cases[] = {
      {"random search", "Language = en\nLogAllowed = true\nAutosavePeriod = 2\n", "-t3",
       "Starting the search from random species trees.\n"},
      {"given tree", "Language = en\nLogAllowed = true\nLogOutInitialInjections = false\n", "",
       "Optimizing the injection:\n"},
      {"injections only", "Language = en\nLogAllowed = true\nInjectOnly = true\n", "",
       "The injections are in the file \"Result.ph\".\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    prepare(dir, c.settings);
    const ProgramRun r =
        run(dir, *c.args ? std::vector<std::string>{c.args} : std::vector<std::string>{});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Reading data... Ok.\nPreparing the data... Ok.\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(c.line), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("The run has finished successfully.\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
    const std::string log = readWholeFile(dir.file("Morvex.log"));
    EXPECT_NE(log.find("Command line:\n"), std::string::npos) << log;
    EXPECT_NE(log.find(" * The check of the gene trees is done.\n"), std::string::npos) << log;
    for (const std::string& line : nonAsciiLines(afterBanner(r.out)))
      ADD_FAILURE() << "console: " << line;
    for (const std::string& piece : russianPiecesOfTheRun()) {
      EXPECT_EQ(log.find(piece), std::string::npos) << "log: " << koi8ToUtf8(piece);
    }
  }
}

// Under UTF-8 a pipe gets UTF-8 too: the same run in KOI8-R, converted.
TEST_F(LanguageRunTest, Utf8RunWritesTheSameTextInUtf8) {
  ScratchDir koi8;
  ScratchDir utf8;
  prepare(koi8, "RandomNumberSeed = 2\nLogAllowed = true\n");
  prepare(utf8, "RandomNumberSeed = 2\nLogAllowed = true\nTextEncoding = UTF-8\n");
  const ProgramRun inKoi8 = run(koi8, {"-t3"});
  const ProgramRun inUtf8 = run(utf8, {"-t3"});
  ASSERT_EQ(inKoi8.status, 0) << inKoi8.err;
  ASSERT_EQ(inUtf8.status, 0) << inUtf8.err;
  EXPECT_EQ(afterBanner(inUtf8.out), koi8ToUtf8(afterBanner(inKoi8.out)));
  EXPECT_EQ(readWholeFile(utf8.file("Result.ph")), readWholeFile(koi8.file("Result.ph")));
  const std::string log = readWholeFile(utf8.file("Morvex.log"));
  EXPECT_NE(log.find(koi8ToUtf8(" * \xf0\xd2\xcf\xd7\xc5\xd2\xcb\xc1")), std::string::npos)
      << log;  // " * Проверка"
  // Written once from KOI8-R, the log holds no byte that UTF-8 would not.
  EXPECT_EQ(log.find("\xf0\xd2\xcf\xd7\xc5\xd2\xcb\xc1"), std::string::npos);
}

TEST_F(LanguageRunTest, AClockSeedIsToldAndRepeatsTheRun) {
  ScratchDir first;
  prepare(first, "LogAllowed = true\nRandomNumberSeed = 0\n");
  const ProgramRun clock = run(first, {"-t6"});
  ASSERT_EQ(clock.status, 0) << clock.err;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(clock.out, m, std::regex("\nRandomNumberSeed = ([1-9][0-9]*)\n")))
      << clock.out;
  const std::string seed = m[1];
  EXPECT_NE(readWholeFile(first.file("Morvex.log")).find("\nRandomNumberSeed = " + seed + "\n"),
            std::string::npos);

  ScratchDir again;
  prepare(again, "LogAllowed = true\nRandomNumberSeed = " + seed + "\n");
  const ProgramRun repeated = run(again, {"-t6"});
  ASSERT_EQ(repeated.status, 0) << repeated.err;
  EXPECT_EQ(readWholeFile(again.file("Result.ph")), readWholeFile(first.file("Result.ph")));
  // A seed given is not told again; the rest of the console is the same.
  EXPECT_EQ(repeated.out.find("RandomNumberSeed"), std::string::npos) << repeated.out;
  EXPECT_EQ(repeated.out,
            std::regex_replace(clock.out, std::regex("RandomNumberSeed = [0-9]+\n"), ""));
}

TEST_F(LanguageRunTest, AnUnknownLanguageOrEncodingStopsTheRunBeforeAnyDataIsRead) {
  struct Case {
    const char* settings;
    const char* named;
  } const cases[] = {
      {"Language = fr\n", "Language = fr"},
      {"TextEncoding = cp1251\n", "TextEncoding = cp1251"},
      {"Language = en\nTextEncoding = utf16\n",
       "Error: the value TextEncoding = utf16 is not allowed; set KOI8-R or UTF-8."},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    prepare(dir, c.settings);
    const ProgramRun r = run(dir, {});
    EXPECT_EQ(r.status, kFailureStatus) << c.settings;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    for (const Language language : {Language::Russian, Language::English})
      EXPECT_EQ(r.out.find(text(TextId::ReadingData, language)), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(dir.file("Result.ph")));
  }
}

}  // namespace language_run
