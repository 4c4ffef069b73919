#pragma once

#include <iosfwd>

#include "settings/Settings.h"

// The program-wide settings, filled once at start-up.
extern Settings globalSettings;

// Inserts the program's settings with their defaults.
void setDefaultGlobalSettings();
// Applies a settings file line by line to globalSettings.
void readGlobalSettings(std::istream& in);
// One setting per recognised option; the program name is skipped.
Settings readCommandLineParameters(unsigned argc, const char* const* argv);

// Shorthand for the switch every log writer consults.
inline bool logAllowed() {
  return globalSettings.getBooleanSettingValue("LogAllowed");
}
