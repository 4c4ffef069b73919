#pragma once

#include <vector>

#include "analysis/AnalysisParameters.h"
#include "analysis/GeneStatistics.h"
#include "foundation/ClArray.h"
#include "foundation/SrtArray.h"
#include "foundation/String.h"
#include "input/GenesTable.h"

// Everything the report reads, filled by the per-tree statistics pass.
struct AnalysisResults {
  const ClArray* injections = nullptr;     // non-owning: injections in input order
  const GenesTable* genesTable = nullptr;  // non-owning: species of the species section
  SrtArray sortedInjections;               // InjectionByCost of each injection, cheapest first
  SrtArray genes;                          // GeneWithCost of all trees, most scattered first
  SrtArray trees;                          // GTreeWithInfo, most scattered first
  std::vector<GeneTreeSummary> summaries;  // per tree, input order
  AnomalyThresholds thresholds;            // which genes the report calls anomalous

  int numberOfTrees() const { return injections != nullptr ? injections->size() : 0; }
};
