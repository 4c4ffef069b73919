/*
 * Turns text, reals and integers into the switch's value. Text is matched against six exact yes
 * words, then six no words, and otherwise read as a leading decimal integer, where nonzero means
 * true.
 */
#include "settings/BooleanSetting.h"

#include <cstdlib>

namespace {
// Exact, case-sensitive: "tRUE" is not a yes word.
const char* const kTrueWords[] = {"TRUE", "True", "true", "YES", "Yes", "yes"};
const char* const kFalseWords[] = {"FALSE", "False", "false", "NO", "No", "no"};

bool isOneOf(const String& text, const char* const (&words)[6]) {
  for (const char* word : words) {
    if (text.isEqual(word))
      return true;
  }
  return false;
}
}  // namespace

int BooleanSetting::setValue(const String& text) {
  if (isOneOf(text, kTrueWords)) {
    value = true;
  } else if (isOneOf(text, kFalseWords)) {
    value = false;
  } else {
    // When no word matches, "2" or "-1" give true, while "0" and "maybe" give false because strtol
    // reads no digits in "maybe".
    value = std::strtol(text.c_str(), nullptr, 10) != 0;
  }
  return 0;
}

int BooleanSetting::setValue(double x) {
  // Sets the switch as an integer would, yet answers -1.
  setValue(x != 0.0);
  return -1;
}

int BooleanSetting::setValue(bool b) {
  value = b;
  return 0;
}

int BooleanSetting::setValue(int i) {
  return setValue(i != 0);
}

bool BooleanSetting::isEqual(const Object& other) const {
  if (other.isA() != isA())
    return false;
  const auto* o = dynamic_cast<const BooleanSetting*>(&other);
  return o != nullptr && name.isEqual(o->name) && value == o->value;
}
