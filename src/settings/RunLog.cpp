#include "settings/RunLog.h"

std::ofstream tlog;
