/*
 * Stores any value as text and accepts every input with 0. Doubles get eight significant digits,
 * as RealSetting prints them, and bools and ints get their String form.
 */
#include "settings/StringSetting.h"

int StringSetting::setValue(const String& text) {
  value = text;
  return 0;
}

int StringSetting::setValue(double x) {
  value = String(x, 8);
  return 0;
}

int StringSetting::setValue(bool b) {
  value = String(b);
  return 0;
}

int StringSetting::setValue(int i) {
  value = String(i);
  return 0;
}

bool StringSetting::isEqual(const Object& other) const {
  if (other.isA() != isA())
    return false;
  const auto* o = dynamic_cast<const StringSetting*>(&other);
  return o != nullptr && name.isEqual(o->name) && value.isEqual(o->value);
}
