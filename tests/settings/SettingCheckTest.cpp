// Refusal of setting values that cannot be meant: text that is not a whole
// value of the setting's kind, and values outside the key's range.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "foundation/Texts.h"
#include "settings/BooleanSetting.h"
#include "settings/GlobalSettings.h"
#include "settings/IntegerSetting.h"
#include "settings/RealSetting.h"
#include "settings/SettingCheck.h"
#include "settings/StringSetting.h"
#include "support/ScratchDir.h"
#include "support/StreamCapture.h"

namespace {

// One case: which kind of setting to use, the text to check, and whether that text should be
// accepted.
struct TextCase {
  const char* kind;
  const char* text;
  bool accepted;
};

// settingTextProblem returns an empty string for acceptable text, otherwise a message. It is
// stricter than setValue: the whole text must be one value. "12abc", "3.9" and "0x10" fail for an
// integer, "nan", "1e999" and hex fail for a real, "tRUE" and "7days" fail for a boolean, and
// control characters other than tab fail for a string.
TEST(SettingCheckTest, TextMustBeAWholeValueOfTheKind) {
  const IntegerSetting integer("NumberOfRandomSpeciesTrees", 0);
  const RealSetting real("CostRatio", 1.0);
  const BooleanSetting boolean("ResumeCalculations", false);
  const StringSetting string("ResultFileName", "Result.ph");
  const TextCase cases[] = {
      {"int", "42", true},
      {"int", "-7", true},
      {"int", "+3", true},
      {"int", "2147483647", true},
      {"int", "2147483648", false},
      {"int", "-2147483649", false},
      {"int", "1e40", false},
      {"int", "abc", false},
      {"int", "12abc", false},
      {"int", "3.9", false},
      {"int", "0x10", false},
      {"int", "", false},
      {"int", "-", false},
      {"int", "4 2", false},
      {"real", "0.1", true},
      {"real", "1e-10", true},
      {"real", "-7", true},
      {"real", ".5", true},
      {"real", "nan", false},
      {"real", "inf", false},
      {"real", "-Infinity", false},
      {"real", "1e999", false},
      {"real", "0x1p3", false},
      {"real", "1.5x", false},
      {"real", "", false},
      {"real", "e5", false},
      {"bool", "true", true},
      {"bool", "YES", true},
      {"bool", "no", true},
      {"bool", "1", true},
      {"bool", "0", true},
      {"bool", "true\r", false},
      {"bool", "on", false},
      {"bool", "tRUE", false},
      {"bool", "", false},
      {"bool", "7days", false},
      {"string", "", true},
      {"string", "any text at all", true},
      {"string", "tab\tinside", true},
      {"string", "bell\x07", false},
      {"string", "Result\r", false},
  };
  for (const TextCase& c : cases) {
    const std::string kind = c.kind;
    // Every branch is cast to const Setting& so the conditional chain has a single type.
    const Setting& s = kind == "int"    ? static_cast<const Setting&>(integer)
                       : kind == "real" ? static_cast<const Setting&>(real)
                       : kind == "bool" ? static_cast<const Setting&>(boolean)
                                        : static_cast<const Setting&>(string);
    const std::string problem = settingTextProblem(s, c.text);
    // The message is included in the failure output, so an unexpected refusal shows its reason.
    EXPECT_EQ(problem.empty(), c.accepted) << c.kind << " '" << c.text << "': " << problem;
  }
}

// One case: a "key = value" line to apply, and whether its value is in range.
struct RangeCase {
  const char* line;
  bool accepted;
};

// Every case starts from the defaults, so at most the key on that line can be out of range. Some
// ranges shown: LocalOptimizationsOrder is 0 to 4, Language accepts ru or en in any case,
// TextEncoding accepts KOI8-R or UTF-8 in several spellings, and SprRadius allows -1 but not -2.
TEST(SettingCheckTest, RangesOfTheKeysThatHaveOne) {
  const RangeCase cases[] = {
      {"CostRatio = 0", true},
      {"CostRatio = -0.5", false},
      {"CostRatio2 = -1", false},
      {"GeneTreeNormFactor = -2", false},
      {"CostDeltaThreshold = -7", true},  // thresholds may be negative
      {"AutosavePeriod = 0", true},
      {"AutosavePeriod = -1", false},
      {"LocalOptimizationsOrder = 4", true},
      {"LocalOptimizationsOrder = 5", false},
      {"LocalOptimizationsOrder = -1", false},
      {"NumberOfRandomSpeciesTrees = -3", false},
      {"NumberOfResultSpeciesTrees = -1", false},
      {"NumberOfThreads = 0", true},  // all processor cores
      {"NumberOfThreads = -2", false},
      {"NeighbourhoodRadius = -1", true},  // admits no neighbour, still meaningful
      {"RandomNumberSeed = -12345", true},
      {"Language = en", true},
      {"Language = RU", true},
      {"Language = de", false},
      {"Language = ", false},
      {"TextEncoding = UTF-8", true},
      {"TextEncoding = utf8", true},
      {"TextEncoding = koi8-r", true},
      {"TextEncoding = cp1251", false},
      {"SprRadius = 0", true},   // moves off
      {"SprRadius = -1", true},  // anywhere
      {"SprRadius = 3", true},
      {"SprRadius = -2", false},
  };
  for (const RangeCase& c : cases) {
    setDefaultGlobalSettings();
    // Storing an out-of-range value still returns 0; the range check is a separate pass over the
    // table.
    ASSERT_EQ(globalSettings.set(c.line), 0) << c.line;
    const std::vector<std::string> problems = settingRangeProblems(globalSettings);
    EXPECT_EQ(problems.empty(), c.accepted) << c.line;
    if (!c.accepted && !problems.empty()) {
      // The key is the text before the first space, and the first problem must name it, so the
      // message points at the offending key.
      const std::string key = std::string(c.line).substr(0, std::string(c.line).find(' '));
      EXPECT_NE(problems.front().find(key), std::string::npos) << problems.front();
    }
  }
  // These tests use plain TEST rather than the defaults fixture, so each sets the defaults itself
  // first and calls flush on globalSettings at the end.
  globalSettings.flush();
}

TEST(SettingCheckTest, DefaultsAreAllInRange) {
  setDefaultGlobalSettings();
  EXPECT_TRUE(settingRangeProblems(globalSettings).empty());
  globalSettings.flush();
}

// A refused line is named by file and line, keeps the setting's old value,
// and the lines around it still apply.
TEST(SettingCheckTest, SettingsFileReaderNamesTheLineAndSkipsIt) {
  setDefaultGlobalSettings();
  std::istringstream in(
      "CostRatio = 2.5\n"
      "; comment\n"
      "NumberOfRandomSpeciesTrees = 1e40\n"
      "ResumeCalculations = maybe\n"
      "AutosavePeriod = 7\n");
  std::vector<std::string> problems;
  StreamCapture out(std::cout);
  readGlobalSettings(in, "Run.set", &problems);
  EXPECT_EQ(out.text(), "");
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("\"Run.set\", строка 3"), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find("NumberOfRandomSpeciesTrees = \"1e40\""), std::string::npos);
  EXPECT_NE(problems[1].find("строка 4"), std::string::npos) << problems[1];
  EXPECT_NE(problems[1].find("\"maybe\""), std::string::npos) << problems[1];
  EXPECT_EQ(globalSettings.getRealSettingValue("CostRatio"), 2.5);
  EXPECT_EQ(globalSettings.getIntegerSettingValue("NumberOfRandomSpeciesTrees"), 0);
  EXPECT_FALSE(globalSettings.getBooleanSettingValue("ResumeCalculations"));
  EXPECT_EQ(globalSettings.getIntegerSettingValue("AutosavePeriod"), 7);
  globalSettings.flush();
}

