#pragma once

#include <string>
#include <vector>

#include "foundation/ClArray.h"
#include "foundation/String.h"
#include "input/GenesTable.h"
#include "trees/GeneTree.h"
#include "trees/SpeciesTree.h"

// Preparation of the gene trees before injection; all modify the trees in place.
void setSpeciesOnGeneTrees(const ClArray& geneTrees, const GenesTable& table);
// Prunes genes whose species is unknown or absent from the species tree and
// drops trees left with 2 leaves or fewer; number of distinct genes removed.
int removeAbsentGenes(ClArray& geneTrees, const SpeciesTree& speciesTree);
// Prunes the first leaf named `gene`; 0, or -1 when not found (or the tree is
// a single node). Pruning repairs the shape: a node left with one child gives
// way to it, and a root left with one leaf becomes that leaf. In
// removeAbsentGenes emptied nodes are removed upward too; here they stay.
int removeGene(GeneTree& tree, const String& gene);
void equalizeLengths(GeneTree& node);
void equalizeLengths(const ClArray& geneTrees);
// Applies root scale factors and damps long leaf branches by `dampingFactor`
// (GeneTreeNormFactor); true when a tree was rescaled.
bool normalizeGeneTrees(const ClArray& geneTrees, double dampingFactor);
// A species tree the search can use: at least three leaves, each species
// once. Writes what is wrong to the error stream; 0, or -1.
int checkSpeciesTree(const Tree& speciesTree);
// The leaf names of a tree, sorted (duplicates kept).
std::vector<std::string> sortedLeafNames(const Tree& tree);
