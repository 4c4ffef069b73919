#pragma once

#include <vector>

#include "analysis/AnalysisParameters.h"
#include "foundation/Object.h"

class GeneWithCost;
class SrtArray;
class TreeInjector;

// True when the record is a GeneWithCost whose removal lowers the cost enough
// and whose neighbours are scattered enough, judged by the four thresholds.
// Comparisons with NaN fail.
bool isAnomalous(const Object& record, const AnomalyThresholds& thresholds);

// The anomalous genes of the list, in list order.
std::vector<const GeneWithCost*> anomalousGenes(const SrtArray& genes,
                                                const AnomalyThresholds& thresholds);

// Removes each gene from its tree's copy held by the injector (never from the
// caller's trees). False, with a line on the error stream, when a gene cannot
// be found there.
bool removeFromInjector(TreeInjector& injector, const std::vector<const GeneWithCost*>& genes);
