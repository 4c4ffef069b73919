#pragma once

#include "analysis/AnalysisParameters.h"
#include "foundation/Object.h"

// True when the record is a GeneWithCost whose removal lowers the cost enough
// and whose neighbours are scattered enough, judged by the four thresholds.
// Comparisons with NaN fail.
bool isAnomalous(const Object& record, const AnomalyThresholds& thresholds);
