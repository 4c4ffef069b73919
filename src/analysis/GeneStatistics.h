#pragma once

#include "analysis/GTreeWithInfo.h"
#include "foundation/ClArray.h"
#include "foundation/SrtArray.h"
#include "injection/TreeInjection.h"
#include "trees/SpeciesTree.h"

// What the report shows about one gene tree besides its GTreeWithInfo.
struct GeneTreeSummary {
  double meanCostDelta = 0.0;
  double sigma = 0.0;           // square root of the unbiased variance of costDelta
  double meanDispersion = 0.0;  // over the genes that have neighbours
};

// Statistics of the genes of one injected gene tree (the injection must have
// been injected into speciesTree with the analysis cost ratio). Appends one
// GeneWithCost per gene, in gene-list order, to `genes`, fills `tree` and
// `summary`. Every gene is cut out of a copy of the injection, which is then
// injected again. 0, or -1 when a re-injection fails.
int computeGeneTreeStatistics(const TreeInjection& injection, int treeNumber,
                              const SpeciesTree& speciesTree, int neighbourhoodRadius,
                              ClArray& genes, GTreeWithInfo& tree, GeneTreeSummary& summary);

// Empirical p-values of every tree's means among all trees (the tree itself
// counted); the array holds GTreeWithInfo records.
void computeTreePValues(SrtArray& trees);
