#pragma once

#include "foundation/SrtArray.h"
#include "settings/Setting.h"

// Sorted collection of settings (reals, integers, strings, booleans, each by
// name) with lookup by key and typed getters.
class Settings : public SrtArray {
 public:
  Settings() = default;
  Settings(const Settings& other) = default;
  Settings& operator=(const Settings& other) {
    SrtArray::operator=(other);
    return *this;
  }

  // Position of the first setting named key; count() when none.
  int indexOf(const String& key) const;
  // The setting named key, or null.
  Setting* find(const String& key) const;

  double getRealSettingValue(const String& key) const;
  int getIntegerSettingValue(const String& key) const;
  String getStringSettingValue(const String& key) const;
  bool getBooleanSettingValue(const String& key) const;
  double getRealSettingDefaultValue(const String& key) const;
  int getIntegerSettingDefaultValue(const String& key) const;
  String getStringSettingDefaultValue(const String& key) const;
  bool getBooleanSettingDefaultValue(const String& key) const;

  // New StringSetting from "name = value"; null when the name is empty. Caller owns it.
  static Setting* parseSetting(const String& line);
  // 0 when the line named a known setting and its value was taken; -1 otherwise.
  int set(const String& line);
  // Merges other into this collection; 0, or -1 when a setting refused its value.
  int set(const Settings& other);
  void restoreDefaults();

  Setting* firstElement() const override;
  Setting* lastElement() const override;
  Setting* setting(int i) const { return at<Setting>(i); }

  int isA() const override { return classid::Settings; }
  const char* nameOf() const override { return "Settings"; }
  Settings* clone() const override { return new Settings(*this); }
  // One line per setting: name = value.
  void printOn(std::ostream& os) const override;
};
