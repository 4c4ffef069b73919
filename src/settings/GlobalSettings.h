#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "settings/Settings.h"

// The program-wide settings, filled once at start-up.
extern Settings globalSettings;

// Inserts the program's settings with their defaults.
void setDefaultGlobalSettings();
// Applies a settings file line by line to globalSettings.
void readGlobalSettings(std::istream& in);
// The same, but a value that its setting cannot hold whole is not applied:
// it is described in `problems`, naming `fileName` and the line.
void readGlobalSettings(std::istream& in, const String& fileName,
                        std::vector<std::string>* problems);
// One setting per recognised option; the program name is skipped.
Settings readCommandLineParameters(unsigned argc, const char* const* argv);
// The same, but an option value that is not a whole number of its kind is
// left out and described in `problems`.
Settings readCommandLineParameters(unsigned argc, const char* const* argv,
                                   std::vector<std::string>* problems);

// Shorthand for the switch every log writer consults.
inline bool logAllowed() {
  return globalSettings.getBooleanSettingValue("LogAllowed");
}
