// What a settings-file message adds under its first line: where, the line
// with a caret, and what to do.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "foundation/Texts.h"
#include "settings/GlobalSettings.h"
#include "settings/settingLineErrors.h"
#include "support/DefaultSettingsTest.h"
#include "support/StreamCapture.h"

namespace {

// The base resets globalSettings to its defaults before and after each test, so every known key is
// present for matching.
class SettingLineErrorsTest : public DefaultSettingsTest {};

TEST_F(SettingLineErrorsTest, TyposAreMatchedToTheNearestKey) {
  struct Case {
    const char* typed;
    const char* nearest;
  } const cases[] = {
      {"costratio", "CostRatio"},
      {"CostRation", "CostRatio"},
      {"LogAlowed", "LogAllowed"},
      {"NumberOfRandomSpeciesTree", "NumberOfRandomSpeciesTrees"},
      {"Foo", ""},
      {"Colour", ""},
  };
  // nearestKey returns a known key that differs from the typed one by letter case or a letter or
  // so, and the empty string when none is close, as for "Foo" or "Colour".
  for (const Case& c : cases) EXPECT_EQ(nearestKey(c.typed, globalSettings), c.nearest) << c.typed;
}

TEST_F(SettingLineErrorsTest, UnknownKeysAreShownWithTheirPlaceAndAFix) {
  struct Case {
    const char* raw;
    const char* explanation;
  } const cases[] = {
      {"  costratio = 5\n",
       "  s.set, строка 4, позиция 3:\n"
       "      costratio = 5\n"
       "      ^\n"
       "  Параметра costratio нет (регистр букв важен); возможно, имелся в виду CostRatio.\n"},
      {"Foo = 1\n",
       "  s.set, строка 4, позиция 1:\n"
       "    Foo = 1\n"
       "    ^\n"
       "  Параметра Foo нет (регистр букв важен). Исправьте имя или сделайте строку "
       "комментарием, начав её с \";\"; все параметры перечислены в файле, который программа "
       "пишет, когда файла настроек нет.\n"},
      {" = 1\n",
       "  s.set, строка 4, позиция 2:\n"
       "     = 1\n"
       "     ^\n"
       "  Перед знаком \"=\" нет имени параметра: допишите его или сделайте строку "
       "комментарием, начав её с \";\".\n"},
  };
  // The column is the 1-based position of the first non-blank character. The raw line, without its
  // newline, is indented four spaces, and the caret sits below that column: "  costratio" gives
  // column 3 and six spaces before the caret. The last sentence suggests the nearest key, gives
  // general advice, or asks for the missing name.
  for (const Case& c : cases)
    EXPECT_EQ(unknownSettingExplanation("s.set", 4, c.raw, globalSettings), c.explanation);
}

TEST_F(SettingLineErrorsTest, ABadValueIsPointedAtInTheFileProblem) {
  std::istringstream in("CostRatio = 1\n\nLogAllowed =  maybe\n");
  std::vector<std::string> problems;
  readGlobalSettings(in, "m.set", &problems);
  ASSERT_EQ(problems.size(), 1u);
  const std::string& problem = problems[0];
  const std::string tail =
      "\n  m.set, строка 3, позиция 15:\n"
      "    LogAllowed =  maybe\n"
      "                  ^";
  ASSERT_GE(problem.size(), tail.size());
  EXPECT_EQ(problem.substr(problem.size() - tail.size()), tail) << problem;
  EXPECT_EQ(problem.rfind("Ошибка: файл настроек \"m.set\", строка 3: значение LogAllowed", 0), 0u);
}

// The problems vector collects value errors, but explanations of unknown keys still go to
// std::cout, in the language currently set. Russian is restored before the check so that a failed
// expectation leaves no English behind.
TEST_F(SettingLineErrorsTest, UnknownLinesOfAFileWithProblemsListAreExplainedInEnglish) {
  setLanguage(Language::English);
  std::istringstream in("LogAlowed = true\n");
  std::vector<std::string> problems;
  StreamCapture out(std::cout);
  readGlobalSettings(in, "e.set", &problems);
  setLanguage(Language::Russian);
  EXPECT_NE(out.text().find("  e.set, line 1, column 1:\n"
                            "    LogAlowed = true\n"
                            "    ^\n"
                            "  There is no setting LogAlowed (letter case matters); perhaps "
                            "LogAllowed was meant.\n"),
            std::string::npos)
      << out.text();
}

}  // namespace
