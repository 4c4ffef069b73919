// The four setting kinds: text conversions, cross-kind values, identity.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <sstream>
#include <string>

#include "settings/BooleanSetting.h"
#include "settings/IntegerSetting.h"
#include "settings/RealSetting.h"
#include "settings/StringSetting.h"

namespace {

// Converts stringValue to std::string so it can be compared with literals.
std::string text(const Setting& s) {
  return s.stringValue().c_str();
}

// Values are rounded to eight significant digits, with no trailing zeros, and switch to exponent
// form when needed. For example, 123456789 becomes 1.2345679e+08 and 1/3 becomes 0.33333333.
TEST(RealSettingTest, RendersWithEightSignificantDigits) {
  struct Case {
    double value;
    const char* rendered;
  };
  const Case cases[] = {{0.1, "0.1"}, {1.0, "1"},
                        {-7.0, "-7"}, {1e-10, "1e-10"},
                        {0.0, "0"},   {123456789.0, "1.2345679e+08"},
                        {2.5, "2.5"}, {1.0 / 3, "0.33333333"}};
  for (const Case& c : cases) {
    RealSetting s("CostRatio", c.value);
    EXPECT_EQ(text(s), c.rendered) << c.value;
  }
}

// setValue on text always returns 0 and keeps the leading number: "1e3x" gives 1000, "2,5" stops
// at the comma and gives 2, and "abc" or "" gives 0. defaultValue is never touched.
TEST(RealSettingTest, ParsesTextLikeStrtod) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {{"0.25", 0.25}, {" -3.5", -3.5}, {"1e3x", 1000.0}, {"abc", 0.0},
                        {"", 0.0},      {"7", 7.0},      {"2,5", 2.0}};
  for (const Case& c : cases) {
    RealSetting s("CostRatio", 99.0);
    EXPECT_EQ(s.setValue(String(c.text)), 0) << c.text;
    EXPECT_DOUBLE_EQ(s.value, c.value) << c.text;
    EXPECT_DOUBLE_EQ(s.defaultValue, 99.0);
  }
}

// Parsing is decimal only, so "0x10" stops at the x and gives 0, and "010" gives 10, not 8.
// Out-of-range text is clamped to INT_MIN or INT_MAX.
TEST(IntegerSettingTest, ParsesTextLikeStrtolBase10) {
  struct Case {
    const char* text;
    int value;
  };
  const Case cases[] = {{"12abc", 12},
                        {"abc", 0},
                        {"0x10", 0},
                        {"3.9", 3},
                        {" 42", 42},
                        {"-17", -17},
                        {"", 0},
                        {"010", 10},
                        // Beyond 32 bits the value saturates rather than wrapping.
                        {"99999999999", INT_MAX},
                        {"-99999999999", INT_MIN}};
  for (const Case& c : cases) {
    IntegerSetting s("AutosavePeriod", 100);
    EXPECT_EQ(s.setValue(String(c.text)), 0) << c.text;
    EXPECT_EQ(s.value, c.value) << c.text;
    EXPECT_EQ(text(s), std::to_string(c.value));
  }
}

// Only the all-upper, capitalized and lower-case spellings of true, yes, false and no count as
// words. Any other text is read as a leading number, true when nonzero. So "7days" is true, " 1"
// is true, and "true " with its trailing space reads as 0, which is false.
TEST(BooleanSettingTest, ReadsYesNoWordsExactlyAndOtherwiseANumber) {
  struct Case {
    const char* text;
    bool value;
  };
  const Case cases[] = {{"TRUE", true},   {"True", true}, {"true", true},   {"YES", true},
                        {"Yes", true},    {"yes", true},  {"FALSE", false}, {"False", false},
                        {"false", false}, {"NO", false},  {"No", false},    {"no", false},
                        {"1", true},      {"2", true},    {"-1", true},     {"7days", true},
                        {"0", false},     {"", false},    {"y", false},     {"on", false},
                        {"tRUE", false},  {"yES", false}, {" 1", true},     {"true ", false}};
  for (const Case& c : cases) {
    // Start from the opposite value so that a conversion that does nothing shows.
    BooleanSetting s("LogAllowed", !c.value);
    EXPECT_EQ(s.setValue(String(c.text)), 0) << c.text;
    EXPECT_EQ(s.value, c.value) << "'" << c.text << "'";
    EXPECT_EQ(text(s), c.value ? "true" : "false");
  }
}

// Text is stored exactly as given, with its leading space and carriage return, and setting it
// leaves the default unchanged.
TEST(StringSettingTest, KeepsTextAsGiven) {
  StringSetting s("GenesToExclude", "");
  EXPECT_EQ(text(s), "");
  EXPECT_EQ(s.setValue(String(" a b\r")), 0);
  EXPECT_EQ(text(s), " a b\r");
  EXPECT_EQ(text(s), s.value.c_str());
  EXPECT_EQ(s.defaultValue, "");
}

