/*
 * Each thread gets its own stream under this one name.
 */
#include "settings/RunLog.h"

thread_local std::ofstream tlog;
