/*
 * Serves the user-visible texts: each language's catalogue is turned once into an id-indexed
 * table, `text` looks an id up in the table of the current or given language, and the helpers
 * convert KOI8-R bytes to UTF-8 and fill {n} placeholders. The language is a relaxed atomic meant
 * to be set before threads read it.
 */
#include "foundation/Texts.h"

#include <array>
#include <atomic>

// The catalogue builders are declared here so buildIndex and catalogue can call them.
Catalogue russianCatalogue();
Catalogue englishCatalogue();

namespace {

std::atomic<Language> g_language{Language::Russian};

using Index = std::array<const char*, static_cast<size_t>(TextId::Count)>;

// The entries are listed in whatever order reads best; the index puts them in
// id order once. A hole (an id without text) is a programming error that the
// catalogue test reports; at run time it reads as an empty text.
Index buildIndex(const Catalogue& from) {
  Index index;
  // Every slot starts as the empty text, so an id no entry names reads as empty, and a later entry
  // for the same id overwrites an earlier one.
  index.fill("");
  for (int i = 0; i < from.size; ++i) {
    const auto slot = static_cast<size_t>(from.entries[i].id);
    // Ids at or past Count are skipped instead of writing outside the array.
    if (slot < index.size())
      index[slot] = from.entries[i].text;
  }
  return index;
}

const Index& indexOf(Language language) {
  // Function-local statics are built on first use, and C++ makes that initialisation thread-safe;
  // any language other than English gets the Russian table.
  static const Index russian = buildIndex(russianCatalogue());
  static const Index english = buildIndex(englishCatalogue());
  return language == Language::English ? english : russian;
}

}  // namespace

void setLanguage(Language language) {
  g_language.store(language, std::memory_order_relaxed);
}

Language currentLanguage() {
  return g_language.load(std::memory_order_relaxed);
}

const char* text(TextId id, Language language) {
  const auto slot = static_cast<size_t>(id);
  const Index& index = indexOf(language);
  return slot < index.size() ? index[slot] : "";
}

const char* text(TextId id) {
  return text(id, currentLanguage());
}

Catalogue catalogue(Language language) {
  return language == Language::English ? englishCatalogue() : russianCatalogue();
}

std::string koi8ToUtf8(const std::string& koi8) {
  // Code points of the bytes 0x80..0xFF in KOI8-R.
  static const uint16_t kUpperHalf[128] = {
      0x2500, 0x2502, 0x250C, 0x2510, 0x2514, 0x2518, 0x251C, 0x2524, 0x252C, 0x2534, 0x253C,
      0x2580, 0x2584, 0x2588, 0x258C, 0x2590, 0x2591, 0x2592, 0x2593, 0x2320, 0x25A0, 0x2219,
      0x221A, 0x2248, 0x2264, 0x2265, 0x00A0, 0x2321, 0x00B0, 0x00B2, 0x00B7, 0x00F7, 0x2550,
      0x2551, 0x2552, 0x0451, 0x2553, 0x2554, 0x2555, 0x2556, 0x2557, 0x2558, 0x2559, 0x255A,
      0x255B, 0x255C, 0x255D, 0x255E, 0x255F, 0x2560, 0x2561, 0x0401, 0x2562, 0x2563, 0x2564,
      0x2565, 0x2566, 0x2567, 0x2568, 0x2569, 0x256A, 0x256B, 0x256C, 0x00A9, 0x044E, 0x0430,
      0x0431, 0x0446, 0x0434, 0x0435, 0x0444, 0x0433, 0x0445, 0x0438, 0x0439, 0x043A, 0x043B,
      0x043C, 0x043D, 0x043E, 0x043F, 0x044F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0436, 0x0432,
      0x044C, 0x044B, 0x0437, 0x0448, 0x044D, 0x0449, 0x0447, 0x044A, 0x042E, 0x0410, 0x0411,
      0x0426, 0x0414, 0x0415, 0x0424, 0x0413, 0x0425, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C,
      0x041D, 0x041E, 0x041F, 0x042F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0416, 0x0412, 0x042C,
      0x042B, 0x0417, 0x0428, 0x042D, 0x0429, 0x0427, 0x042A,
  };
  std::string out;
  out.reserve(koi8.size() * 2);
  for (const char c : koi8) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
      continue;
    }
    const unsigned code = kUpperHalf[byte - 0x80];
    // Code points below 0x800 need two UTF-8 bytes and every table value fits in three: 0x3FF
    // gives 0xCF 0xBF, 0x2ABC gives 0xE2 0xAA 0xBC.
    if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
    } else {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

std::string substitute(const char* pattern, const std::string* values, int count) {
  std::string out;
  for (const char* p = pattern; *p != '\0'; ++p) {
    // Short-circuiting stops before p[2] when p[1] is the terminator; a digit above count, or {0},
    // is copied as plain text.
    if (p[0] == '{' && p[1] >= '1' && p[1] <= '9' && p[2] == '}') {
      const int number = p[1] - '0';
      if (number <= count) {
        out += values[number - 1];
        // Skipping two bytes plus the loop's increment passes the whole placeholder: with values a
        // and b, "{2} of {1}" gives "b of a".
        p += 2;
        continue;
      }
    }
    out += *p;
  }
  return out;
}
