#pragma once

#include <fstream>

#include "settings/GlobalSettings.h"

// The optional run log. Write to it only while logAllowed() is true. It lives
// here, beside its switch, because every layer from input up writes to it;
// output/LogFile.h adds the title boxes and the header.
// Each thread has its own: a worker points its copy at a buffer, and the
// main thread copies that into the file in the order of the work done.
extern thread_local std::ofstream tlog;
