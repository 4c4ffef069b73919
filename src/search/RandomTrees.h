#pragma once

#include <cstdint>

#include "foundation/ClArray.h"
#include "foundation/IntMatrix.h"
#include "input/GenesTable.h"
#include "trees/SpeciesTree.h"

// The program's own pseudo-random generator (minimal standard, masked state),
// so that a seed reproduces a whole run on every platform.
void my_srandom(long seed);
float my_random01(int32_t* state);
int my_random();

// Replaces `tree` by a star of every species used by the gene trees.
void generateSpeciesTree(const ClArray& geneTrees, SpeciesTree& tree);
// Species-proximity matrix: gene trees per species on the diagonal, sibling counts elsewhere.
void calculateProximity(IntMatrix& m, const ClArray& geneTrees, const GenesTable& table);
// Replaces `tree` by a random binary tree over its leaves.
void randomizeSpeciesTree(SpeciesTree& tree, const IntMatrix& m, const GenesTable& table);
// Resolves the node's multifurcation at random, recursively.
void randomDevide(BioTree& node);
// Puts the branch with the alphabetically smallest first leaf first, everywhere.
void orderSpeciesTreeBranches(BioTree& node);