// Every kind against every value overload: what is stored and what is returned.
TEST(SettingKindsTest, ConvertValuesOfOtherKinds) {
  struct Case {
    const char* what;
    std::unique_ptr<Setting> setting;
    // Captureless lambdas convert to this plain function pointer, so each case can hold its own
    // call.
    int (*apply)(Setting&);
    int status;
    const char* stored;
  };
  Case cases[] = {
      {"real from bool", std::make_unique<RealSetting>("R", 5.0),
       [](Setting& s) { return s.setValue(true); }, -1, "1"},
      {"real from int", std::make_unique<RealSetting>("R", 5.0),
       [](Setting& s) { return s.setValue(7); }, 0, "7"},
      {"real from double", std::make_unique<RealSetting>("R", 5.0),
       [](Setting& s) { return s.setValue(0.5); }, 0, "0.5"},
      {"integer from double", std::make_unique<IntegerSetting>("I", 5),
       [](Setting& s) { return s.setValue(3.9); }, -1, "3"},
      {"integer from negative double", std::make_unique<IntegerSetting>("I", 5),
       [](Setting& s) { return s.setValue(-3.9); }, -1, "-3"},
      {"integer from huge double", std::make_unique<IntegerSetting>("I", 5),
       [](Setting& s) { return s.setValue(1e20); }, -1, "2147483647"},
      {"integer from bool", std::make_unique<IntegerSetting>("I", 5),
       [](Setting& s) { return s.setValue(true); }, -1, "1"},
      {"integer from int", std::make_unique<IntegerSetting>("I", 5),
       [](Setting& s) { return s.setValue(-8); }, 0, "-8"},
      {"string from double", std::make_unique<StringSetting>("S", "x"),
       [](Setting& s) { return s.setValue(0.1); }, 0, "0.1"},
      {"string from bool", std::make_unique<StringSetting>("S", "x"),
       [](Setting& s) { return s.setValue(false); }, 0, "false"},
      {"string from int", std::make_unique<StringSetting>("S", "x"),
       [](Setting& s) { return s.setValue(-25); }, 0, "-25"},
      {"boolean from double", std::make_unique<BooleanSetting>("B", false),
       [](Setting& s) { return s.setValue(0.25); }, -1, "true"},
      {"boolean from zero double", std::make_unique<BooleanSetting>("B", true),
       [](Setting& s) { return s.setValue(0.0); }, -1, "false"},
      {"boolean from int", std::make_unique<BooleanSetting>("B", false),
       [](Setting& s) { return s.setValue(5); }, 0, "true"},
      {"boolean from bool", std::make_unique<BooleanSetting>("B", true),
       [](Setting& s) { return s.setValue(false); }, 0, "false"},
      {"literal text is text, not a bool", std::make_unique<BooleanSetting>("B", true),
       [](Setting& s) { return s.setValue("no"); }, 0, "false"},
  };
  // Each case checks both the returned status and the stored text, since a -1 status still changes
  // the value.
  for (Case& c : cases) {
    EXPECT_EQ(c.apply(*c.setting), c.status) << c.what;
    EXPECT_EQ(text(*c.setting), c.stored) << c.what;
  }
}

// restoreDefault returns 0 for each kind and puts back the value given at construction, undoing
// the changes made through text.
TEST(SettingKindsTest, RestoreDefaultBringsBackTheConstructionValue) {
  RealSetting r("R", 0.1);
  IntegerSetting i("I", 100);
  StringSetting s("S", "GTable");
  BooleanSetting b("B", true);
  r.setValue(String("3"));
  i.setValue(String("3"));
  s.setValue(String("3"));
  b.setValue(String("0"));
  Setting* all[] = {&r, &i, &s, &b};
  for (Setting* setting : all) EXPECT_EQ(setting->restoreDefault(), 0) << setting->nameOf();
  EXPECT_EQ(text(r), "0.1");
  EXPECT_EQ(text(i), "100");
  EXPECT_EQ(text(s), "GTable");
  EXPECT_EQ(text(b), "true");
}

