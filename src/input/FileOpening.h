#pragma once

#include <fstream>

// Open a file with the program's uniform messages: failures go to the error
// stream, successes to the log. True when the stream is open.
bool openFile(std::ifstream& s, const char* name);
bool openFile(std::ofstream& s, const char* name);
