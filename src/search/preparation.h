#pragma once

#include "foundation/ClArray.h"
#include "input/GenesTable.h"
#include "trees/GeneTree.h"
#include "trees/SpeciesTree.h"

// Preparation of the gene trees before injection; all modify the trees in place.
void setSpeciesOnGeneTrees(const ClArray& geneTrees, const GenesTable& table);
// Prunes genes whose species is unknown or absent from the species tree and
// drops trees left with 2 leaves or fewer; number of distinct genes removed.
int removeAbsentGenes(ClArray& geneTrees, const SpeciesTree& speciesTree);
// Prunes the first leaf named `gene`; 0, or -1 when not found.
int removeGene(GeneTree& tree, const String& gene);
void equalizeLengths(GeneTree& node);
void equalizeLengths(const ClArray& geneTrees);
// Applies root scale factors and damps long leaf branches; true when a tree was rescaled.
bool normalizeGeneTrees(const ClArray& geneTrees);
