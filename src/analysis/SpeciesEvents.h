#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ClArray.h"
#include "foundation/SrtArray.h"
#include "analysis/AnalysisParameters.h"
#include "trees/SpeciesTree.h"

// Event counts of every species-tree node in the two scenarios of the
// evolutionary-events pass: all genes inherited, and the anomalous genes
// taken out of the gene trees (counted as gains instead). Read by the
// report's species-tree picture and by the events table; the counters are
// those of the event-tree files.
struct SpeciesNodeEvents {
  int id = 0;      // 1 for the root, then pre-order
  int parent = 0;  // id of the parent; 0 for the root
  int depth = 0;   // edges from the root
  std::string name;
  std::vector<std::string> species;  // leaf names below the node, left to right
  // [0]: all genes; [1]: without the anomalous genes.
  uint32_t duplications[2] = {0, 0};  // at this node
  uint32_t omissions[2] = {0, 0};     // at this node
  uint32_t losses[2] = {0, 0};        // duplications and omissions summed over the subtree
  uint32_t gains = 0;                 // anomalous genes of the subtree's species
};

struct SpeciesEvents {
  std::vector<SpeciesNodeEvents> nodes;  // pre-order, the root first
  int anomalousGenes = 0;                // removed for the second scenario
};

// Counts the events on copies of the trees; the caller's trees stay as they
// are. `genes` holds the GeneWithCost records with the anomaly marks. -1 when
// an anomalous gene cannot be removed from its tree (reported on the error
// stream), otherwise 0.
// The injections are priced and the anomalies judged as `parameters` say.
int countSpeciesEvents(const ClArray& geneTrees, const SpeciesTree& speciesTree,
                       const SrtArray& genes, const AnalysisParameters& parameters,
                       SpeciesEvents& events);
