#pragma once

#include "foundation/ClArray.h"
#include "foundation/String.h"
#include "injection/InjectionParameters.h"
#include "search/SpeciesTreesArray.h"
#include "trees/SpeciesTree.h"

// The list of the best species trees the random search keeps: how a tree
// enters it and how it is loaded from an earlier run's results file.

// Enters a tree into the list, or counts one more finding of an equal tree.
// The index of the tree in the list, or -1 when the full list refuses it.
// `alreadyThere` tells that the tree was found in the list.
int enterIntoList(SpeciesTreesArray& list, const SpeciesTree& tree, double cost,
                  bool& alreadyThere);

// Loads the list from the results file of an earlier run. Every tree is
// priced anew; a written cost that is not the tree's cost is reported (one
// line each) and corrected, and a tree listed twice adds up its counts. With
// `defineLengths` the lengths dropped on reading are derived again. A
// damaged file is backed up first; an empty one is said to be empty. 0 or -1.
int resumeBestTrees(const ClArray& geneTrees, SpeciesTreesArray& list, const String& fileName,
                    bool defineLengths, const InjectionParameters& injection);
