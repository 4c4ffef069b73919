#include "settings/SettingCheck.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "settings/BooleanSetting.h"
#include "settings/IntegerSetting.h"
#include "settings/RealSetting.h"
#include "settings/Settings.h"

namespace {

// Optional sign, then decimal digits only, within the int range.
bool isWholeInteger(const char* text) {
  const char* digits = (*text == '-' || *text == '+') ? text + 1 : text;
  if (*digits == '\0' || std::strspn(digits, "0123456789") != std::strlen(digits))
    return false;
  errno = 0;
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
  return end != text && *end == '\0' && std::isfinite(parsed);
}

bool isBooleanWord(const char* text) {
  static const char* const kWords[] = {"TRUE",  "True",  "true",  "YES", "Yes", "yes",
                                       "FALSE", "False", "false", "NO",  "No",  "no"};
  for (const char* word : kWords) {
    if (std::strcmp(text, word) == 0)
      return true;
  }
  return isWholeInteger(text);
}

// A key whose values have a meaning only within [low, high].
struct Range {
  const char* key;
  double low;
  double high;
  const char* advice;
};

const Range kRanges[] = {
    {"CostRatio", 0.0, HUGE_VAL, "задайте число >= 0"},
    {"CostRatio2", 0.0, HUGE_VAL, "задайте число >= 0"},
    {"GeneTreeNormFactor", 0.0, HUGE_VAL, "задайте число >= 0"},
    {"AutosavePeriod", 0, INT_MAX, "задайте 0 (сохранять только в конце) или положительное число"},
    {"LocalOptimizationsOrder", 0, 4, "задайте целое число от 0 до 4"},
    {"NumberOfRandomSpeciesTrees", 0, INT_MAX, "задайте 0 или положительное число"},
    {"NumberOfResultSpeciesTrees", 0, INT_MAX, "задайте 0 или положительное число"},
    {"NumberOfThreads", 0, INT_MAX, "задайте 0 (все ядра процессора) или положительное число"},
    {"SprRadius", -1, INT_MAX,
     "задайте 0 (без переносов поддеревьев), -1 (перенос куда угодно) или положительное число"},
};

}  // namespace

std::string settingTextProblem(const Setting& setting, const String& text) {
  const char* t = text.c_str();
  // Line ends are taken off by the reader; any other control byte left in a
  // value would end up inside a file name or a gene name.
  for (int i = 0; i < text.length(); ++i) {
    const auto byte = static_cast<unsigned char>(t[i]);
    if (byte < 0x20 && byte != '\t') {
      char code[8];
      std::snprintf(code, sizeof code, "0x%02X", byte);
      return std::string("значение содержит управляющий байт ") + code + " (позиция " +
             std::to_string(i + 1) + "); уберите его";
    }
  }
  if (setting.isIntegerSetting() && !isWholeInteger(t))
    return "ожидается целое число в десятичной записи от -2147483648 до 2147483647";
  if (setting.isRealSetting() && !isFiniteReal(t))
    return "ожидается конечное десятичное число, например 0.5 или 1e-3";
  if (setting.isBooleanSetting() && !isBooleanWord(t))
    return "ожидается true или false (также True, TRUE, yes, no, 1, 0)";
  return std::string();
}

std::string settingRangeProblem(const Setting& setting) {
  double value = 0.0;
  if (const auto* real = dynamic_cast<const RealSetting*>(&setting))
    value = real->value;
  else if (const auto* integer = dynamic_cast<const IntegerSetting*>(&setting))
    value = integer->value;
  else
    return std::string();
  for (const Range& range : kRanges) {
    if (setting.name == range.key && (value < range.low || value > range.high))
      return range.advice;
  }
  return std::string();
}

std::vector<std::string> settingRangeProblems(const Settings& settings) {
  std::vector<std::string> problems;
  for (int i = 0; i < settings.count(); ++i) {
    const Setting* s = settings.setting(i);
    const std::string advice = s != nullptr ? settingRangeProblem(*s) : std::string();
    if (!advice.empty()) {
      problems.push_back(std::string("Ошибка: значение ") + s->name.c_str() + " = " +
                         s->stringValue().c_str() + " недопустимо; " + advice + ".");
    }
  }
  return problems;
}
