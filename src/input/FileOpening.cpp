#include "input/FileOpening.h"

#include <iostream>

#include "output/LogFile.h"
#include "settings/GlobalSettings.h"

bool openFile(std::ifstream& s, const char* name) {
  s.open(name, std::ios::in);
  if (!s.is_open()) {
    std::cerr << "Не удаётся открыть файл '" << name << "' на чтение." << std::endl;
    return false;
  }
  if (logAllowed()) tlog << " * Файл '" << name << "' успешно открыт на чтение.\n";
  return true;
}

bool openFile(std::ofstream& s, const char* name) {
  s.open(name, std::ios::out | std::ios::trunc);
  if (!s.is_open()) {
    std::cerr << "Не удаётся открыть файл '" << name << "' на запись." << std::endl;
    return false;
  }
  if (logAllowed()) tlog << " * Файл '" << name << "' успешно открыт на запись.\n";
  return true;
}
