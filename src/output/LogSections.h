#pragma once

#include "foundation/ClArray.h"
#include "foundation/SrtArray.h"
#include "trees/SpeciesTree.h"

// Fixed log sections; each writes only while logging is on and its own switch is on.
void logOutInitialTrees(const ClArray& geneTrees, const SpeciesTree& tree);
void logOutCutResults(const ClArray& geneTrees, int removed);
void logOutAbsentGenes(const SrtArray& genes, int total);
void logOutInitialInjections(const ClArray& geneTrees, const SpeciesTree& tree, double cost);
void logOutOptimizedInjections(const ClArray& geneTrees, const SpeciesTree& tree, double cost);
void logOutNewTryHeader(int i);
void logOutNewRandomSpeciesTree(const SpeciesTree& tree);
