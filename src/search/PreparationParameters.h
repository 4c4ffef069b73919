#pragma once

// How the gene trees are prepared before the search, built once from the
// settings by the run. The defaults are those of the settings.
struct PreparationParameters {
  bool checkGeneTrees = true;            // CheckGeneTrees: prune absent genes
  bool mergeOneSpeciesSubtrees = false;  // MergeOneSpeciesSubtrees
  bool ignoreLengths = false;            // IgnoreLengths: every branch has length 1
  double normFactor = 0.0;               // GeneTreeNormFactor: damping of long leaf branches
};
