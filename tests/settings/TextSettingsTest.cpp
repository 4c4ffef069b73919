#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "foundation/ConsoleEncoding.h"
#include "settings/GlobalSettings.h"
#include "settings/RunLog.h"
#include "settings/TextSettings.h"
#include "support/ScratchDir.h"

namespace {

TEST(TextSettingsTest, NamesAreReadWhateverTheirCase) {
  struct Case {
    const char* text;
    bool language;  // names a language
    bool encoding;  // names an encoding
  } const cases[] = {
      {"ru", true, false},       {"EN", true, false},     {" en ", true, false},
      {"russian", false, false}, {"KOI8-R", false, true}, {"koi8r", false, true},
      {"UTF-8", false, true},    {"utf_8", false, true},  {"UTF-16", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    Language language = Language::Russian;
    TextEncoding encoding = TextEncoding::Koi8r;
    EXPECT_EQ(parseLanguage(c.text, language), c.language) << c.text;
    EXPECT_EQ(parseTextEncoding(c.text, encoding), c.encoding) << c.text;
  }
  Language language = Language::Russian;
  ASSERT_TRUE(parseLanguage("en", language));
  EXPECT_EQ(language, Language::English);
  TextEncoding encoding = TextEncoding::Koi8r;
  ASSERT_TRUE(parseTextEncoding("utf8", encoding));
  EXPECT_EQ(encoding, TextEncoding::Utf8);
}

TEST(TextSettingsTest, DefaultsAreRussianInKoi8r) {
  setDefaultGlobalSettings();
  EXPECT_EQ(languageOf(globalSettings), Language::Russian);
  EXPECT_EQ(textEncodingOf(globalSettings), TextEncoding::Koi8r);
  globalSettings.flush();
}

// Under UTF-8 the Russian texts of the log reach the file as UTF-8, and the
// language is the one set; KOI8-R again leaves the bytes alone.
TEST(TextSettingsTest, AppliedSettingsChooseTheLanguageAndTheLogEncoding) {
  ScratchDir dir;
  setDefaultGlobalSettings();
  ASSERT_EQ(globalSettings.set(String("Language = en")), 0);
  ASSERT_EQ(globalSettings.set(String("TextEncoding = UTF-8")), 0);
  std::streambuf* const console = std::cout.rdbuf();
  std::streambuf* const errors = std::cerr.rdbuf();
  applyTextSettings(globalSettings);
  EXPECT_EQ(currentLanguage(), Language::English);
  tlog.open(dir.file("run.log"));
  tlog << "\xef\xcb" << std::flush;  // "Ok" in Russian, KOI8-R
  ASSERT_EQ(globalSettings.set(String("TextEncoding = KOI8-R")), 0);
  ASSERT_EQ(globalSettings.set(String("Language = ru")), 0);
  applyTextSettings(globalSettings);
  tlog << "\xef\xcb" << std::flush;
  tlog.close();
  EXPECT_EQ(currentLanguage(), Language::Russian);
  EXPECT_EQ(readWholeFile(dir.file("run.log")), "\xd0\x9e\xd0\xba\xef\xcb");
  // The console of a test is no UTF-8 terminal: it is as it was.
  applyConsoleEncoding(TextEncoding::Koi8r, [](int) { return false; });
  EXPECT_EQ(std::cout.rdbuf(), console);
  EXPECT_EQ(std::cerr.rdbuf(), errors);
  globalSettings.flush();
}

}  // namespace
