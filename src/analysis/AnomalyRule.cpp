/*
 * Decides which gene records count as anomalous under the four thresholds, collects those from a
 * sorted array, and removes listed genes from the injections of a TreeInjector. isAnomalous is the
 * one test; anomalousGenes filters an array with it. removeFromInjector works through its list in
 * order and stops at the first gene it cannot remove.
 */
#include "analysis/AnomalyRule.h"

#include <cstring>
#include <iostream>

#include "analysis/GeneWithCost.h"
#include "foundation/SrtArray.h"
#include "foundation/Texts.h"
#include "injection/TreeInjector.h"
#include "search/preparation.h"

bool isAnomalous(const Object& record, const AnomalyThresholds& thresholds) {
  // Records of any other class are never anomalous; the class name is checked before the cast.
  if (std::strcmp(record.nameOf(), "GeneWithCost") != 0)
    return false;
  const GeneWithCost* gene = dynamic_cast<const GeneWithCost*>(&record);
  if (gene == nullptr)
    return false;
  // All four must hold. With the defaults, a gene with cost delta -8 and dispersion 2.5 qualifies
  // only if both p-values are at most 0.1.
  return gene->costDelta <= thresholds.costDelta && gene->dispersion >= thresholds.dispersion &&
         gene->costDeltaPValue <= thresholds.costDeltaPValue &&
         gene->dispersionPValue <= thresholds.dispersionPValue;
}

std::vector<const GeneWithCost*> anomalousGenes(const SrtArray& genes,
                                                const AnomalyThresholds& thresholds) {
  std::vector<const GeneWithCost*> found;
  for (int i = 0; i < genes.count(); ++i) {
    const Clonable* record = genes[i];
    if (record == nullptr || !isAnomalous(*record, thresholds))
      continue;
    const auto* gene = dynamic_cast<const GeneWithCost*>(record);
    if (gene != nullptr)
      found.push_back(gene);
  }
  return found;
}

bool removeFromInjector(TreeInjector& injector, const std::vector<const GeneWithCost*>& genes) {
  for (const GeneWithCost* gene : genes) {
    // Tree numbers start at 1. An out-of-range number or a failing removeGene prints a message and
    // returns false at once, and genes removed before it stay removed.
    const int index = gene->treeNumber - 1;
    if (index < 0 || index >= injector.count() ||
        removeGene(injector.injection(index), gene->geneName) != 0) {
      std::cerr << textf(TextId::CannotRemoveGene, gene->geneName) << std::endl;
      return false;
    }
  }
  return true;
}
