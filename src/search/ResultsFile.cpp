#include "search/ResultsFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "foundation/Texts.h"
#include "input/FileOpening.h"
#include "input/Readers.h"
#include "output/LogFile.h"
#include "search/PlainResults.h"
#include "settings/GlobalSettings.h"  // logAllowed

namespace {

// "97.757" -> 0.0005, "1.2345679e+08" -> 5, "12" -> 0.5.
double halfUnitOfLastDigit(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '+' || *p == '-') ++p;
  while (std::isdigit(static_cast<unsigned char>(*p)) != 0) ++p;
  int fractionDigits = 0;
  if (*p == '.') {
    for (++p; std::isdigit(static_cast<unsigned char>(*p)) != 0; ++p) ++fractionDigits;
  }
  long exponent = 0;
  if (*p == 'e' || *p == 'E')
    exponent = std::strtol(p + 1, nullptr, 10);
  return 0.5 * std::pow(10.0, static_cast<double>(exponent - fractionDigits));
}

}  // namespace

ResultLabel parseResultLabel(const String& rootName) {
  ResultLabel label;
  // indexOf answers the length when the text is absent.
  const int at = rootName.indexOf(String("cost_"));
  if (at >= rootName.length())
    return label;
  label.hasCost = true;
  const int from = at + 5;
  const int x = rootName.indexOf('x', from);
  const String costText = rootName.substring(from, x);
  label.cost = std::strtod(costText.c_str(), nullptr);
  label.precision = halfUnitOfLastDigit(costText.c_str());
  if (x < rootName.length()) {
    const long count = std::strtol(rootName.c_str() + x + 1, nullptr, 10);
    // A count that is missing, 0 or negative cannot be right; the tree was found at least once.
    if (count > 0)
      label.count = static_cast<unsigned long>(count);
  }
  return label;
}

std::string writtenCost(double cost) {
  char text[64];
  std::snprintf(text, sizeof text, "%.8g", cost);
  return text;
}

bool labelStates(const ResultLabel& label, double actual) {
  // A little slack over the half unit: the written digits were rounded from
  // the same double the injection gives again, up to the order of its sums.
  const double slack = 1e-12 * std::max(std::fabs(actual), 1.0);
  return std::fabs(actual - label.cost) <= label.precision + slack;
}

std::string stripBranchLengths(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  const std::size_t n = text.size();
  auto isDigit = [&](std::size_t i) {
    return i < n && std::isdigit(static_cast<unsigned char>(text[i])) != 0;
  };
  std::size_t i = 0;
  while (i < n) {
    if (text[i] != ':') {
      out += text[i++];
      continue;
    }
    // ":" blanks, an optional sign, digits with an optional fraction and exponent.
    std::size_t j = i + 1;
    while (j < n && (text[j] == ' ' || text[j] == '\t')) ++j;
    if (j < n && (text[j] == '-' || text[j] == '+'))
      ++j;
    const std::size_t numberStart = j;
    while (isDigit(j)) ++j;
    bool digits = j > numberStart;
    if (j < n && text[j] == '.') {
      ++j;
      const std::size_t fraction = j;
      while (isDigit(j)) ++j;
      digits = digits || j > fraction;
    }
    if (!digits) {
      out += text[i++];  // "label:name" and the like stay as they are
      continue;
    }
    if (j < n && (text[j] == 'e' || text[j] == 'E')) {
      std::size_t k = j + 1;
      if (k < n && (text[k] == '-' || text[k] == '+'))
        ++k;
      if (isDigit(k)) {
        while (isDigit(k)) ++k;
        j = k;
      }
    }
    i = j;
  }
  return out;
}

int writeResults(const SpeciesTreesArray& list, const String& fileName) {
  if (logAllowed()) {
    tlog << std::endl << textf(TextId::WritingResultsInLog, fileName) << std::endl;
  }
  // The list replaces the earlier one only when it is complete on disk: a
  // kill or a full disk while saving keeps the last saved list.
  AtomicFile file;
  // openFile and commitFile report a failure on the error stream.
  if (!openFile(file, fileName.c_str()))
    return -1;
  list.printOn(file.stream());
  if (!commitFile(file))
    return -1;
  return writePlainResults(list, fileName);
}

int readResults(const String& fileName, ClArray& trees, bool& damaged) {
  damaged = false;
  std::ifstream file;
  if (!openFile(file, fileName.c_str()))
    return -1;
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Only ":length" goes, so the line numbers of parse errors stay those of the file.
  std::istringstream stripped(stripBranchLengths(text));
  return readSpeciesTrees(stripped, fileName, trees, &damaged);
}

int keepDamagedResults(const String& fileName) {
  const std::string name = fileName.c_str();
  for (int n = 0; n < 100; ++n) {
    const std::string backup = name + ".bak" + (n == 0 ? std::string() : std::to_string(n));
    std::error_code failed;
    if (std::filesystem::exists(backup, failed))
      continue;
    if (!std::filesystem::copy_file(name, backup, failed)) {
      std::cerr << textf(TextId::BackupFailed, name, backup) << std::endl;
      return -1;
    }
    std::cerr << textf(TextId::DamagedResultsKept, name, backup) << std::endl;
    return 0;
  }
  std::cerr << textf(TextId::NoBackupName, name) << std::endl;
  return -1;
}