// The file's Language decides the language of what is said about the file,
// wherever in the file it stands.
TEST(SettingCheckTest, SettingsFileProblemsAreToldInTheFilesLanguage) {
  setDefaultGlobalSettings();
  std::istringstream in(
      "NumberOfRandomSpeciesTrees = lots\n"
      "Language = en\n"
      "NoSuchKey\n");
  std::vector<std::string> problems;
  StreamCapture out(std::cout);
  readGlobalSettings(in, "Run.set", &problems);
  // Switches back to Russian, the language in which the other tests expect their messages.
  setLanguage(Language::Russian);
  ASSERT_EQ(problems.size(), 1u);
  // The lines under the first one point at the place in the file.
  EXPECT_EQ(problems[0].substr(0, problems[0].find('\n')),
            "Error: settings file \"Run.set\", line 1: the value NumberOfRandomSpeciesTrees = "
            "\"lots\" is not allowed; a whole decimal number from -2147483648 to 2147483647 is "
            "expected.");
  // The line without "=" appears neither in the captured output nor in problems.
  EXPECT_EQ(out.text(), "");  // a line without "=" is no setting and is passed over
  globalSettings.flush();
}

// The command line is read before the settings file, but its problems are
// told in the language of the file it names.
TEST(SettingCheckTest, CommandLineProblemsAreToldInTheLanguageOfTheSettingsFile) {
  // A real settings file is written so that the "-s" option can name one whose Language is en.
  ScratchDir dir;
  writeWholeFile(dir.file("en.set"), "; English, please\nLanguage = en\n");
  const std::string settingsOption = "-s" + dir.file("en.set");
  const char* argv[] = {"morvex", "-tabc", settingsOption.c_str()};
  setDefaultGlobalSettings();
  std::vector<std::string> problems;
  // Unlike the call without a vector in CommandLineTest, where "-tabc" passed silently as 0, this
  // overload reports "-tabc" as a problem.
  readCommandLineParameters(3, argv, &problems);
  setLanguage(Language::Russian);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0],
            "Error: command-line option -tabc: the value \"abc\" is not allowed; a whole decimal "
            "number from -2147483648 to 2147483647 is expected.");
  globalSettings.flush();
}

