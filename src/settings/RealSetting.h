/*
 * Declares the double-valued setting kind. The constructor value becomes both the default and the
 * current value, and restoreDefault sends the default back through setValue(double).
 */
#pragma once

#include "settings/Setting.h"

// A setting holding a double; rendered with eight significant digits.
class RealSetting : public Setting {
 public:
  RealSetting(const String& name, double value)
      : Setting(name), defaultValue(value), value(value) {}

  bool isRealSetting() const override { return true; }
  using Setting::setValue;
  int setValue(const String& text) override;
  int setValue(double x) override;
  int setValue(bool b) override;
  int setValue(int i) override;
  String stringValue() const override;
  int restoreDefault() override { return setValue(defaultValue); }

  int isA() const override { return classid::RealSetting; }
  const char* nameOf() const override { return "RealSetting"; }
  // Compares class, name and current value only; defaultValue is ignored.
  bool isEqual(const Object& other) const override;
  RealSetting* clone() const override { return new RealSetting(*this); }

  double defaultValue;
  double value;
};
