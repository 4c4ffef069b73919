#pragma once

#include <fstream>

#include "foundation/AtomicFile.h"

// Open a file with the program's uniform messages: failures go to the error
// stream, successes to the log. True when the stream is open.
bool openFile(std::ifstream& s, const char* name);
bool openFile(std::ofstream& s, const char* name);

// An output file replaced whole when it is committed (see AtomicFile), with
// the same messages as the plain output stream.
bool openFile(AtomicFile& file, const char* name);
// Puts the written file in place; on failure says why on the error stream,
// and the earlier file of that name is kept. True when the file is in place.
bool commitFile(AtomicFile& file);
// Whether a file of this name could be written now (its folder exists and
// takes new files, the name is not a folder), so a long search does not end
// unable to save. Says why not on the error stream.
bool checkWritable(const char* name);
