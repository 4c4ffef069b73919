// The program-wide table, the settings-file reader and the command line.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "settings/GlobalSettings.h"
#include "settings/IntegerSetting.h"
#include "settings/StringSetting.h"
#include "support/DefaultSettingsTest.h"
#include "support/ScratchDir.h"
#include "support/StreamCapture.h"

namespace {

// Joins a fixture name to the directory given by MORVEX_FIXTURES, so the reference and settings
// files are found wherever the tests run from.
std::string fixture(const std::string& name) {
  return std::string(MORVEX_FIXTURES) + "/" + name;
}

// Renders a whole table through printOn into a string, so a table can be compared as text with a
// reference file or with an earlier rendering of itself.
std::string printed(const Settings& s) {
  std::ostringstream os;
  s.printOn(os);
  return os.str();
}

// Each helper captures std::cout because readGlobalSettings writes unrecognized lines there. An
// empty captured text therefore means every line of the input was taken.
class GlobalSettingsTest : public DefaultSettingsTest {
 protected:
  // Reads settings text and returns what went to the standard output.
  static std::string readText(const std::string& text) {
    std::istringstream in(text);
    StreamCapture out(std::cout);
    readGlobalSettings(in);
    return out.text();
  }
  // Opened in binary mode so the CR LF ends and the byte-order mark reach the reader as stored.
  // EXPECT rather than ASSERT is used because ASSERT cannot be used in a function that returns a
  // value.
  static std::string readFixture(const std::string& name) {
    std::ifstream in(fixture(name), std::ios::binary);
    EXPECT_TRUE(in.is_open()) << name;
    StreamCapture out(std::cout);
    readGlobalSettings(in);
    return out.text();
  }
};

// The printed default table must match the reference file byte for byte, so any change to a key or
// a default needs that file updated too.
TEST_F(GlobalSettingsTest, DefaultTableMatchesTheReferenceFile) {
  EXPECT_EQ(globalSettings.count(), 62);
  EXPECT_EQ(printed(globalSettings), readWholeFile(fixture("default_settings.set")));
}

// Kinds are not visible in the printed table; the sorted blocks show them.
TEST_F(GlobalSettingsTest, DefaultTableHoldsEachKeyWithItsKind) {
  // The table is sorted by kind and then by name, giving these blocks: indexes 0–6 hold 7 reals,
  // 7–14 hold 8 integers, 15–25 hold 11 strings and 26–61 hold 36 booleans, which makes 62 in all.
  ASSERT_EQ(globalSettings.count(), 62);
  for (int i = 0; i < globalSettings.count(); ++i) {
    const Setting* s = globalSettings.setting(i);
    if (i < 7) {
      EXPECT_TRUE(s->isRealSetting()) << s->name.c_str();
    } else if (i < 15) {
      EXPECT_TRUE(s->isIntegerSetting()) << s->name.c_str();
    } else if (i < 26) {
      EXPECT_TRUE(s->isStringSetting()) << s->name.c_str();
    } else {
      EXPECT_TRUE(s->isBooleanSetting()) << s->name.c_str();
    }
  }
  // Captures std::cerr to show that reading known keys writes nothing there.
  StreamCapture err(std::cerr);
  EXPECT_DOUBLE_EQ(globalSettings.getRealSettingValue("GeneTreeNormFactor"), 0.0);
  EXPECT_EQ(globalSettings.getIntegerSettingValue("NumberOfRandomSpeciesTrees"), 0);
  EXPECT_EQ(globalSettings.getStringSettingValue("GenesToExclude"), "");
  EXPECT_FALSE(logAllowed());
  EXPECT_EQ(err.text(), "");
}

// Setting the defaults again must rebuild the table rather than add to it, so the count stays 62
// and the changed LogAllowed goes back to false.
TEST_F(GlobalSettingsTest, SettingDefaultsAgainRestoresAFreshTable) {
  globalSettings.set(String("LogAllowed = true"));
  setDefaultGlobalSettings();
  EXPECT_EQ(globalSettings.count(), 62);
  EXPECT_FALSE(logAllowed());
}

// A table printed, reset and read back must print identically, which covers a real, a string with
// spaces, a negative integer and a boolean.
TEST_F(GlobalSettingsTest, WrittenTableReadsBackToTheSameValues) {
  globalSettings.set(String("CostRatio = 0.123456789"));
  globalSettings.set(String("GenesToExclude = a b c"));
  globalSettings.set(String("RandomNumberSeed = -12"));
  globalSettings.set(String("ShowTreeInfo = false"));
  const std::string written = printed(globalSettings);
  setDefaultGlobalSettings();
  EXPECT_EQ(readText(written), "");
  EXPECT_EQ(printed(globalSettings), written);
  // Reals survive to eight significant digits.
  EXPECT_DOUBLE_EQ(globalSettings.getRealSettingValue("CostRatio"), 0.12345679);
}

// In this fixture the final line has no line feed, yet both of its settings still take effect.
TEST_F(GlobalSettingsTest, LastLineWithoutLineFeedIsStillApplied) {
  EXPECT_EQ(readFixture("last_line_without_line_feed.set"), "");
  EXPECT_TRUE(globalSettings.getBooleanSettingValue("IgnoreLengths"));
  EXPECT_EQ(globalSettings.getIntegerSettingValue("AutosavePeriod"), 7);
}

// The fixture mixes valid lines with three rejected ones: an indented "//" line, an unknown key
// and a line with an empty key. Each rejected line is echoed under the Russian header, in file
// order.
TEST_F(GlobalSettingsTest, CommentsOnlyInTheFirstColumnAndOtherLinesReported) {
  const std::string reported = readFixture("comments_and_unrecognized_lines.set");
  EXPECT_EQ(reported,
            "Следующая строка файла настроек не распознана :\n"
            "  // x = 1\n"
            "Следующая строка файла настроек не распознана :\n"
            "Foo = 1\n"
            "Следующая строка файла настроек не распознана :\n"
            "= 3\n");
  // The getters below must not complain on std::cerr; err is read at the end to confirm this.
  StreamCapture err(std::cerr);
  // No comment line reached CostRatio, and "CostRatio" alone (no "=") is ignored.
  EXPECT_DOUBLE_EQ(globalSettings.getRealSettingValue("CostRatio"), 1.0);
  EXPECT_EQ(globalSettings.getIntegerSettingValue("AutosavePeriod"), 2);
  EXPECT_EQ(globalSettings.getStringSettingValue("GenesToExclude"), "ген1 ген2");
  EXPECT_EQ(globalSettings.count(), 62);
  EXPECT_EQ(err.text(), "");
}

// A settings file saved on Windows, with a byte-order mark and CR LF line
// ends, sets what its LF twin sets.
TEST_F(GlobalSettingsTest, CrLfLineEndsAndAByteOrderMarkReadLikeTheLfFile) {
  // The defaults are reset on each pass, so the second fixture cannot pass on values left behind
  // by the first.
  for (const char* fixture : {"crlf_line_ends.set", "crlf_with_byte_order_mark.set"}) {
    setDefaultGlobalSettings();
    EXPECT_EQ(readFixture(fixture), "") << fixture;
    EXPECT_TRUE(globalSettings.getBooleanSettingValue("LogAllowed")) << fixture;
    EXPECT_EQ(globalSettings.getIntegerSettingValue("AutosavePeriod"), 7) << fixture;
    EXPECT_DOUBLE_EQ(globalSettings.getRealSettingValue("CostRatio"), 2.5) << fixture;
    EXPECT_EQ(globalSettings.getStringSettingValue("ResultFileName"), "r.ph") << fixture;
  }
}

// Before each case, LogAllowed is set to the opposite of the expected result, so the file must
// really change it. "on" gives false without being reported: it is read as a number, which is 0.
// When a key appears twice, the later line wins.
TEST_F(GlobalSettingsTest, BooleanWordsInTheFile) {
  struct Case {
    const char* text;
    bool logAllowed;
  };
  const Case cases[] = {{"LogAllowed=TRUE\n", true},
                        {"LogAllowed = 1\n", true},
                        {"LogAllowed = on\n", false},
                        {"LogAllowed = yes", true},
                        {"LogAllowed = true\nLogAllowed = no\n", false}};
  for (const Case& c : cases) {
    globalSettings.set(String(c.logAllowed ? "LogAllowed = false" : "LogAllowed = true"));
    EXPECT_EQ(readText(c.text), "") << c.text;
    EXPECT_EQ(logAllowed(), c.logAllowed) << c.text;
  }
}

// Empty, blank and whitespace-only input must print nothing and leave the printed table exactly as
// before.
TEST_F(GlobalSettingsTest, EmptyAndBlankInputsChangeNothing) {
  const std::string before = printed(globalSettings);
  const char* inputs[] = {"", "\n", "  \t \n\n", "\t"};
  for (const char* input : inputs) {
    EXPECT_EQ(readText(input), "") << "'" << input << "'";
    EXPECT_EQ(printed(globalSettings), before);
  }
}

// "costratio" does not match CostRatio, so the line is reported and CostRatio keeps its default of
// 1.0.
TEST_F(GlobalSettingsTest, KeysAreCaseSensitive) {
  EXPECT_EQ(readText("costratio = 5\n"),
            "Следующая строка файла настроек не распознана :\ncostratio = 5\n");
  EXPECT_DOUBLE_EQ(globalSettings.getRealSettingValue("CostRatio"), 1.0);
}

// A rejected line that lacked a line feed is echoed with one added, so each report ends on a line
// boundary.
TEST_F(GlobalSettingsTest, UnrecognizedLastLineIsEchoedWithTheAddedLineFeed) {
  EXPECT_EQ(readText("Foo = 1"), "Следующая строка файла настроек не распознана :\nFoo = 1\n");
}

// Runs the command-line reader on the arguments (a program name is put first).
struct CommandLineResult {
  // The parsed settings as printed by printOn, in the table's kind-then-name order.
  std::string settings;
  // Everything readCommandLineParameters wrote to std::cerr.
  std::string errors;
  Settings parsed;
};

// A program name is put first because index 0 of argv is never read as an option. std::cerr is
// captured because this overload reports bad arguments there.
CommandLineResult readCommandLine(const std::vector<const char*>& args) {
  std::vector<const char*> argv{"morvex"};
  argv.insert(argv.end(), args.begin(), args.end());
  CommandLineResult result;
  StreamCapture err(std::cerr);
  result.parsed = readCommandLineParameters(static_cast<unsigned>(argv.size()), argv.data());
  result.settings = printed(result.parsed);
  result.errors = err.text();
  return result;
}

// Some worked cases: "-t" alone and "-tabc" both give 0 without a message, while "-t" followed by
// "x" also reports "x". "-t99999999999" saturates to 2147483647. "/" introduces options just as
// "-" does, so "/home/a.gt" is read as the unknown option "h". Spaces around the value of "-G" are
// trimmed. Option letters are case-sensitive, so "-g" and "-h" are unknown.
TEST(CommandLineTest, OptionsBecomeTypedSettings) {
  struct Case {
    std::vector<const char*> args;
    const char* settings;
    const char* errors;
  };
  const Case cases[] = {
      {{}, "", ""},
      {{"-t5"}, "NumberOfRandomSpeciesTrees = 5\n", ""},
      {{"-t"}, "NumberOfRandomSpeciesTrees = 0\n", ""},
      {{"-t", "x"}, "NumberOfRandomSpeciesTrees = 0\n", "Что такое x?\n"},
      {{"-tabc"}, "NumberOfRandomSpeciesTrees = 0\n", ""},
      {{"-t99999999999"}, "NumberOfRandomSpeciesTrees = 2147483647\n", ""},
      {{"-j2"}, "NumberOfThreads = 2\n", ""},
      {{"/j0"}, "NumberOfThreads = 0\n", ""},
      {{"-x"}, "", "Неизвесный параметр -x\n"},
      {{"-g"}, "", "Неизвесный параметр -g\n"},
      {{"/GTrees02.gt"}, "GeneTreesFileName = Trees02.gt\n", ""},
      {{"/home/a.gt"}, "", "Неизвесный параметр /h\n"},
      {{"-G  a.gt "}, "GeneTreesFileName = a.gt\n", ""},
      {{"-"}, "", "Неизвесный параметр -\n"},
      {{""}, "", "Что такое ?\n"},
      {{"-h"}, "", "Неизвесный параметр -h\n"},
      {{"x.set", "-sx.set"}, "SettingsFileName = x.set\n", "Что такое x.set?\n"},
      {{"-Lrun.log", "-Rr.ph", "-SS.st", "-GG.gt", "-TT.tab", "-ss.set", "-t3"},
       "NumberOfRandomSpeciesTrees = 3\n"
       "GeneTreesFileName = G.gt\n"
       "GenesTableFileName = T.tab\n"
       "LogFileName = run.log\n"
       "ResultFileName = r.ph\n"
       "SettingsFileName = s.set\n"
       "SpeciesTreeFileName = S.st\n",
       ""},
  };
  // The label joins the arguments in brackets, so a failure shows exactly which argument list was
  // used.
  for (const Case& c : cases) {
    std::string label;
    for (const char* a : c.args) label += std::string("[") + a + "]";
    CommandLineResult r = readCommandLine(c.args);
    EXPECT_EQ(r.settings, c.settings) << label;
    EXPECT_EQ(r.errors, c.errors) << label;
  }
}

// Each parsed option carries its value as the setting's defaultValue, and its kind matches the
// global key it overrides.
TEST(CommandLineTest, KindsMatchTheGlobalSettingsTheyOverride) {
  CommandLineResult r = readCommandLine({"-t5", "-Lrun.log"});
  ASSERT_EQ(r.parsed.count(), 2);
  EXPECT_TRUE(r.parsed.setting(0)->isIntegerSetting());
  EXPECT_EQ(static_cast<IntegerSetting*>(r.parsed.setting(0))->defaultValue, 5);
  EXPECT_TRUE(r.parsed.setting(1)->isStringSetting());
  EXPECT_EQ(static_cast<StringSetting*>(r.parsed.setting(1))->defaultValue, "run.log");
}

// With a count of 1 only the program name is present, so "-Gname.gt" is never parsed.
TEST(CommandLineTest, TheProgramNameIsNeverAnOption) {
  const char* argv[] = {"-Gname.gt"};
  StreamCapture err(std::cerr);
  Settings parsed = readCommandLineParameters(1, argv);
  EXPECT_EQ(parsed.count(), 0);
  EXPECT_EQ(err.text(), "");
}

// The command line is read first and the file second, but merging the command line last lets it
// win. Within the command line the later "-G" replaces the earlier one. The merge returns 0 and
// keeps 62 keys, so it replaces values rather than adding keys.
TEST_F(GlobalSettingsTest, CommandLineOverridesTheFileWhenMergedAfterIt) {
  CommandLineResult r = readCommandLine({"-Gother.gt", "-t5", "-Gthird.gt"});
  EXPECT_EQ(readText("GeneTreesFileName = file.gt\nNumberOfRandomSpeciesTrees = 9\n"), "");
  EXPECT_EQ(globalSettings.set(r.parsed), 0);
  EXPECT_EQ(globalSettings.getStringSettingValue("GeneTreesFileName"), "third.gt");
  EXPECT_EQ(globalSettings.getIntegerSettingValue("NumberOfRandomSpeciesTrees"), 5);
  EXPECT_EQ(globalSettings.count(), 62);
}

}  // namespace
