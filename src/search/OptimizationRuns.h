#pragma once

#include "foundation/ClArray.h"
#include "foundation/IntMatrix.h"
#include "input/GenesTable.h"
#include "search/RemoteTries.h"
#include "search/SearchParameters.h"
#include "search/SpeciesTreesArray.h"
#include "trees/SpeciesTree.h"

// The two searches of the program.

// Injects the gene trees into the given species tree; prints the injections
// (InjectOnly) or optimizes the tree once and writes it. 0 or -1.
int optimizeGivenSpeciesTree(const ClArray& geneTrees, SpeciesTree& tree,
                             const SearchParameters& parameters);
// Optimizes `randomTries` random species trees, keeping the best
// in a list that is autosaved, written at the end and resumable. 0 or -1; on
// success `tree` holds the best tree found.
int optimizeRandomSpeciesTrees(const ClArray& geneTrees, SpeciesTree& tree, const GenesTable& table,
                               const IntMatrix& proximity, const SearchParameters& parameters);
// The same, also handing tries to `remote` (may be null) besides the threads.
int optimizeRandomSpeciesTrees(const ClArray& geneTrees, SpeciesTree& tree, const GenesTable& table,
                               const IntMatrix& proximity, const SearchParameters& parameters,
                               RemoteTries* remote);
// One random try away from the console and the log file: `outcome.tree`
// holds the start tree and is optimized in place; the try's console and log
// text are kept in `outcome`. Any thread may run it.
void optimizeRandomTry(const ClArray& geneTrees, const SearchParameters& parameters,
                       TryOutcome& outcome);
// The log section of the best trees; R is the size of the list (0: unlimited).
void logOutBestSpeciesTrees(const SpeciesTree& best, const SpeciesTreesArray& list, int R);
