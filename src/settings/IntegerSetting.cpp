/*
 * Stores a whole number from text, a double, a bool or an int, and clamps every conversion into
 * the int range. Each path ends by writing value, and the double and bool paths return -1 after
 * storing.
 */
#include "settings/IntegerSetting.h"

#include <climits>
#include <cmath>
#include <cstdlib>

// Only what strtol can hold is saturated: where long is 64 bits, "3000000000" gives INT_MAX, "12x"
// gives 12 and "abc" gives 0.
int IntegerSetting::parseInteger(const String& text) {
  long parsed = std::strtol(text.c_str(), nullptr, 10);
  if (parsed > INT_MAX)
    return INT_MAX;
  if (parsed < INT_MIN)
    return INT_MIN;
  return static_cast<int>(parsed);
}

int IntegerSetting::setValue(const String& text) {
  value = parseInteger(text);
  return 0;
}

int IntegerSetting::setValue(double x) {
  // Converting an out-of-range double to int is undefined; saturate instead.
  int truncated = 0;
  if (std::isnan(x)) {
    truncated = 0;
  } else if (x >= static_cast<double>(INT_MAX)) {
    truncated = INT_MAX;
  } else if (x <= static_cast<double>(INT_MIN)) {
    truncated = INT_MIN;
  } else {
    // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
    truncated = static_cast<int>(x);
  }
  setValue(truncated);
  return -1;
}

int IntegerSetting::setValue(bool b) {
  setValue(b ? 1 : 0);
  return -1;
}

int IntegerSetting::setValue(int i) {
  value = i;
  return 0;
}

String IntegerSetting::stringValue() const {
  return String(value);
}

bool IntegerSetting::isEqual(const Object& other) const {
  if (other.isA() != isA())
    return false;
  const auto* o = dynamic_cast<const IntegerSetting*>(&other);
  return o != nullptr && name.isEqual(o->name) && value == o->value;
}
