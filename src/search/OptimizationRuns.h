#pragma once

#include <string>

#include "foundation/ClArray.h"
#include "foundation/IntMatrix.h"
#include "input/GenesTable.h"
#include "search/SpeciesTreesArray.h"
#include "trees/SpeciesTree.h"

// The two searches of the program and the results file.

// Injects the gene trees into the given species tree; prints the injections
// (InjectOnly) or optimizes the tree once and writes it. 0 or -1.
int optimizeGivenSpeciesTree(const ClArray& geneTrees, SpeciesTree& tree);
// Optimizes NumberOfRandomSpeciesTrees random species trees, keeping the best
// in a list that is autosaved, written at the end and resumable. 0 or -1; on
// success `tree` holds the best tree found.
int optimizeRandomSpeciesTrees(const ClArray& geneTrees, SpeciesTree& tree, const GenesTable& table,
                               const IntMatrix& proximity);
// Writes the list to ResultFileName, one tree per line. 0 or -1.
int writeResults(const SpeciesTreesArray& list);
// The log section of the best trees; R is NumberOfResultSpeciesTrees.
void logOutBestSpeciesTrees(const SpeciesTree& best, const SpeciesTreesArray& list, int R);

// One results-file root name such as "cost_12.5x3" taken apart. `hasCost`
// is false when the name holds no "cost_"; `count` is at least 1.
struct ResultLabel {
  bool hasCost = false;
  double cost = 0.0;
  unsigned long count = 1;
};
ResultLabel parseResultLabel(const String& rootName);
// Text of a results file with every ":length" removed, so that files written
// with DefineLengthsOnSpeciesTree read back with the species-tree grammar.
std::string stripBranchLengths(const std::string& text);
