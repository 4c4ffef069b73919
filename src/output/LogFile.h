#pragma once

#include <fstream>

// The optional run log. Write to it only while logAllowed() is true.
extern std::ofstream tlog;

void logOutTitle(const char* title);
void createLogFileHeader(int argc, char* const* argv, const char* programName,
                         const char* versionAndDate);
void finishLogFile(const char* programName);
