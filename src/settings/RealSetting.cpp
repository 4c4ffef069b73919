/*
 * Stores a double from text, a bool or an int. Text is read as the longest leading number strtod
 * accepts, and nothing is checked here.
 */
#include "settings/RealSetting.h"

#include <cstdlib>

int RealSetting::setValue(const String& text) {
  value = std::strtod(text.c_str(), nullptr);
  return 0;
}

int RealSetting::setValue(double x) {
  value = x;
  return 0;
}

int RealSetting::setValue(bool b) {
  setValue(b ? 1.0 : 0.0);
  // Stores 1.0 or 0.0 and still returns -1.
  return -1;
}

int RealSetting::setValue(int i) {
  return setValue(static_cast<double>(i));
}

String RealSetting::stringValue() const {
  return String(value, 8);
}

bool RealSetting::isEqual(const Object& other) const {
  if (other.isA() != isA())
    return false;
  const auto* o = dynamic_cast<const RealSetting*>(&other);
  return o != nullptr && name.isEqual(o->name) && value == o->value;
}
