#pragma once

#include <fstream>

#include "settings/GlobalSettings.h"

// The optional run log. Write to it only while logAllowed() is true. It lives
// here, beside its switch, because every layer from input up writes to it;
// output/LogFile.h adds the title boxes and the header.
extern std::ofstream tlog;
