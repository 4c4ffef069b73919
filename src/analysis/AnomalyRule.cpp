#include "analysis/AnomalyRule.h"

#include <cstring>

#include "analysis/GeneWithCost.h"
#include "settings/GlobalSettings.h"

bool isAnomalous(const Object& record) {
  if (std::strcmp(record.nameOf(), "GeneWithCost") != 0)
    return false;
  const GeneWithCost* gene = dynamic_cast<const GeneWithCost*>(&record);
  if (gene == nullptr)
    return false;
  return gene->costDelta <= globalSettings.getRealSettingValue("CostDeltaThreshold") &&
         gene->dispersion >= globalSettings.getRealSettingValue("DispersionThreshold") &&
         gene->costDeltaPValue <= globalSettings.getRealSettingValue("CostDeltaPValueThreshold") &&
         gene->dispersionPValue <= globalSettings.getRealSettingValue("DispersionPValueThreshold");
}
