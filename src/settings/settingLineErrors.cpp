/*
 * Builds the explanation that follows a settings-file message. placeAndQuote writes the place, the
 * cleaned line and a caret under a column counted from 1. The two explanation builders choose that
 * column: the start of the key or the start of the value. For an unknown key, nearestKey compares
 * it, ignoring case, against every known name by edit distance and offers the closest name when
 * few enough letters differ.
 */
#include "settings/settingLineErrors.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "foundation/Texts.h"
#include "settings/Settings.h"

namespace {

std::string lower(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Letters to insert, delete or replace to turn one word into the other.
size_t editDistance(const std::string& a, const std::string& b) {
  // Only one row of the edit-distance table is kept; diagonal holds the previous row's cell to the
  // left before it is overwritten. Example: "radus" to "radius" is 1.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The line without its line end; control bytes as blanks so the caret stays in place.
std::string shown(const std::string& raw) {
  std::string line = raw;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  for (char& c : line) {
    const auto byte = static_cast<unsigned char>(c);
    // Each control byte, tab included, becomes one blank, so the caret column still counts bytes
    // of the raw line.
    if (byte < 0x20 || byte == 0x7F)
      c = ' ';
  }
  return line;
}

std::string placeAndQuote(const String& fileName, int lineNumber, size_t column,
                          const std::string& raw) {
  // column - 1 blanks put the caret under the column-th character.
  return textf(TextId::SettingsFilePlace, fileName, lineNumber, column) + "\n    " + shown(raw) +
         "\n    " + std::string(column - 1, ' ') + "^\n";
}

}  // namespace

std::string nearestKey(const std::string& name, const Settings& known) {
  const std::string wanted = lower(name);
  std::string best;
  size_t bestDistance = 0;
  // Example: "SprRadus" has 8 letters, which allows max(1, 8/3) = 2 edits; "SprRadius" is 1 edit
  // away and is offered.
  for (int i = 0; i < known.count(); ++i) {
    const Setting* setting = known.setting(i);
    if (setting == nullptr)
      continue;
    const std::string key = setting->name.c_str();
    const size_t distance = editDistance(wanted, lower(key));
    // The strict < keeps the first of several equally near keys.
    if (best.empty() || distance < bestDistance) {
      best = key;
      bestDistance = distance;
    }
  }
  // A third of the letters wrong is no longer a typo.
  return !best.empty() && bestDistance <= std::max<size_t>(1, wanted.size() / 3) ? best
                                                                                 : std::string();
}

std::string unknownSettingExplanation(const String& fileName, int lineNumber,
                                      const std::string& raw, const Settings& known) {
  const size_t keyStart = raw.find_first_not_of(" \t");
  const size_t equals = raw.find('=');
  std::string key = raw.substr(keyStart, equals - keyStart);
  while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
  // Columns count from 1, so a key at byte 0 sits in column 1.
  const size_t column = keyStart + 1;
  if (key.empty())
    return placeAndQuote(fileName, lineNumber, column, raw) + text(TextId::SettingsFileNoKey) +
           "\n";
  const std::string nearest = nearestKey(key, known);
  const std::string advice = nearest.empty()
                                 ? textf(TextId::SettingsFileUnknownKey, key)
                                 : textf(TextId::SettingsFileUnknownKeyNear, key, nearest);
  return placeAndQuote(fileName, lineNumber, column, raw) + advice + "\n";
}

std::string badValueExplanation(const String& fileName, int lineNumber, const std::string& raw) {
  const size_t equals = raw.find('=');
  const size_t value = raw.find_first_not_of(" \t", equals + 1);
  // Example: in "Threads = 4\n" the '=' is at byte 8 and the '4' at byte 10, so the caret goes in
  // column 11. With nothing after the '=', the caret goes just after it.
  const size_t column = (value == std::string::npos || raw[value] == '\n' ? equals + 1 : value) + 1;
  return placeAndQuote(fileName, lineNumber, column, raw);
}
