#include "app/Startup.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "app/RunParameters.h"
#include "input/FileOpening.h"
#include "output/LogFile.h"
#include "settings/GlobalSettings.h"
#include "settings/SettingCheck.h"
#include "settings/TextSettings.h"

const char* const programName = "Morvex";
const char* const programDescription =
    "Программа оптимизации и анализа вложения деревьев генов в дерево видов.";
const char* const programVersion = "Версия 0.612 beta (Build " __DATE__ " " __TIME__ ").";

namespace {
const char* const kUsage =
    "Формат командной строки:\n"
    "   Morvex [параметр1] [параметр2] [...]\n"
    "\n"
    "Параметры:\n"
    "   -s<FileName> - имя файла установок (параметров) программы,\n"
    "   -T<FileName> - имя файла, содержащего таблицу принадлежности генов.\n"
    "   -G<FileName> - имя файла, содержащего деревья генов,\n"
    "   -S<FileName> - имя файла, содержащего дерево  видов,\n"
    "   -R<FileName> - имя файла для помещения результатов,\n"
    "   -L<FileName> - имя файла протокола,\n"
    "   -t<Integer>  - число попыток оптимизации со случайным деревом видов.\n"
    "   -j<Integer>  - число потоков вычислений (0 - все ядра процессора).\n";

const char* const kHelp =
    "(Бес)полезная информация:\n"
    " * Угловые скобки обозначают переменные; их вводить не нужно. ;)\n"
    " * Любой параметр можно опустить (на что указывают квадратные скобки).\n"
    " * Порядок задания параметров командной строки не важен.\n"
    " * Строчные и заглавные буквы в командной строке различаются.\n"
    " * Параметры командной строки \"перекрывают\" соответствущие настройки из файла.\n"
    " * Поддерживаются \"длинные\" имена файлов (под Win9x).\n"
    " * Пример командной строки: \"Morvex -SSpeciesTree01.ph -T0\".";

// Only the first argument is examined: "?...", "-?...", "/?...", "-h", "--help".
bool isHelpRequest(int argc, char** argv) {
  if (argc < 2)
    return false;
  const char* first = argv[1];
  if (first[0] == '?')
    return true;
  if (first[0] != '\0' && first[1] == '?')
    return true;
  return std::strcmp(first, "-h") == 0 || std::strcmp(first, "--help") == 0;
}

void setLogAllowed(bool allowed) {
  int i = globalSettings.indexOf("LogAllowed");
  if (Setting* s = globalSettings.setting(i))
    s->setValue(allowed);
}

// Reads the settings file named by SettingsFileName; when it cannot be read,
// writes the current settings under that name so the user has a template
// (unless some value is already known to be wrong). Values refused on the
// way are added to `problems`.
void applySettingsFile(const Settings& commandLine, std::vector<std::string>& problems) {
  String fileName = globalSettings.getStringSettingValue("SettingsFileName");
  std::ifstream in;
  if (openFile(in, fileName.c_str()) || openFile(in, fileName.c_str())) {
    readGlobalSettings(in, fileName, &problems);
    globalSettings.set(commandLine);
    return;
  }
  if (!problems.empty() || !settingRangeProblems(globalSettings).empty())
    return;
  AtomicFile out;
  if (openFile(out, fileName.c_str())) {
    globalSettings.printOn(out.stream());
    commitFile(out);  // the run goes on with the settings it has either way
  }
}

// Lists every refused value on the error stream; true when there were any.
bool reportSettingProblems(const std::vector<std::string>& problems) {
  for (const std::string& problem : problems) std::cerr << problem << std::endl;
  return !problems.empty();
}

// Opens the log when the settings ask for it; false when it cannot be created.
bool openLog(int argc, char** argv) {
  if (!globalSettings.getBooleanSettingValue("LogAllowed"))
    return true;
  // Kept off while the log itself is opened, so openFile logs nothing yet.
  setLogAllowed(false);
  const String logName = runFiles(globalSettings).log;
  if (logName == "NUL" || logName == "Nul" || logName == "nul")
    return true;
  if (!openFile(tlog, logName.c_str()))
    return false;
  setLogAllowed(true);
  createLogFileHeader(argc, argv, programName, programVersion);
  return true;
}
}  // namespace

void my_new_handler() {
  std::cerr << std::endl
            << "ОШИБКА: Программа не может захватить достаточноый объём "
            << "динамической памяти." << std::endl;
  std::exit(1);
}

bool startUp(int argc, char** argv, int& exitStatus, bool& logSwitch) {
  exitStatus = 0;
  logSwitch = false;
  std::cout << programName << ": " << programDescription << std::endl
            << programVersion << std::endl
            << std::endl;

  if (isHelpRequest(argc, argv)) {
    std::cout << kUsage << std::endl << kHelp;
    std::cout.flush();
    return false;
  }

  std::set_new_handler(my_new_handler);
  setDefaultGlobalSettings();

  {
    // The command line first picks the settings file, then overrides it.
    std::vector<std::string> problems;
    Settings commandLine = readCommandLineParameters(static_cast<unsigned>(argc), argv, &problems);
    globalSettings.set(commandLine);
    applySettingsFile(commandLine, problems);
    applyTextSettings(globalSettings);
    // Ranges are checked on the merged values, so a bad file value that the
    // command line overrides does not stop the run.
    for (const std::string& p : settingRangeProblems(globalSettings)) problems.push_back(p);
    if (reportSettingProblems(problems)) {
      exitStatus = -1;
      return false;
    }
  }

  if (!openLog(argc, argv)) {
    exitStatus = -1;
    return false;
  }
  logSwitch = globalSettings.getBooleanSettingValue("LogAllowed");
  return true;
}
