#pragma once

#include "settings/Setting.h"

// A setting holding a signed 32-bit integer.
class IntegerSetting : public Setting {
 public:
  IntegerSetting(const String& name, int value)
      : Setting(name), defaultValue(value), value(value) {}

  // Decimal number at the start of text (strtol, base 10), 0 when there is
  // none; values beyond the int range saturate instead of wrapping.
  static int parseInteger(const String& text);

  bool isIntegerSetting() const override { return true; }
  using Setting::setValue;
  int setValue(const String& text) override;
  int setValue(double x) override;
  int setValue(bool b) override;
  int setValue(int i) override;
  String stringValue() const override;
  int restoreDefault() override { return setValue(defaultValue); }

  int isA() const override { return classid::IntegerSetting; }
  const char* nameOf() const override { return "IntegerSetting"; }
  bool isEqual(const Object& other) const override;
  IntegerSetting* clone() const override { return new IntegerSetting(*this); }

  int defaultValue;
  int value;
};
