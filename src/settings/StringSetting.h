/*
 * Declares the text setting kind, which Settings::parseSetting also uses to carry the value of a
 * parsed line.
 */
#pragma once

#include "settings/Setting.h"

// A setting holding text (file names, gene lists).
class StringSetting : public Setting {
 public:
  StringSetting(const String& name, const String& value)
      : Setting(name), defaultValue(value), value(value) {}

  bool isStringSetting() const override { return true; }
  using Setting::setValue;
  int setValue(const String& text) override;
  int setValue(double x) override;
  int setValue(bool b) override;
  int setValue(int i) override;
  // Returns the text unchanged, so a line's trimmed value reaches the target setting's setValue
  // exactly as written.
  String stringValue() const override { return value; }
  int restoreDefault() override { return setValue(defaultValue); }

  int isA() const override { return classid::StringSetting; }
  const char* nameOf() const override { return "StringSetting"; }
  bool isEqual(const Object& other) const override;
  StringSetting* clone() const override { return new StringSetting(*this); }

  // Set once by the constructor; restoreDefault copies it back into value.
  String defaultValue;
  String value;
};
