#pragma once

#include "foundation/ClArray.h"
#include "foundation/String.h"
#include "input/GenesTable.h"
#include "trees/SpeciesTree.h"

// Finds the genes that hinder the injection, writes the report and, when
// asked, the evolutionary-events trees. 0, or -1 on failure.
int analyseInjections(const ClArray& geneTrees, const SpeciesTree& speciesTree,
                      const GenesTable& genesTable);
