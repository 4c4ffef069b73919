// Injection throughput on a generated data set.
//
//   morvex_bench [--species N] [--trees N] [--leaves N] [--rounds N] [--seed N] [--plan 0|1]
//
// Builds a random binary species tree and random binary gene trees (leaf
// species drawn uniformly), all reproducible from the seed, then does what
// the local optimizer does: rearranges the species tree in place and injects
// every gene tree again, `rounds` times. Only the inject() calls are timed.
// With --plan 1 the repeated prices come from a CostPlan instead, as inside
// the optimizer; the checksum must then be the same as without it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/ClArray.h"
#include "injection/CostPlan.h"
#include "injection/TreeInjector.h"
#include "settings/GlobalSettings.h"
#include "trees/GeneTree.h"
#include "trees/SpeciesTree.h"
#include "trees/TreeManipulator.h"

namespace {

struct Options {
  long species = 100;
  long trees = 2000;
  long leaves = 40;
  long rounds = 200;
  long seed = 1;
  long plan = 0;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const char* key = argv[i];
    long* target = nullptr;
    if (std::strcmp(key, "--species") == 0)
      target = &o.species;
    if (std::strcmp(key, "--trees") == 0)
      target = &o.trees;
    if (std::strcmp(key, "--leaves") == 0)
      target = &o.leaves;
    if (std::strcmp(key, "--rounds") == 0)
      target = &o.rounds;
    if (std::strcmp(key, "--seed") == 0)
      target = &o.seed;
    if (std::strcmp(key, "--plan") == 0)
      target = &o.plan;
    if (target == nullptr || i + 1 >= argc) {
      std::cerr << "Unknown option or missing value: " << key << "\n";
      return false;
    }
    char* end = nullptr;
    *target = std::strtol(argv[++i], &end, 10);
    if (*end != '\0') {
      std::cerr << "Not a number: " << argv[i] << "\n";
      return false;
    }
  }
  if (o.species < 3 || o.trees < 1 || o.leaves < 3 || o.rounds < 1) {
    std::cerr << "Need at least 3 species, 1 gene tree, 3 leaves per tree and 1 round.\n";
    return false;
  }
  return true;
}

// Raw engine output only: the distributions of the standard library differ
// between implementations, the engine does not.
class Random {
 public:
  explicit Random(long seed) : engine_(static_cast<uint64_t>(seed)) {}
  size_t below(size_t n) { return static_cast<size_t>(engine_() % n); }
  double length() { return 0.1 + static_cast<double>(engine_() % 1000) / 500.0; }

 private:
  std::mt19937_64 engine_;
};

// A random binary shape with n leaves, grown by splitting a random leaf;
// returns the leaves in the order they were made.
template <class Node>
std::vector<Node*> growBinary(Node& root, long n, Random& random) {
  std::vector<Node*> leaves{&root};
  while (static_cast<long>(leaves.size()) < n) {
    size_t k = random.below(leaves.size());
    Node* split = leaves[k];
    split->addChild(String());
    split->addChild(String());
    leaves[k] = static_cast<Node*>(&split->child(0));
    leaves.push_back(static_cast<Node*>(&split->child(1)));
  }
  return leaves;
}

