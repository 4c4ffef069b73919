#pragma once

#include "foundation/ClArray.h"
#include "input/GenesTable.h"
#include "trees/SpeciesTree.h"

// Readers of the input files named by the settings. Each returns -1 on failure.
int readGenesTable(GenesTable& table);
// Number of gene trees read.
int readGeneTrees(ClArray& trees);
// 1 when a tree was read, 0 when the file holds none.
int readSpeciesTree(SpeciesTree& tree);
// Reads the results file; number of species trees read. A syntax error after
// at least one tree is tolerated; `damaged`, when given, tells it happened.
int readSpeciesTrees(ClArray& trees, bool* damaged = nullptr);
