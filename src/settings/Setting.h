#pragma once

#include "foundation/String.h"

// A named, typed tunable with a default and a current value. Every kind
// converts text and values of the other kinds into its own type.
class Setting : public Sortable {
 public:
  explicit Setting(const String& name) : name(name) {}

  virtual bool isRealSetting() const { return false; }
  virtual bool isStringSetting() const { return false; }
  virtual bool isBooleanSetting() const { return false; }
  virtual bool isIntegerSetting() const { return false; }
  virtual int setValue(const String& text) = 0;
  virtual int setValue(double x) = 0;
  virtual int setValue(bool b) = 0;
  virtual int setValue(int i) = 0;
  // Avoids a string literal silently choosing the bool overload.
  int setValue(const char* text) { return setValue(String(text)); }
  virtual String stringValue() const = 0;
  virtual int restoreDefault() = 0;

  // name=value, no spaces, no line end.
  void printOn(std::ostream& os) const override;
  // By kind (class number) first, then by name.
  bool isLessThan(const Sortable& other) const override;
  Setting* clone() const override = 0;

  String name;
};
