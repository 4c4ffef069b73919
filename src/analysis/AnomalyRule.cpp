#include "analysis/AnomalyRule.h"

#include <cstring>

#include "analysis/GeneWithCost.h"

bool isAnomalous(const Object& record, const AnomalyThresholds& thresholds) {
  if (std::strcmp(record.nameOf(), "GeneWithCost") != 0)
    return false;
  const GeneWithCost* gene = dynamic_cast<const GeneWithCost*>(&record);
  if (gene == nullptr)
    return false;
  return gene->costDelta <= thresholds.costDelta && gene->dispersion >= thresholds.dispersion &&
         gene->costDeltaPValue <= thresholds.costDeltaPValue &&
         gene->dispersionPValue <= thresholds.dispersionPValue;
}
