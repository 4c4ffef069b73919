#include "input/FileOpening.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "settings/RunLog.h"

namespace {
// Some systems open a directory for reading and then deliver no bytes, which
// would pass for an empty input file; a directory is never a usable input.
bool isDirectory(const char* name) {
  std::error_code ignored;
  return std::filesystem::is_directory(name, ignored);
}
}  // namespace

bool openFile(std::ifstream& s, const char* name) {
  if (!isDirectory(name))
    s.open(name, std::ios::in);
  if (!s.is_open()) {
    std::cerr << "Не удаётся открыть файл '" << name << "' на чтение." << std::endl;
    return false;
  }
  if (logAllowed())
    tlog << " * Файл '" << name << "' успешно открыт на чтение.\n";
  return true;
}

bool openFile(std::ofstream& s, const char* name) {
  s.open(name, std::ios::out | std::ios::trunc);
  if (!s.is_open()) {
    std::cerr << "Не удаётся открыть файл '" << name << "' на запись." << std::endl;
    return false;
  }
  if (logAllowed())
    tlog << " * Файл '" << name << "' успешно открыт на запись.\n";
  return true;
}
