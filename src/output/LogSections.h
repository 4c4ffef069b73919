#pragma once

#include <vector>

#include "foundation/ClArray.h"
#include "foundation/SrtArray.h"
#include "trees/SpeciesTree.h"

// Fixed log sections; each writes only while logging is on and its own switch is on.
void logOutInitialTrees(const ClArray& geneTrees, const SpeciesTree& tree);
void logOutCutResults(const ClArray& geneTrees, int removed);
void logOutAbsentGenes(const SrtArray& genes, int total);

// A gene tree the preparation dropped for having fewer than three genes left.
struct DroppedGeneTree {
  int position;  // in the gene-trees file, from 1
  String name;   // empty for an unnamed tree
  int genesLeft;
};
// Every dropped tree by position and name; written whenever logging is on,
// since nothing else tells which trees the costs leave out.
void logOutDroppedGeneTrees(const std::vector<DroppedGeneTree>& dropped);
void logOutInitialInjections(const ClArray& geneTrees, const SpeciesTree& tree, double cost);
void logOutOptimizedInjections(const ClArray& geneTrees, const SpeciesTree& tree, double cost);
void logOutNewTryHeader(int i);
void logOutNewRandomSpeciesTree(const SpeciesTree& tree);
