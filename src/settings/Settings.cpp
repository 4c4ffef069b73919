/*
 * Looks up settings by name and reads them by kind. Lookup is a linear scan by exact name, and
 * each typed getter pairs it with a dynamic_cast. A missing key and a key of another kind both
 * print a two-line notice to standard error and yield 0, false or the text "false". Text reaches a
 * setting only through that setting's own setValue(String), which converts it to the setting's
 * kind, whether it comes from one line or from another collection.
 */
#include "settings/Settings.h"

#include <iostream>
#include <memory>

#include "foundation/Texts.h"
#include "settings/BooleanSetting.h"
#include "settings/IntegerSetting.h"
#include "settings/RealSetting.h"
#include "settings/StringSetting.h"

namespace {
// A getter asked for a key that is missing or of another kind.
void reportMissing(const char* typeWord, const String& key) {
  std::cerr << text(TextId::MissingSetting) << std::endl;
  std::cerr << "  " << typeWord << " " << key << std::endl;
}

template <class Kind>
const Kind* findKind(const Settings& settings, const String& key, const char* typeWord) {
  // A null from find and a failed cast both end as null here.
  const auto* found = dynamic_cast<const Kind*>(settings.find(key));
  if (found == nullptr)
    reportMissing(typeWord, key);
  return found;
}
}  // namespace

int Settings::indexOf(const String& key) const {
  for (int i = 0; i < count(); ++i) {
    Setting* s = setting(i);
    if (s != nullptr && s->name.isEqual(key))
      return i;
  }
  // Absence is marked by count() rather than -1, which find tests with i < count().
  return count();
}

Setting* Settings::find(const String& key) const {
  int i = indexOf(key);
  return i < count() ? setting(i) : nullptr;
}

double Settings::getRealSettingValue(const String& key) const {
  const auto* s = findKind<RealSetting>(*this, key, "double");
  return s != nullptr ? s->value : 0.0;
}

int Settings::getIntegerSettingValue(const String& key) const {
  const auto* s = findKind<IntegerSetting>(*this, key, "int");
  return s != nullptr ? s->value : 0;
}

String Settings::getStringSettingValue(const String& key) const {
  const auto* s = findKind<StringSetting>(*this, key, "String");
  // A missing string setting reads as "false", not as empty text.
  return s != nullptr ? s->value : String("false");
}

bool Settings::getBooleanSettingValue(const String& key) const {
  const auto* s = findKind<BooleanSetting>(*this, key, "Boolean");
  return s != nullptr ? s->value : false;
}

double Settings::getRealSettingDefaultValue(const String& key) const {
  const auto* s = findKind<RealSetting>(*this, key, "double");
  return s != nullptr ? s->defaultValue : 0.0;
}

int Settings::getIntegerSettingDefaultValue(const String& key) const {
  const auto* s = findKind<IntegerSetting>(*this, key, "int");
  return s != nullptr ? s->defaultValue : 0;
}

String Settings::getStringSettingDefaultValue(const String& key) const {
  const auto* s = findKind<StringSetting>(*this, key, "String");
  return s != nullptr ? s->defaultValue : String("false");
}

bool Settings::getBooleanSettingDefaultValue(const String& key) const {
  const auto* s = findKind<BooleanSetting>(*this, key, "Boolean");
  return s != nullptr ? s->defaultValue : false;
}

// Example: "  Threads = 4 \n" gives the name "Threads" and the value "4".
Setting* Settings::parseSetting(const String& line) {
  int equals = line.indexOf('=');
  int lineEnd = line.indexOf('\n');
  String name = line.substring(0, equals).trim();
  if (name.length() == 0)
    return nullptr;
  // Everything after the first '=' is the value, further '=' included.
  String value = line.substring(equals + 1, lineEnd).trim();
  return new StringSetting(name, value);
}

int Settings::set(const String& line) {
  // Held here so that the temporary setting is freed on every return.
  std::unique_ptr<Setting> parsed(parseSetting(line));
  if (!parsed)
    return -1;
  // An unknown name is refused, unlike in set(const Settings&), which adds it.
  Setting* target = find(parsed->name);
  if (target == nullptr)
    return -1;
  // The target's own kind converts the text.
  return target->setValue(parsed->stringValue());
}

int Settings::set(const Settings& other) {
  for (int i = 0; i < other.count(); ++i) {
    const Setting* s = other.setting(i);
    if (s == nullptr)
      continue;
    int result = 0;
    // A known name takes the other setting's value as text; an unknown one is added.
    if (Setting* target = find(s->name)) {
      result = target->setValue(s->stringValue());
    } else {
      add(*s);
    }
    // Stops at the first refusal; settings merged before it stay merged.
    if (result == -1) {
      std::cerr << std::endl;
      return -1;
    }
  }
  return 0;
}

void Settings::restoreDefaults() {
  for (int i = 0; i < count(); ++i) {
    if (Setting* s = setting(i))
      s->restoreDefault();
  }
}

Setting* Settings::firstElement() const {
  return count() > 0 ? setting(0) : nullptr;
}

Setting* Settings::lastElement() const {
  return count() > 0 ? setting(count() - 1) : nullptr;
}

void Settings::printOn(std::ostream& os) const {
  for (int i = 0; i < count(); ++i) {
    const Setting* s = setting(i);
    if (s == nullptr)
      continue;
    // Puts spaces around '=', unlike Setting::printOn, which writes name=value.
    os << s->name << " = " << s->stringValue() << std::endl;
  }
}
