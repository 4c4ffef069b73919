#pragma once

#include "analysis/AnalysisParameters.h"
#include "foundation/ClArray.h"
#include "foundation/String.h"
#include "input/GenesTable.h"
#include "trees/SpeciesTree.h"

// Finds the genes that hinder the injection, writes the report and, when
// asked, the evolutionary-events trees; every injection is priced with the
// analysis's own cost ratio. 0, or -1 on failure.
int analyseInjections(const ClArray& geneTrees, const SpeciesTree& speciesTree,
                      const GenesTable& genesTable, const AnalysisParameters& parameters);
