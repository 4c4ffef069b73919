/*
 * Counts duplications, omissions and losses at every species-tree node twice: once with all gene
 * trees injected, and again after the anomalous genes are removed from the injector. Each node
 * then gains one for every removed gene whose species lies beneath it. preOrder fixes the order of
 * the nodes and their records once, and readScenario copies the counters into one scenario slot
 * after each injection.
 */
#include "analysis/SpeciesEvents.h"

#include <iostream>
#include <utility>

#include "analysis/AnomalyRule.h"
#include "analysis/GeneWithCost.h"
#include "foundation/Texts.h"
#include "injection/DuplicationsTree.h"
#include "injection/TreeInjector.h"

namespace {

// The nodes of the duplications tree in pre-order, with their records.
std::vector<const DuplicationsTree*> preOrder(const DuplicationsTree& root,
                                              std::vector<SpeciesNodeEvents>& records) {
  std::vector<const DuplicationsTree*> nodes;
  // Uses an explicit stack in place of recursion; children are pushed last-first, so the first
  // child is popped first, which gives left-to-right pre-order and makes each id the node's
  // position plus one.
  std::vector<std::pair<const DuplicationsTree*, int>> pending{{&root, 0}};  // node, parent id
  while (!pending.empty()) {
    auto [node, parent] = pending.back();
    pending.pop_back();
    nodes.push_back(node);
    SpeciesNodeEvents record;
    record.id = static_cast<int>(nodes.size());
    record.parent = parent;
    // The parent was popped earlier, so its record at id minus one already holds its depth.
    record.depth = parent == 0 ? 0 : records[parent - 1].depth + 1;
    record.name = std::string(node->name.c_str(), node->name.length());
    records.push_back(record);
    for (unsigned i = node->childCount(); i-- > 0;)
      pending.emplace_back(&node->child(i), record.id);
  }
  // Leaf species, gathered upward: children come after their parents.
  for (size_t i = records.size(); i-- > 0;) {
    // Walking backwards finishes each subtree before its parent; prepending puts later siblings,
    // which are seen first, after earlier ones: for children a then b, the parent gets [b] and
    // then [a, b].
    if (nodes[i]->isLeaf())
      records[i].species.insert(records[i].species.begin(), records[i].name);
    if (records[i].parent != 0) {
      auto& above = records[records[i].parent - 1].species;
      above.insert(above.begin(), records[i].species.begin(), records[i].species.end());
    }
  }
  return nodes;
}

// Fills scenario `s` of every record from the injector's injections.
void readScenario(DuplicationsTree& tree, const TreeInjector& injector,
                  const std::vector<const DuplicationsTree*>& nodes,
                  std::vector<SpeciesNodeEvents>& records, int s) {
  // nodes[i] and records[i] are the same node, because preOrder built both lists.
  tree.defineNumberOfDuplications(injector);
  for (size_t i = 0; i < nodes.size(); ++i)
    records[i].duplications[s] = nodes[i]->numberOfDuplications;
  tree.defineNumberOfOmissions(injector);
  for (size_t i = 0; i < nodes.size(); ++i)
    records[i].omissions[s] = nodes[i]->numberOfDuplications;
  tree.defineSumOfLosses(injector);
  for (size_t i = 0; i < nodes.size(); ++i) records[i].losses[s] = nodes[i]->numberOfDuplications;
}

}  // namespace

int countSpeciesEvents(const ClArray& geneTrees, const SpeciesTree& speciesTree,
                       const SrtArray& genes, const AnalysisParameters& parameters,
                       SpeciesEvents& events) {
  events = SpeciesEvents();
  DuplicationsTree tree(speciesTree);
  const std::vector<const DuplicationsTree*> nodes = preOrder(tree, events.nodes);
  TreeInjector injector(geneTrees, tree, parameters.injection);
  injector.inject();
  readScenario(tree, injector, nodes, events.nodes, 0);

  const std::vector<const GeneWithCost*> anomalous = anomalousGenes(genes, parameters.thresholds);
  // On failure, events keeps scenario 0 as already filled.
  if (!removeFromInjector(injector, anomalous))
    return -1;
  std::vector<std::string> gainedSpecies;
  for (const GeneWithCost* gene : anomalous)
    gainedSpecies.emplace_back(gene->speciesName.c_str(), gene->speciesName.length());
  events.anomalousGenes = static_cast<int>(anomalous.size());
  injector.inject();
  readScenario(tree, injector, nodes, events.nodes, 1);

  // Counts are per removed gene, not per species: two anomalous genes of species a give leaf a and
  // each of its ancestors two gains, and the break stops one gene from counting twice at a node.
  for (SpeciesNodeEvents& node : events.nodes) {
    for (const std::string& gained : gainedSpecies) {
      for (const std::string& s : node.species) {
        if (s == gained) {
          ++node.gains;
          break;
        }
      }
    }
  }
  return 0;
}
