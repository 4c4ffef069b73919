// The Settings collection: lookup, typed getters, line and collection merges.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "settings/BooleanSetting.h"
#include "settings/IntegerSetting.h"
#include "settings/RealSetting.h"
#include "settings/Settings.h"
#include "settings/StringSetting.h"
#include "support/StreamCapture.h"

namespace {

// Runs the collection's printOn into a string, one "name = value" line per setting, so a test can
// check the order and every value in one comparison.
std::string printed(const Settings& s) {
  std::ostringstream os;
  s.printOn(os);
  return os.str();
}

// One setting of each kind, inserted out of order.
class SettingsTest : public ::testing::Test {
 protected:
  // The settings are added out of order. The collection keeps them grouped by kind (reals,
  // integers, strings, booleans) and sorted by name within each kind. So CostRatio2, added before
  // CostRatio, still comes after it, and GeneTreesFileName comes before GenesTableFileName because
  // 'T' sorts before 's'.
  void SetUp() override {
    settings.add(BooleanSetting("LogAllowed", false));
    settings.add(StringSetting("LogFileName", "Morvex.log"));
    settings.add(IntegerSetting("AutosavePeriod", 100));
    settings.add(RealSetting("CostRatio2", 0.1));
    settings.add(RealSetting("CostRatio", 1.0));
    settings.add(StringSetting("GenesTableFileName", "GTable"));
    settings.add(StringSetting("GeneTreesFileName", "GTrees.gt"));
  }
  // gtest builds a new fixture for each test, so every test starts from the seven settings above.
  Settings settings;
};

TEST_F(SettingsTest, KeepsRealsIntegersStringsBooleansEachByName) {
  EXPECT_EQ(printed(settings),
            "CostRatio = 1\n"
            "CostRatio2 = 0.1\n"
            "AutosavePeriod = 100\n"
            "GeneTreesFileName = GTrees.gt\n"
            "GenesTableFileName = GTable\n"
            "LogFileName = Morvex.log\n"
            "LogAllowed = false\n");
  // First and last follow the sorted order, not the order of insertion: CostRatio was the fifth
  // setting added.
  EXPECT_EQ(settings.firstElement()->name, "CostRatio");
  EXPECT_EQ(settings.lastElement()->name, "LogAllowed");
  EXPECT_EQ(settings.isA(), 10);
  EXPECT_STREQ(settings.nameOf(), "Settings");
}

// Lookup is case-sensitive. A miss returns count() (7 here), one past the last index, while find
// returns nullptr for the same miss.
TEST_F(SettingsTest, IndexOfFindsByExactNameOrReturnsCount) {
  EXPECT_EQ(settings.indexOf("CostRatio"), 0);
  EXPECT_EQ(settings.indexOf("LogAllowed"), 6);
  EXPECT_EQ(settings.indexOf("logallowed"), settings.count());
  EXPECT_EQ(settings.indexOf("NoSuchKey"), settings.count());
  EXPECT_EQ(settings.find("NoSuchKey"), nullptr);
  ASSERT_NE(settings.find("AutosavePeriod"), nullptr);
  EXPECT_TRUE(settings.find("AutosavePeriod")->isIntegerSetting());
}

TEST_F(SettingsTest, TypedGettersReturnValuesAndDefaults) {
  // Each line is converted by the kind of the setting it names, so "yes" becomes true for the
  // boolean key.
  settings.set(String("CostRatio = 2.5"));
  settings.set(String("AutosavePeriod = 7"));
  settings.set(String("LogFileName = run.log"));
  settings.set(String("LogAllowed = yes"));
  // The capture starts only after the sets, so it checks that the getters write nothing when the
  // key exists and has the requested kind. Default getters return the value given to add, not the
  // value set since.
  StreamCapture err(std::cerr);
  EXPECT_DOUBLE_EQ(settings.getRealSettingValue("CostRatio"), 2.5);
  EXPECT_DOUBLE_EQ(settings.getRealSettingDefaultValue("CostRatio"), 1.0);
  EXPECT_EQ(settings.getIntegerSettingValue("AutosavePeriod"), 7);
  EXPECT_EQ(settings.getIntegerSettingDefaultValue("AutosavePeriod"), 100);
  EXPECT_EQ(settings.getStringSettingValue("LogFileName"), "run.log");
  EXPECT_EQ(settings.getStringSettingDefaultValue("LogFileName"), "Morvex.log");
  EXPECT_TRUE(settings.getBooleanSettingValue("LogAllowed"));
  EXPECT_FALSE(settings.getBooleanSettingDefaultValue("LogAllowed"));
  EXPECT_EQ(err.text(), "");
}

// A missing key and a key of another kind are reported alike, with fallbacks.
TEST_F(SettingsTest, GettersReportMissingOrMistypedKeysAndFallBack) {
  // Every failed getter writes this fixed first line to std::cerr, then a line naming the
  // requested type (double, int, String or Boolean) and the key.
  const std::string head = "Ошибка: попытка извлечь несуществующий параметр\n";
  struct Case {
    const char* what;
    // A plain function pointer is enough because captureless lambdas convert to it.
    std::string (*get)(const Settings&);
    std::string result;
    std::string report;
  };
  // The fallbacks are 0 for the numeric getters and false for the Boolean ones, which
  // std::to_string prints as "0". The String getters return the text "false". A key of the wrong
  // kind is reported the same way as a missing key.
  const Case cases[] = {
      {"real of boolean key",
       [](const Settings& s) { return std::to_string(s.getRealSettingValue("LogAllowed")); },
       std::to_string(0.0), "  double LogAllowed\n"},
      {"int of boolean key",
       [](const Settings& s) { return std::to_string(s.getIntegerSettingValue("LogAllowed")); },
       "0", "  int LogAllowed\n"},
      {"String of missing key",
       [](const Settings& s) { return std::string(s.getStringSettingValue("Nope").c_str()); },
       "false", "  String Nope\n"},
      {"Boolean of integer key",
       [](const Settings& s) { return std::to_string(s.getBooleanSettingValue("AutosavePeriod")); },
       "0", "  Boolean AutosavePeriod\n"},
      {"default real of missing key",
       [](const Settings& s) { return std::to_string(s.getRealSettingDefaultValue("Nope")); },
       std::to_string(0.0), "  double Nope\n"},
      {"default int of real key",
       [](const Settings& s) {
         return std::to_string(s.getIntegerSettingDefaultValue("CostRatio"));
       },
       "0", "  int CostRatio\n"},
      {"default String of boolean key",
       [](const Settings& s) {
         return std::string(s.getStringSettingDefaultValue("LogAllowed").c_str());
       },
       "false", "  String LogAllowed\n"},
      {"default Boolean of string key",
       [](const Settings& s) {
         return std::to_string(s.getBooleanSettingDefaultValue("LogFileName"));
       },
       "0", "  Boolean LogFileName\n"},
  };
  for (const Case& c : cases) {
    // A new capture for each case means every report is compared on its own.
    StreamCapture err(std::cerr);
    EXPECT_EQ(c.get(settings), c.result) << c.what;
    EXPECT_EQ(err.text(), head + c.report) << c.what;
  }
}

// parseSetting always builds a StringSetting whose value and default both hold the text after the
// first '=', or returns nullptr when the name is empty after trimming.
TEST(SettingsParseTest, SplitsAtTheFirstEqualsSignAndTrims) {
  struct Case {
    const char* line;
    const char* name;  // null: no setting
    const char* value;
  };
  // In these cases the split happens at the first '=', so values may contain '='. Spaces, tabs and
  // the final newline are trimmed, but a '\r' before it stays. Text after an inner newline is
  // dropped. A line without '=' is all name with an empty value. Spaces inside a name are kept.
  const Case cases[] = {
      {"LogFileName = a=b.log", "LogFileName", "a=b.log"},
      {" \tKey\t=\t v \n", "Key", "v"},
      {"Key", "Key", ""},
      {"Key=", "Key", ""},
      {"Key = v\r\n", "Key", "v\r"},
      {"Key = v\nrest", "Key", "v"},
      {"= 5", nullptr, nullptr},
      {"   = 5", nullptr, nullptr},
      {"", nullptr, nullptr},
      {"two words = x", "two words", "x"},
  };
  for (const Case& c : cases) {
    // The caller owns the returned setting, so unique_ptr frees it.
    std::unique_ptr<Setting> s(Settings::parseSetting(c.line));
    if (c.name == nullptr) {
      EXPECT_EQ(s, nullptr) << c.line;
      continue;
    }
    ASSERT_NE(s, nullptr) << c.line;
    EXPECT_TRUE(s->isStringSetting());
    EXPECT_EQ(s->name, c.name) << c.line;
    EXPECT_EQ(s->stringValue(), c.value) << c.line;
    EXPECT_EQ(static_cast<StringSetting&>(*s).defaultValue, c.value) << c.line;
  }
}

// Text is read by the receiving kind: "12abc\n" gives 12 from its leading digits, "TRUE" counts as
// true whatever its case, and an empty value gives a real 0.0.
TEST_F(SettingsTest, SetLineConvertsTextByTheTargetKind) {
  EXPECT_EQ(settings.set(String("LogFileName = a=b.log")), 0);
  EXPECT_EQ(settings.getStringSettingValue("LogFileName"), "a=b.log");
  EXPECT_EQ(settings.set(String("AutosavePeriod = 12abc\n")), 0);
  EXPECT_EQ(settings.getIntegerSettingValue("AutosavePeriod"), 12);
  EXPECT_EQ(settings.set(String("LogAllowed=TRUE")), 0);
  EXPECT_TRUE(settings.getBooleanSettingValue("LogAllowed"));
  // No "=": the whole line is the name and the value is empty.
  EXPECT_EQ(settings.set(String("CostRatio")), 0);
  EXPECT_DOUBLE_EQ(settings.getRealSettingValue("CostRatio"), 0.0);
}

// Empty or blank names, unknown keys and keys that differ only in case ("costratio") all return
// -1. They print nothing to std::cout or std::cerr and change no setting.
TEST_F(SettingsTest, SetLineRefusesEmptyNamesAndUnknownKeysWithoutChanges) {
  const std::string before = printed(settings);
  StreamCapture out(std::cout);
  StreamCapture err(std::cerr);
  const char* lines[] = {"= 5", "NoSuchKey = 1", "costratio = 3", "", "   "};
  for (const char* line : lines) EXPECT_EQ(settings.set(String(line)), -1) << line;
  EXPECT_EQ(printed(settings), before);
  EXPECT_EQ(out.text() + err.text(), "");
}

// Each set overwrites the value, so the last line for a key decides it.
TEST_F(SettingsTest, LaterLinesForTheSameKeyWin) {
  settings.set(String("AutosavePeriod = 1"));
  settings.set(String("AutosavePeriod = 2"));
  EXPECT_EQ(settings.getIntegerSettingValue("AutosavePeriod"), 2);
}

// Merging converts each incoming value by the kind of the receiving setting. The integer 25
// becomes the string "25", and the real 0.5 reads as false. Keys not yet present are inserted with
// their own kind in sorted place: Aardvark (integer) goes before AutosavePeriod, and Extra
// (boolean) goes before LogAllowed. That makes nine settings.
TEST_F(SettingsTest, MergeConvertsByTheReceivingKindAndInsertsNewKeys) {
  Settings other;
  other.add(IntegerSetting("AutosavePeriod", 25));
  other.add(IntegerSetting("LogFileName", 25));  // held here as a string
  other.add(RealSetting("LogAllowed", 0.5));     // "0.5" reads as false (strtol)
  other.add(BooleanSetting("Extra", true));      // unknown here: inserted
  other.add(IntegerSetting("Aardvark", 3));      // sorts before AutosavePeriod
  // LogAllowed is set to true first, so the false checked afterwards can only come from the merge.
  settings.set(String("LogAllowed = true"));
  EXPECT_EQ(settings.set(other), 0);
  EXPECT_EQ(settings.getIntegerSettingValue("AutosavePeriod"), 25);
  EXPECT_EQ(settings.getStringSettingValue("LogFileName"), "25");
  EXPECT_FALSE(settings.getBooleanSettingValue("LogAllowed"));
  EXPECT_EQ(printed(settings),
            "CostRatio = 1\n"
            "CostRatio2 = 0.1\n"
            "Aardvark = 3\n"
            "AutosavePeriod = 25\n"
            "GeneTreesFileName = GTrees.gt\n"
            "GenesTableFileName = GTable\n"
            "LogFileName = 25\n"
            "Extra = true\n"
            "LogAllowed = false\n");
}

// The source collection may hold one key twice. Its entries are applied in order, so the second
// value wins, and no entry is inserted, so the count stays at 7.
TEST_F(SettingsTest, MergeAppliesRepeatedKeysInOrderSoTheLastWins) {
  Settings other;
  other.add(StringSetting("GeneTreesFileName", "first.gt"));
  other.add(StringSetting("GeneTreesFileName", "second.gt"));
  EXPECT_EQ(settings.set(other), 0);
  EXPECT_EQ(settings.getStringSettingValue("GeneTreesFileName"), "second.gt");
  EXPECT_EQ(settings.count(), 7);
}

// restoreDefaults puts back the value each setting was added with, for every kind.
TEST_F(SettingsTest, RestoreDefaultsUndoesEveryChange) {
  const std::string before = printed(settings);
  settings.set(String("CostRatio = 3"));
  settings.set(String("AutosavePeriod = 3"));
  settings.set(String("LogFileName = x"));
  settings.set(String("LogAllowed = 1"));
  EXPECT_NE(printed(settings), before);
  settings.restoreDefaults();
  EXPECT_EQ(printed(settings), before);
}

// The clone (owned by the caller) and the assigned copy each hold their own settings, so changing
// one leaves the original and the other copy alone.
TEST_F(SettingsTest, CopiesAreDeep) {
  std::unique_ptr<Settings> copy(settings.clone());
  Settings assigned;
  assigned = settings;
  copy->set(String("LogFileName = copy.log"));
  assigned.set(String("LogFileName = assigned.log"));
  EXPECT_EQ(settings.getStringSettingValue("LogFileName"), "Morvex.log");
  EXPECT_EQ(copy->getStringSettingValue("LogFileName"), "copy.log");
  EXPECT_EQ(assigned.getStringSettingValue("LogFileName"), "assigned.log");
  EXPECT_EQ(copy->count(), settings.count());
}

// An empty collection has no first or last element, so both return nullptr. Its indexOf miss
// returns count(), which is 0.
TEST(SettingsEmptyTest, HasNoFirstOrLastElement) {
  Settings empty;
  EXPECT_EQ(empty.firstElement(), nullptr);
  EXPECT_EQ(empty.lastElement(), nullptr);
  EXPECT_EQ(empty.indexOf("X"), 0);
  EXPECT_EQ(printed(empty), "");
}

}  // namespace
