#pragma once

#include "search/SpeciesTreesArray.h"
#include "trees/SpeciesTree.h"

// The results in plain forms beside the results file, rewritten with it:
// Result.nwk, one Newick tree per line in list order, and Result.tsv, a
// header and then rank, cost, times found and tree per line. 0, or -1 when
// a file cannot be written (the message is on the error stream).
int writePlainResults(const SpeciesTreesArray& list, const String& resultFileName);
// The same for the one optimized tree of a given-tree run.
int writePlainResults(const SpeciesTree& tree, double cost, const String& resultFileName);
