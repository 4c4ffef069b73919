/*
 * Writes the log's framing: a title box of stars, a header with the command line and optionally
 * every setting, and a closing part with the run time. Each function returns at once when
 * logAllowed() is false, so callers need no check of their own. The header and the closing part
 * both open with logOutTitle, so a log starts and ends with a box holding the program name.
 */
#include "output/LogFile.h"

#include <ctime>
#include <ostream>

#include "foundation/Texts.h"
#include "settings/GlobalSettings.h"  // the log switch; the header names the log and lists every setting

namespace {
constexpr int kBoxWidth = 80;
// Room for the title text inside "* " ... " *".
constexpr int kTitleRoom = kBoxWidth - 4;
}  // namespace

void logOutTitle(const char* title) {
  if (!logAllowed())
    return;
  const String text(
      textf(TextId::LogTitle, globalSettings.getStringSettingValue("LogFileName"), title).c_str());
  String stars = String("*") * kBoxWidth;
  // The padding fills the title line out to the box width, so the closing " *" lines up with the
  // row of stars.
  String padding = String(" ") * (kTitleRoom - text.length());
  tlog << std::endl << stars << std::endl;
  tlog << "* " << text << padding << " *" << std::endl;
  tlog << stars << std::endl;
}

void createLogFileHeader(int argc, char* const* argv, const char* programName,
                         const char* versionAndDate) {
  if (!logAllowed())
    return;
  logOutTitle(programName);
  tlog << std::endl << versionAndDate << std::endl << std::endl;

  tlog << text(TextId::CommandLineInLog) << std::endl;
  // Arguments are separated by single spaces and the last one ends the line; with argc 0 nothing
  // is written.
  for (int i = 0; i < argc; ++i) tlog << argv[i] << (i < argc - 1 ? " " : "\n");
  tlog << std::endl;

  if (globalSettings.getBooleanSettingValue("LogOutProgramSettings")) {
    tlog << text(TextId::SettingsInLog) << std::endl;
    globalSettings.printOn(tlog);
    tlog << std::endl;
  }
  tlog << std::endl;
}

void finishLogFile(const char* programName) {
  if (!logAllowed())
    return;
  tlog << std::endl << text(TextId::FinishedInLog) << std::endl;
  // std::clock counts processor time used by the program, not wall time.
  double seconds = (static_cast<double>(std::clock()) + 1) / CLOCKS_PER_SEC;
  tlog << std::endl << text(TextId::RunTimeInLog) << seconds << text(TextId::SecondsInLog);
  logOutTitle(programName);
}
