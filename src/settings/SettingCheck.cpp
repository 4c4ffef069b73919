/*
 * Judges setting values before they are used. settingTextProblem checks raw text against a
 * setting's kind, settingRangeProblem checks a stored value against per-key tables, and
 * settingRangeProblems collects the range messages of a whole collection. Integer, real and
 * boolean kinds get a strict syntax test here, because their setValue(String) would take any
 * prefix strtol or strtod can read. Ranges and name choices are found by exact key in two static
 * tables, and keys in neither table pass.
 */
#include "settings/SettingCheck.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/Texts.h"
#include "settings/BooleanSetting.h"
#include "settings/IntegerSetting.h"
#include "settings/RealSetting.h"
#include "settings/Settings.h"
#include "settings/StringSetting.h"
#include "settings/TextSettings.h"

namespace {

// Optional sign, then decimal digits only, within the int range.
bool isWholeInteger(const char* text) {
  // A lone sign leaves nothing to test and fails; "12a" fails because strspn stops at 2 of its 3
  // characters.
  const char* digits = (*text == '-' || *text == '+') ? text + 1 : text;
  if (*digits == '\0' || std::strspn(digits, "0123456789") != std::strlen(digits))
    return false;
  errno = 0;
  // errno is cleared first so that a stale ERANGE is not read. "99999999999" fails either by
  // ERANGE or by exceeding INT_MAX.
  const long parsed = std::strtol(text, nullptr, 10);
  return errno != ERANGE && parsed <= INT_MAX && parsed >= INT_MIN;
}

// Decimal notation only: strtod alone would also take "nan", "inf" and
// hexadecimal floats, and an overflowing exponent comes back as infinity.
bool isFiniteReal(const char* text) {
  if (*text == '\0' || std::strspn(text, "0123456789+-.eE") != std::strlen(text))
    return false;
  char* end = nullptr;
  const double parsed = std::strtod(text, &end);
  // The allowed characters alone still let "1.2.3" or "." through, so strtod must consume the
  // whole text. "1.2.3" stops at the second dot, "." consumes nothing, and "1e400" overflows to
  // infinity.
  return end != text && *end == '\0' && std::isfinite(parsed);
}

bool isBooleanWord(const char* text) {
  static const char* const kWords[] = {"TRUE",  "True",  "true",  "YES", "Yes", "yes",
                                       "FALSE", "False", "false", "NO",  "No",  "no"};
  for (const char* word : kWords) {
    if (std::strcmp(text, word) == 0)
      return true;
  }
  // A whole number also counts as a boolean.
  return isWholeInteger(text);
}

// A key whose values have a meaning only within [low, high].
struct Range {
  const char* key;
  double low;
  double high;
  TextId advice;
};

// Bounds are compared as doubles. HUGE_VAL leaves a key unbounded above, and only SprRadius admits
// -1.
const Range kRanges[] = {
    {"CostRatio", 0.0, HUGE_VAL, TextId::SetNonNegativeNumber},
    {"CostRatio2", 0.0, HUGE_VAL, TextId::SetNonNegativeNumber},
    {"GeneTreeNormFactor", 0.0, HUGE_VAL, TextId::SetNonNegativeNumber},
    {"AutosavePeriod", 0, INT_MAX, TextId::SetAutosavePeriod},
    {"LocalOptimizationsOrder", 0, 4, TextId::SetVisitOrder},
    {"NumberOfRandomSpeciesTrees", 0, INT_MAX, TextId::SetZeroOrPositive},
    {"NumberOfResultSpeciesTrees", 0, INT_MAX, TextId::SetZeroOrPositive},
    {"NumberOfThreads", 0, INT_MAX, TextId::SetThreads},
    {"SprRadius", -1, INT_MAX, TextId::SetSprRadius},
};

// A text key whose value must name one of a few things.
struct Choice {
  const char* key;
  bool (*names)(const String& text);
  TextId advice;
};

bool namesLanguage(const String& text) {
  // The parsed value is thrown away; only whether the text names something matters.
  Language ignored = Language::Russian;
  return parseLanguage(text, ignored);
}

bool namesTextEncoding(const String& text) {
  TextEncoding ignored = TextEncoding::Koi8r;
  return parseTextEncoding(text, ignored);
}

const Choice kChoices[] = {
    {"Language", namesLanguage, TextId::SetLanguage},
    {"TextEncoding", namesTextEncoding, TextId::SetTextEncoding},
};

}  // namespace

std::string settingTextProblem(const Setting& setting, const String& text) {
  const char* t = text.c_str();
  // Line ends are taken off by the reader; any other control byte left in a
  // value would end up inside a file name or a gene name.
  for (int i = 0; i < text.length(); ++i) {
    const auto byte = static_cast<unsigned char>(t[i]);
    // Positions count from 1, so a control byte as the third character is reported with its hex
    // code and position 3.
    if (byte < 0x20 && byte != '\t') {
      char code[8];
      std::snprintf(code, sizeof code, "0x%02X", byte);
      return textf(TextId::ControlByteInValue, code, i + 1);
    }
  }
  // Control bytes are checked before the kind, so string settings get only that check.
  if (setting.isIntegerSetting() && !isWholeInteger(t))
    return ::text(TextId::ExpectInteger);
  if (setting.isRealSetting() && !isFiniteReal(t))
    return ::text(TextId::ExpectReal);
  if (setting.isBooleanSetting() && !isBooleanWord(t))
    return ::text(TextId::ExpectBoolean);
  return std::string();
}

std::string settingRangeProblem(const Setting& setting) {
  if (const auto* words = dynamic_cast<const StringSetting*>(&setting)) {
    for (const Choice& choice : kChoices) {
      if (setting.name == choice.key && !choice.names(words->value))
        return text(choice.advice);
    }
    return std::string();
  }
  // Integers widen to double exactly, so one table serves both kinds; any other kind has no range.
  double value = 0.0;
  if (const auto* real = dynamic_cast<const RealSetting*>(&setting))
    value = real->value;
  else if (const auto* integer = dynamic_cast<const IntegerSetting*>(&setting))
    value = integer->value;
  else
    return std::string();
  for (const Range& range : kRanges) {
    // Example: LocalOptimizationsOrder set to 5 exceeds the high bound 4, which yields the
    // visit-order advice.
    if (setting.name == range.key && (value < range.low || value > range.high))
      return text(range.advice);
  }
  return std::string();
}

std::vector<std::string> settingRangeProblems(const Settings& settings) {
  std::vector<std::string> problems;
  for (int i = 0; i < settings.count(); ++i) {
    const Setting* s = settings.setting(i);
    // Null entries yield no message.
    const std::string advice = s != nullptr ? settingRangeProblem(*s) : std::string();
    if (!advice.empty()) {
      problems.push_back(textf(TextId::BadSettingValue, s->name, s->stringValue(), advice));
    }
  }
  return problems;
}
