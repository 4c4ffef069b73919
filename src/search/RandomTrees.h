#pragma once

#include <cstdint>

#include "foundation/ClArray.h"
#include "foundation/IntMatrix.h"
#include "foundation/String.h"
#include "input/GenesTable.h"
#include "search/SearchParameters.h"
#include "trees/SpeciesTree.h"

// The program's own pseudo-random generator (minimal standard, masked state),
// so that a seed reproduces a whole run on every platform.
//
// The one generator state of the program, stored XOR-ed with a mask;
// 0x55555555 before any seeding.
extern int32_t myrand_idum;
void my_srandom(long seed);
// One step on *state; u in (0, 1].
float my_random01(int32_t* state);
// One step on myrand_idum; 0 ... 2147483647.
int my_random();
// randomizeSpeciesTree seeds the generator from its seed on its first
// call only; this makes the next call seed again (tests start from a known state).
void resetRandomSeeding();

// Replaces `tree` by a star of every species used by the gene trees.
void generateSpeciesTree(const ClArray& geneTrees, SpeciesTree& tree);
// Species-proximity matrix: gene trees per species on the diagonal, sibling counts elsewhere.
void calculateProximity(IntMatrix& m, const ClArray& geneTrees, const GenesTable& table);
// Replaces `tree` by a random binary tree over its leaves, uniformly or (with
// pairByProximity) pairing species that are often siblings in the gene
// trees. A species with no gene tree in `m` (zero diagonal) gets no partner.
void randomizeSpeciesTree(SpeciesTree& tree, const IntMatrix& m, const GenesTable& table,
                          const RandomTreeParameters& parameters);
// Resolves the node's multifurcation at random, recursively.
void randomDevide(BioTree& node);
// Puts the branch with the alphabetically smallest first leaf first, everywhere.
void orderSpeciesTreeBranches(BioTree& node);
