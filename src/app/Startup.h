#pragma once

#include <string>

// Program identity shown in the banner and the log.
extern const char* const programName;
extern const char* const programVersion;

// The usage and help text, and the version line of --version, in the
// current language.
std::string helpText();
std::string versionText();

// Banner, help, settings and log. Returns true when the run should go on;
// otherwise the process should end with `exitStatus`. `logSwitch` is the
// value of LogAllowed at the end of start-up.
bool startUp(int argc, char** argv, int& exitStatus, bool& logSwitch);

// Installed for failed allocations: reports and ends the process with status 1.
[[noreturn]] void my_new_handler();