// The kind codes run 11 to 14 in the same order the table sorts the kinds. Each kind query is true
// only for its own class, and every kind is sortable.
TEST(SettingKindsTest, ClassIdentityAndKindQueries) {
  RealSetting r("R", 0);
  IntegerSetting i("I", 0);
  StringSetting s("S", "");
  BooleanSetting b("B", false);
  EXPECT_EQ(r.isA(), 11);
  EXPECT_EQ(i.isA(), 12);
  EXPECT_EQ(s.isA(), 13);
  EXPECT_EQ(b.isA(), 14);
  EXPECT_STREQ(r.nameOf(), "RealSetting");
  EXPECT_STREQ(i.nameOf(), "IntegerSetting");
  EXPECT_STREQ(s.nameOf(), "StringSetting");
  EXPECT_STREQ(b.nameOf(), "BooleanSetting");
  const Setting* all[] = {&r, &i, &s, &b};
  for (const Setting* x : all) {
    EXPECT_EQ(x->isRealSetting(), x == &r) << x->nameOf();
    EXPECT_EQ(x->isIntegerSetting(), x == &i) << x->nameOf();
    EXPECT_EQ(x->isStringSetting(), x == &s) << x->nameOf();
    EXPECT_EQ(x->isBooleanSetting(), x == &b) << x->nameOf();
    EXPECT_TRUE(x->isSortable());
  }
}

// Streaming a setting prints "name=value" without the spaces used in the printed table.
TEST(SettingKindsTest, PrintsNameEqualsValueWithoutSpaces) {
  std::ostringstream os;
  os << RealSetting("CostRatio", 0.1) << "|" << BooleanSetting("LogAllowed", true) << "|"
     << StringSetting("GenesToExclude", "");
  EXPECT_EQ(os.str(), "CostRatio=0.1|LogAllowed=true|GenesToExclude=");
}

// Equality compares the kind, the case-sensitive name and the current value; the default is
// ignored, and a bare String never equals a setting.
TEST(SettingKindsTest, EqualityComparesKindNameAndCurrentValueOnly) {
  IntegerSetting a("AutosavePeriod", 100);
  IntegerSetting sameValueOtherDefault("AutosavePeriod", 7);
  sameValueOtherDefault.setValue(100);
  EXPECT_TRUE(a.isEqual(sameValueOtherDefault));
  EXPECT_FALSE(a.isEqual(IntegerSetting("AutosavePeriod", 101)));
  EXPECT_FALSE(a.isEqual(IntegerSetting("autosavePeriod", 100)));
  EXPECT_FALSE(a.isEqual(StringSetting("AutosavePeriod", "100")));
  EXPECT_FALSE(a.isEqual(RealSetting("AutosavePeriod", 100.0)));
  EXPECT_FALSE(a.isEqual(String("AutosavePeriod")));
  EXPECT_TRUE(StringSetting("S", "x").isEqual(StringSetting("S", "x")));
  EXPECT_FALSE(StringSetting("S", "x").isEqual(StringSetting("S", "y")));
  EXPECT_TRUE(BooleanSetting("B", true).isEqual(BooleanSetting("B", true)));
  EXPECT_FALSE(RealSetting("R", 0.1).isEqual(RealSetting("R", 0.2)));
}

// clone keeps the current value and the default apart. Cloning through a base reference still
// produces the derived kind.
TEST(SettingKindsTest, CloneCopiesNameDefaultAndValue) {
  RealSetting r("CostRatio", 1.0);
  r.setValue(2.5);
  std::unique_ptr<RealSetting> copy(r.clone());
  EXPECT_EQ(copy->name, "CostRatio");
  EXPECT_DOUBLE_EQ(copy->value, 2.5);
  EXPECT_DOUBLE_EQ(copy->defaultValue, 1.0);
  std::unique_ptr<Setting> viaBase(static_cast<const Setting&>(BooleanSetting("B", true)).clone());
  EXPECT_TRUE(viaBase->isBooleanSetting());
  EXPECT_EQ(text(*viaBase), "true");
}

// The kind is compared first, as real < integer < string < boolean, so the real "Zeta" sorts
// before the integer "Alpha". Within a kind, names are compared by character code: "CostRatio"
// comes before "CostRatio2", and "GeneTreesFileName" before "GenesTableFileName" because 'T' is
// below 's'.
TEST(SettingKindsTest, OrderIsByKindThenByName) {
  RealSetting real("Zeta", 0);
  IntegerSetting integer("Alpha", 0);
  StringSetting string("Alpha", "");
  BooleanSetting boolean("Alpha", false);
  EXPECT_TRUE(real.isLessThan(integer));
  EXPECT_TRUE(integer.isLessThan(string));
  EXPECT_TRUE(string.isLessThan(boolean));
  EXPECT_FALSE(boolean.isLessThan(real));
  EXPECT_TRUE(RealSetting("CostRatio", 0).isLessThan(RealSetting("CostRatio2", 0)));
  EXPECT_TRUE(
      StringSetting("GeneTreesFileName", "").isLessThan(StringSetting("GenesTableFileName", "")));
  EXPECT_FALSE(RealSetting("A", 1).isLessThan(RealSetting("A", 0)));
}

}  // namespace
