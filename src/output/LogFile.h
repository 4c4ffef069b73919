/*
 * Declares the log's title box, run header and closing part with the run time.
 */
#pragma once

#include "settings/RunLog.h"

void logOutTitle(const char* title);
void createLogFileHeader(int argc, char* const* argv, const char* programName,
                         const char* versionAndDate);
void finishLogFile(const char* programName);
