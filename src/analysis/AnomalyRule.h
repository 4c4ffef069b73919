#pragma once

#include "foundation/Object.h"

// True when the record is a GeneWithCost whose removal lowers the cost enough
// and whose neighbours are scattered enough, judged by the four thresholds
// read from globalSettings at each call. Comparisons with NaN fail.
bool isAnomalous(const Object& record);
