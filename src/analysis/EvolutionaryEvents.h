#pragma once

#include <vector>

#include "analysis/AnalysisParameters.h"
#include "foundation/ClArray.h"
#include "foundation/SrtArray.h"
#include "foundation/String.h"
#include "trees/SpeciesTree.h"

// Splits a file name into base and extension; the extension runs from the
// last '.' to the end, but only when that '.' lies after the last '/'.
void splitFileName(const String& name, String& base, String& extension);

// The seven event-tree file names built from the results file name, in the
// order they are written: non-gain duplications, summed duplications and
// losses; the same for the gain scenario; the gains.
std::vector<String> eventTreeFileNames(const String& resultFileName);

// Compares the scenario where every gene is inherited with the one where the
// anomalous genes of `genes` (GeneWithCost records) are gains: writes the
// annotated species trees to the files `parameters` names and the log, and reports the losses
// each anomalous gene accounts for. The caller's gene trees stay untouched.
// 0, or -1 when a file cannot be written or a gene cannot be removed.
int analyseEvolutionaryEvents(const ClArray& geneTrees, const SpeciesTree& speciesTree,
                              const SrtArray& genes, const AnalysisParameters& parameters);
