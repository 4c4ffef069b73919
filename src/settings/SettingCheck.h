#pragma once

#include <string>
#include <vector>

#include "foundation/String.h"

class Setting;
class Settings;

// Values that cannot be right are refused before a run reads or writes any
// file: a typo must not quietly turn into 0, false or nan.

// Why `text` cannot be a value of `setting`'s kind; empty when it can.
// Integers are whole decimal numbers within the 32-bit range, reals finite
// numbers, booleans one of the yes/no words or a whole decimal number.
std::string settingTextProblem(const Setting& setting, const String& text);

// What to set instead when the current value of `setting` is outside the
// range its key allows, or is not one of the names it takes (Language,
// TextEncoding); empty when it is fine (keys without a range always are).
std::string settingRangeProblem(const Setting& setting);

// Range problems of every setting of `settings`, one message per setting.
std::vector<std::string> settingRangeProblems(const Settings& settings);