TEST(SettingCheckTest, BadLanguageAndEncodingAreNamedWithWhatToSet) {
  setDefaultGlobalSettings();
  // Storing an unknown language or encoding still returns 0; only the range check below refuses
  // them, and it names the allowed values.
  ASSERT_EQ(globalSettings.set(String("Language = fr")), 0);
  ASSERT_EQ(globalSettings.set(String("TextEncoding = latin1")), 0);
  setLanguage(Language::English);
  const std::vector<std::string> problems = settingRangeProblems(globalSettings);
  setLanguage(Language::Russian);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0],
            "Error: the value Language = fr is not allowed; set ru (Russian) or en (English).");
  EXPECT_EQ(problems[1],
            "Error: the value TextEncoding = latin1 is not allowed; set KOI8-R or UTF-8.");
  globalSettings.flush();
}

// A refused option does not stop later ones: the later "-t12" still sets the count and
// "-GTrees.gt" still sets the file name.
TEST(SettingCheckTest, CommandLineCountMustBeAWholeNumber) {
  const char* argv[] = {"morvex", "-tabc", "-GTrees.gt", "-t12"};
  std::vector<std::string> problems;
  const Settings parsed = readCommandLineParameters(4, argv, &problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("-tabc"), std::string::npos) << problems[0];
  EXPECT_EQ(parsed.getIntegerSettingValue("NumberOfRandomSpeciesTrees"), 12);
  EXPECT_EQ(parsed.getStringSettingValue("GeneTreesFileName"), "Trees.gt");
}

// A negative thread count on the command line is refused as the line is read,
// naming the option and the value, and never reaches the settings.
TEST(SettingCheckTest, CommandLineThreadCountMustNotBeNegative) {
  // "-j-3" is refused with a message, in Russian by default, that mentions all cores. "-j2x" is
  // refused as text that is not a whole number. Neither reaches the parsed settings, so
  // NumberOfThreads is absent, while "-t4" still applies.
  const char* argv[] = {"morvex", "-j-3", "-j2x", "-t4"};
  std::vector<std::string> problems;
  const Settings parsed = readCommandLineParameters(4, argv, &problems);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("-j-3: значение \"-3\""), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find("все ядра"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("-j2x"), std::string::npos) << problems[1];
  EXPECT_EQ(parsed.find("NumberOfThreads"), nullptr);
  EXPECT_EQ(parsed.getIntegerSettingValue("NumberOfRandomSpeciesTrees"), 4);
}

}  // namespace