std::string speciesName(size_t k) {
  return "S" + std::to_string(k);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::cerr
        << "Usage: morvex_bench [--species N] [--trees N] [--leaves N] [--rounds N] [--seed N] "
           "[--plan 0|1]\n";
    return 2;
  }
  setDefaultGlobalSettings();
  Random random(o.seed);

  // Species nodes below the root are SpeciesTree nodes here (made by addChild).
  SpeciesTree species;
  std::vector<SpeciesTree*> speciesLeaves = growBinary(species, o.species, random);
  for (size_t k = 0; k < speciesLeaves.size(); ++k) speciesLeaves[k]->name = speciesName(k).c_str();

  ClArray geneTrees(static_cast<int>(o.trees));
  long geneNodes = 0;
  for (long t = 0; t < o.trees; ++t) {
    GeneTree gene;
    std::vector<GeneTree*> leaves = growBinary(gene, o.leaves, random);
    for (size_t k = 0; k < leaves.size(); ++k) {
      leaves[k]->name = ("g" + std::to_string(t) + "_" + std::to_string(k)).c_str();
      leaves[k]->speciesLabel = speciesName(random.below(static_cast<size_t>(o.species))).c_str();
    }
    std::vector<Tree*> stack{&gene};
    while (!stack.empty()) {
      Tree* node = stack.back();
      stack.pop_back();
      static_cast<GeneTree*>(node)->length = random.length();
      ++geneNodes;
      for (unsigned i = 0; i < node->childCount(); ++i) stack.push_back(&node->child(i));
    }
    geneTrees.add(gene);
  }

  std::vector<Tree*> movable;
  {
    std::vector<Tree*> stack{&species};
    while (!stack.empty()) {
      Tree* node = stack.back();
      stack.pop_back();
      if (node->parent() != nullptr)
        movable.push_back(node);
      for (unsigned i = 0; i < node->childCount(); ++i) stack.push_back(&node->child(i));
    }
  }

  using Clock = std::chrono::steady_clock;
  TreeInjector injector(geneTrees, species);
  const auto firstStart = Clock::now();
  const long double firstCost = injector.inject();
  const double firstSeconds = std::chrono::duration<double>(Clock::now() - firstStart).count();
  if (firstCost < 0) {
    std::cerr << "The first injection failed.\n";
    return 1;
  }
  CostPlan plan;
  if (o.plan != 0 && !plan.build(injector)) {
    std::cerr << "The cost plan could not be built.\n";
    return 1;
  }

  // Wall time and processor time: on a busy machine only the latter is fair.
  double seconds = 0.0;
  double cpuSeconds = 0.0;
  long double checksum = 0.0L;
  for (long r = 0; r < o.rounds; ++r) {
    // One rearrangement of the kind the optimizer makes: two disjoint subtrees swap places.
    for (;;) {
      Tree* x = movable[random.below(movable.size())];
      Tree* y = movable[random.below(movable.size())];
      if (x->contains(*y) || y->contains(*x))
        continue;
      TreeManipulator a(*x->parent(), x->parent()->childNumber(*x));
      TreeManipulator b(*y->parent(), y->parent()->childNumber(*y));
      if (a.interchangeChildren(b) == 0)
        break;
    }
    const auto start = Clock::now();
    const std::clock_t cpuStart = std::clock();
    bool failed = false;
    const long double cost = o.plan != 0 ? plan.cost(species, failed) : injector.inject();
    cpuSeconds += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    if (cost < 0 || failed) {
      std::cerr << "Injection failed in round " << r << ".\n";
      return 1;
    }
    checksum += cost;
  }

  const double injections = static_cast<double>(o.rounds) * static_cast<double>(o.trees);
  std::printf(
      "data set          : %ld species, %ld gene trees of %ld leaves (%ld gene-tree nodes), seed "
      "%ld\n",
      o.species, o.trees, o.leaves, geneNodes, o.seed);
  std::printf("first injection   : %.3f ms (leaf mapping included), cost %.6Lg\n",
              firstSeconds * 1e3, firstCost);
  const double nodes = static_cast<double>(o.rounds) * static_cast<double>(geneNodes);
  std::printf(
      "re-injections     : %ld rounds of %s after a rearrangement, %.3f s wall, %.3f s cpu\n",
      o.rounds, o.plan != 0 ? "CostPlan::cost()" : "inject()", seconds, cpuSeconds);
  std::printf("inject() calls/s  : %.1f wall, %.1f cpu\n", static_cast<double>(o.rounds) / seconds,
              static_cast<double>(o.rounds) / cpuSeconds);
  std::printf("injections/s      : %.0f wall, %.0f cpu (gene trees)\n", injections / seconds,
              injections / cpuSeconds);
  std::printf("ns per gene node  : %.2f wall, %.2f cpu\n", seconds * 1e9 / nodes,
              cpuSeconds * 1e9 / nodes);
  std::printf("checksum          : %.10Lg\n", checksum);
  return 0;
}
