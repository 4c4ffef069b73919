#include "app/Startup.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/RunParameters.h"
#include "foundation/Texts.h"
#include "input/FileOpening.h"
#include "output/LogFile.h"
#include "settings/GlobalSettings.h"
#include "settings/IntegerSetting.h"
#include "settings/SettingCheck.h"
#include "settings/TextSettings.h"

const char* const programName = "Morvex";
#define MORVEX_VERSION "0.612 beta"
// The Russian version line, as the tests expect it; the program itself prints
// the catalogue's line in the run's language.
const char* const programVersion = "Версия " MORVEX_VERSION " (Build " __DATE__ " " __TIME__ ").";

namespace {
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

// Holds back what is written to a stream while the object lives; the text
// is handed over by release(). Lets the settings be read before the banner
// (whose language they choose) while the console shows the same lines in
// the same order as before.
class HeldOutput {
 public:
  explicit HeldOutput(std::ostream& stream) : stream_(stream), saved_(stream.rdbuf()) {
    stream_.rdbuf(held_.rdbuf());
  }
  // Once released, the stream is left alone: it may have been given another
  // buffer since (the console converter).
  ~HeldOutput() {
    if (!released_)
      stream_.rdbuf(saved_);
  }
  HeldOutput(const HeldOutput&) = delete;
  HeldOutput& operator=(const HeldOutput&) = delete;

  std::string release() {
    stream_.rdbuf(saved_);
    released_ = true;
    return held_.str();
  }

 private:
  std::ostream& stream_;
  std::streambuf* saved_;
  std::ostringstream held_;
  bool released_ = false;
};

// The collection of the options that set settings, --seed included.
Settings commandLineSettings(const CommandLine& given, std::vector<std::string>& problems) {
  std::vector<const char*> shortForms;
  for (const std::string& word : given.shortForms) shortForms.push_back(word.c_str());
  Settings commandLine = readCommandLineParameters(static_cast<unsigned>(shortForms.size()),
                                                   shortForms.data(), &problems);
  if (given.hasSeed) {
    commandLine.add(
        IntegerSetting("RandomNumberSeed", IntegerSetting::parseInteger(given.seed.c_str())));
  }
  return commandLine;
}

// For a help request the settings file is read when it can be, silently and
// writing nothing, so that the help follows the settings' choice of language.
void readSettingsForHelp(const CommandLine& given) {
  setDefaultGlobalSettings();
  std::vector<std::string> ignored;
  const Settings commandLine = commandLineSettings(given, ignored);
  globalSettings.set(commandLine);
  const String fileName = globalSettings.getStringSettingValue("SettingsFileName");
  std::ifstream in(fileName.c_str());
  if (in.is_open()) {
    HeldOutput silence(std::cout);
    readGlobalSettings(in, fileName, &ignored);
    globalSettings.set(commandLine);
  }
  // The help speaks the language the settings ask for.
  applyTextSettings(globalSettings);
}

void writeBanner() {
  std::cout << programName << ": " << text(TextId::ProgramDescription) << std::endl
            << textf(TextId::ProgramVersionLine, MORVEX_VERSION, __DATE__ " " __TIME__) << std::endl
            << std::endl;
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
  const std::string version =
      textf(TextId::ProgramVersionLine, MORVEX_VERSION, __DATE__ " " __TIME__);
  createLogFileHeader(argc, argv, programName, version.c_str());
  return true;
}
}  // namespace

void my_new_handler() {
  std::cerr << std::endl << text(TextId::OutOfMemory) << std::endl;
  std::exit(1);
}

std::string helpText() {
  return text(TextId::CommandLineHelp);
}

std::string versionText() {
  return textf(TextId::VersionLine, programName, MORVEX_VERSION, __DATE__ " " __TIME__);
}

bool startUp(int argc, char** argv, int& exitStatus, bool& logSwitch) {
  exitStatus = 0;
  logSwitch = false;
  const CommandLine given = parseCommandLine(argc, argv);
  // Alone on its line, so that scripts can read it.
  if (given.request == CommandLine::Request::Version) {
    std::cout << versionText() << std::endl;
    return false;
  }
  if (given.request == CommandLine::Request::Help) {
    readSettingsForHelp(given);
    writeBanner();
    std::cout << helpText();
    std::cout.flush();
    return false;
  }
  // A misread option would run another job than the one asked for.
  if (!given.problems.empty()) {
    // Told in the language of the settings file, so read it first and word
    // the problems again.
    readSettingsForHelp(given);
    writeBanner();
    reportSettingProblems(parseCommandLine(argc, argv).problems);
    exitStatus = -1;
    return false;
  }

  std::set_new_handler(my_new_handler);
  setDefaultGlobalSettings();

  {
    // The command line first picks the settings file, then overrides it.
    std::vector<std::string> problems;
    const Settings commandLine = commandLineSettings(given, problems);
    globalSettings.set(commandLine);
    // The settings are known before the banner; what reading them printed
    // follows it, as it always did.
    HeldOutput settingsOutput(std::cout);
    HeldOutput settingsErrors(std::cerr);
    applySettingsFile(commandLine, problems);
    const std::string heldErrors = settingsErrors.release();
    const std::string heldText = settingsOutput.release();
    // The banner and everything after it speak the chosen language and encoding.
    applyTextSettings(globalSettings);
    writeBanner();
    std::cerr << heldErrors << std::flush;
    std::cout << heldText << std::flush;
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
