#include "settings/TextSettings.h"

#include <cctype>
#include <string>

#include "foundation/ConsoleEncoding.h"
#include "foundation/Utf8Streambuf.h"
#include "settings/RunLog.h"
#include "settings/Settings.h"

namespace {

// Upper case without hyphens and underscores: "utf8", "UTF-8" and "Utf_8" are one name.
std::string folded(const String& text) {
  std::string name;
  for (const char* p = text.c_str(); *p != '\0'; ++p) {
    if (*p != '-' && *p != '_')
      name += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  }
  return name;
}

// The log gets a converter under UTF-8. The one in use is kept to the end:
// the log of the main thread is written until the program ends.
void applyLogEncoding(TextEncoding encoding) {
  static Utf8Streambuf* converter = nullptr;
  std::ostream& log = tlog;
  const bool converting = converter != nullptr && log.rdbuf() == converter;
  const bool wanted = encoding == TextEncoding::Utf8;
  if (wanted == converting)
    return;
  if (!wanted) {
    log.rdbuf(converter->target());
    return;
  }
  // The file buffer of the log stream, whether or not it is open yet.
  std::streambuf* file = tlog.rdbuf();
  if (converter == nullptr || converter->target() != file) {
    delete converter;  // out of use: the log does not lead into it
    converter = new Utf8Streambuf(file);
  }
  log.rdbuf(converter);
}

}  // namespace

bool parseLanguage(const String& text, Language& language) {
  const std::string name = folded(text.trim());
  if (name == "RU")
    language = Language::Russian;
  else if (name == "EN")
    language = Language::English;
  else
    return false;
  return true;
}

bool parseTextEncoding(const String& text, TextEncoding& encoding) {
  const std::string name = folded(text.trim());
  if (name == "KOI8R")
    encoding = TextEncoding::Koi8r;
  else if (name == "UTF8")
    encoding = TextEncoding::Utf8;
  else
    return false;
  return true;
}

Language languageOf(const Settings& settings) {
  Language language = Language::Russian;
  parseLanguage(settings.getStringSettingValue("Language"), language);
  return language;
}

TextEncoding textEncodingOf(const Settings& settings) {
  TextEncoding encoding = TextEncoding::Koi8r;
  parseTextEncoding(settings.getStringSettingValue("TextEncoding"), encoding);
  return encoding;
}

void applyTextSettings(const Settings& settings) {
  setLanguage(languageOf(settings));
  const TextEncoding encoding = textEncodingOf(settings);
  applyConsoleEncoding(encoding);
  applyLogEncoding(encoding);
}
