/*
 * Holds a named yes/no setting together with its default. The numeric setters end in
 * setValue(bool), and restoreDefault puts defaultValue back through that same setter.
 */
#pragma once

#include "settings/Setting.h"

// A switch. Text is read as a yes/no word or, failing that, as a number.
class BooleanSetting : public Setting {
 public:
  BooleanSetting(const String& name, bool value)
      : Setting(name), defaultValue(value), value(value) {}

  bool isBooleanSetting() const override { return true; }
  using Setting::setValue;
  int setValue(const String& text) override;
  int setValue(double x) override;
  int setValue(bool b) override;
  int setValue(int i) override;
  String stringValue() const override { return String(value); }
  int restoreDefault() override { return setValue(defaultValue); }

  int isA() const override { return classid::BooleanSetting; }
  const char* nameOf() const override { return "BooleanSetting"; }
  bool isEqual(const Object& other) const override;
  BooleanSetting* clone() const override { return new BooleanSetting(*this); }

  // Kept apart from value so that restoreDefault can return to it; clone copies both.
  bool defaultValue;
  bool value;
};
