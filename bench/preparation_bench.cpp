// Preparation of very wide gene trees: removeAbsentGenes on one gene tree
// whose root has N children, in three shapes, so that the walk over the
// leaves and the pruning can be timed on wide nodes.
//
//   morvex_bench_preparation [--children N]   (default 200000)
//
// Shapes: every leaf present; every second leaf absent; N/2 cherries of a
// present and an absent gene (each pruning folds a cherry into the root).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "foundation/ClArray.h"
#include "search/preparation.h"
#include "settings/GlobalSettings.h"
#include "trees/GeneTree.h"
#include "trees/SpeciesTree.h"

namespace {

GeneTree& leafAt(GeneTree& node, int i, const char* species) {
  GeneTree& leaf = static_cast<GeneTree&>(node.child(static_cast<unsigned>(i)));
  leaf.speciesLabel = species;
  return leaf;
}

// The species of a gene: "A", "B", "C" are in the species tree, "Z" is not.
const char* speciesOf(int gene, bool everySecondAbsent) {
  if (everySecondAbsent && gene % 2 == 1)
    return "Z";
  return gene % 3 == 0 ? "A" : gene % 3 == 1 ? "B" : "C";
}

std::unique_ptr<GeneTree> wideTree(int children, bool everySecondAbsent) {
  auto tree = std::make_unique<GeneTree>(String("wide"));
  GeneTree& root = *tree;
  for (int i = 0; i < children; ++i) {
    root.addChild(String(("g" + std::to_string(i)).c_str()));
    leafAt(root, i, speciesOf(i, everySecondAbsent));
  }
  return tree;
}

std::unique_ptr<GeneTree> cherries(int children) {
  auto tree = std::make_unique<GeneTree>(String("cherries"));
  GeneTree& root = *tree;
  for (int i = 0; i < children / 2; ++i) {
    root.addChild(String());
    GeneTree& cherry = static_cast<GeneTree&>(root.child(static_cast<unsigned>(i)));
    cherry.addChild(String(("p" + std::to_string(i)).c_str()));
    cherry.addChild(String(("q" + std::to_string(i)).c_str()));
    leafAt(cherry, 0, speciesOf(i, false));
    leafAt(cherry, 1, "Z");
  }
  return tree;
}

void timePreparation(const char* shape, std::unique_ptr<GeneTree> tree,
                     const SpeciesTree& species) {
  ClArray trees;
  trees.add(*tree);
  tree.reset();
  // Processor time: the machines it runs on are shared.
  const std::clock_t start = std::clock();
  const int removed = removeAbsentGenes(trees, species);
  const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  const GeneTree* left = trees.at<GeneTree>(0);
  std::printf("%-26s %8.3f s (processor)   genes removed %7d, leaves left %7d\n", shape, seconds, removed,
              left != nullptr ? left->numberOfLeaves() : 0);
}

}  // namespace

int main(int argc, char** argv) {
  int children = 200000;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--children") == 0)
      children = std::atoi(argv[++i]);
  }
  if (children < 4) {
    std::fprintf(stderr, "--children takes a number of at least 4\n");
    return 2;
  }
  setDefaultGlobalSettings();  // the preparation asks whether to log
  SpeciesTree species;
  for (const char* name : {"A", "B", "C"}) species.addChild(String(name));

  std::printf("removeAbsentGenes on one gene tree whose root has %d children:\n", children);
  timePreparation("all leaves present", wideTree(children, false), species);
  timePreparation("every second leaf absent", wideTree(children, true), species);
  timePreparation("cherries, one gene absent", cherries(children), species);
  return 0;
}
