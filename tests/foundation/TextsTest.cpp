/*
 * Checks the message catalogue and the text helpers built on it. Every TextId below Count must
 * have exactly one Russian and one English entry, with the same multiset of {n} placeholders in
 * both. English entries must be 7-bit bytes, and setLanguage must switch what text() returns.
 * substitute() fills {1} to {9} from an array of values, asText formats numbers, and koi8ToUtf8
 * converts single-byte text to UTF-8.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "foundation/Texts.h"

namespace {

// The placeholders a text uses, e.g. {"{1}", "{2}"}.
std::multiset<std::string> placeholders(const std::string& text) {
  std::multiset<std::string> found;
  // The bound i + 2 < size keeps all three reads inside the text and cannot underflow for texts
  // shorter than three bytes.
  for (size_t i = 0; i + 2 < text.size(); ++i) {
    if (text[i] == '{' && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}') {
      // A multiset keeps repeats, so "{2}, {1}, {2}" yields {2} twice, and a text that drops one
      // use of a placeholder still differs.
      found.insert(text.substr(i, 3));
    }
  }
  return found;
}

std::map<int, std::string> byId(Language language, std::vector<int>& repeated) {
  std::map<int, std::string> texts;
  const Catalogue entries = catalogue(language);
  for (int i = 0; i < entries.size; ++i) {
    const int id = static_cast<int>(entries.entries[i].id);
    // emplace keeps the first text for an id and reports any later entry with that id as a repeat.
    if (!texts.emplace(id, entries.entries[i].text).second)
      repeated.push_back(id);
  }
  return texts;
}

TEST(CatalogueTest, EveryIdHasOneTextInEachLanguageWithTheSamePlaceholders) {
  std::vector<int> repeatedRu, repeatedEn;
  const auto russian = byId(Language::Russian, repeatedRu);
  const auto english = byId(Language::English, repeatedEn);
  // gtest builds the message only when the check fails, so element 0 is read only when the vector
  // has one.
  EXPECT_TRUE(repeatedRu.empty()) << "first id listed twice in Russian: " << repeatedRu[0];
  EXPECT_TRUE(repeatedEn.empty()) << "first id listed twice in English: " << repeatedEn[0];
  for (int id = 0; id < static_cast<int>(TextId::Count); ++id) {
    const auto ru = russian.find(id);
    const auto en = english.find(id);
    // ASSERT ends the test at the first missing id, since find's end iterator must not be
    // dereferenced.
    ASSERT_NE(ru, russian.end()) << "id " << id << " has no Russian text";
    ASSERT_NE(en, english.end()) << "id " << id << " has no English text";
    EXPECT_EQ(placeholders(ru->second), placeholders(en->second))
        << "id " << id << ": \"" << en->second << "\"";
  }
}

TEST(CatalogueTest, EnglishTextsAreAscii) {
  const Catalogue entries = catalogue(Language::English);
  for (int i = 0; i < entries.size; ++i) {
    for (const char* p = entries.entries[i].text; *p != '\0'; ++p) {
      EXPECT_LT(static_cast<unsigned char>(*p), 0x80) << entries.entries[i].text;
    }
  }
}

TEST(CatalogueTest, LanguageChoosesTheText) {
  setLanguage(Language::English);
  EXPECT_STREQ(text(TextId::ReadingData), "Reading data... ");
  setLanguage(Language::Russian);
  EXPECT_STREQ(text(TextId::ReadingData), "\xfe\xd4\xc5\xce\xc9\xc5 \xc4\xc1\xce\xce\xd9\xc8... ");
}

TEST(SubstituteTest, PlaceholdersAreReplacedInAnyOrder) {
  const std::string values[] = {"a", "bb"};
  struct Case {
    const char* pattern;
    const char* expected;
  } const cases[] = {
      {"{1} and {2}", "a and bb"}, {"{2}, {1}, {2}", "bb, a, bb"}, {"none", "none"},
      {"{3} stays", "{3} stays"},  {"{x} {1", "{x} {1"},           {"", ""},
  };
  // Only {1} and {2} have values here, so {3} and malformed braces must pass through unchanged.
  for (const Case& c : cases) EXPECT_EQ(substitute(c.pattern, values, 2), c.expected) << c.pattern;
}

TEST(SubstituteTest, NumbersReadAsTheStreamWritesThem) {
  // asText writes with a stream's default six significant digits, so 113.26666 becomes 113.267.
  const std::string values[] = {asText(113.26666), asText(42), asText(1e-7)};
  EXPECT_EQ(substitute("{1}/{2}/{3}", values, 3), "113.267/42/1e-07");
}

TEST(Koi8ToUtf8Test, EveryByteConvertsAsIconvDoes) {
  // The Russian word for "data", the box-drawing byte 0x80, the pound-sign
  // neighbour 0x9C and the last byte 0xFF (hard sign, capital).
  struct Case {
    const char* koi8;
    const char* utf8;
  } const cases[] = {
      {"\xc4\xc1\xce\xce\xd9\xc5", "\xd0\xb4\xd0\xb0\xd0\xbd\xd0\xbd\xd1\x8b\xd0\xb5"},
      {"\x80", "\xe2\x94\x80"},
      {"\x9c", "\xc2\xb0"},
      {"\xff", "\xd0\xaa"},
      {"plain ASCII 1.5", "plain ASCII 1.5"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(koi8ToUtf8(c.koi8), c.utf8) << c.koi8;
}

}  // namespace
