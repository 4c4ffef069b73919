// Full local optimizations (Morvex::maximize) of random species trees
// against generated gene trees (by default 50 species and 1,000 trees), all
// from a fixed seed, so that runs on different builds compare the
// optimizer's speed.
//
//   morvex_bench_optimizer [--full] [--spr RADIUS] [--unit] [--species N]
//                          [--trees M] [--starts K]
//
// --full prices every rearrangement by a full injection instead of the
// optimizer's cost plan; the costs and pass counts must come out the same.
// --spr adds the subtree moves (SprRadius; -1 anywhere), --unit sets every
// gene branch to 1 (IgnoreLengths), --starts optimizes K random trees.
// Reports processor time per start and the peak memory of the process.
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ClArray.h"
#include "foundation/IntMatrix.h"
#include "injection/TreeInjector.h"
#include "input/GenesTable.h"
#include "search/Morvex.h"
#include "search/RandomTrees.h"
#include "settings/GlobalSettings.h"
#include "trees/GeneTree.h"
#include "trees/SpeciesTree.h"
#include "trees/TreeWalk.h"

namespace {

// The benchmark's own generator, so the data never depend on the program's.
class Lcg {
 public:
  explicit Lcg(uint64_t seed) : state_(seed) {}
  double next01() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state_ >> 11) / 9007199254740992.0;
  }
  unsigned below(unsigned n) { return static_cast<unsigned>(next01() * n) % n; }

 private:
  uint64_t state_;
};

// A plain history tree; converted to GeneTree nodes at the end.
struct Node {
  std::string species;  // leaves only
  std::vector<Node> children;
};

// The "true" species history: random splits of the species list.
Node randomHistory(std::vector<std::string> names, Lcg& rng) {
  Node node;
  if (names.size() == 1) {
    node.species = names[0];
    return node;
  }
  const std::size_t cut = 1 + rng.below(static_cast<unsigned>(names.size() - 1));
  node.children.push_back(randomHistory({names.begin(), names.begin() + cut}, rng));
  node.children.push_back(randomHistory({names.begin() + cut, names.end()}, rng));
  return node;
}

// One gene family evolving along the history: losses, duplications and
// some misplaced branches, as real gene trees have. Empty when all is lost.
bool evolve(const Node& history, Lcg& rng, Node& gene) {
  if (history.children.empty()) {
    if (rng.next01() < 0.15)
      return false;
    gene.species = history.species;
    return true;
  }
  Node copy;
  for (const Node& child : history.children) {
    Node g;
    if (evolve(child, rng, g))
      copy.children.push_back(std::move(g));
  }
  if (copy.children.empty())
    return false;
  if (copy.children.size() == 1) {
    Node only = std::move(copy.children[0]);
    copy = std::move(only);
  }
  if (copy.children.size() == 2 && !copy.children[0].children.empty() && rng.next01() < 0.15) {
    std::swap(copy.children[1], copy.children[0].children[rng.below(2)]);  // a misplaced branch
  }
  if (rng.next01() < 0.02) {
    Node second;
    if (evolve(history, rng, second)) {
      Node duplication;
      duplication.children.push_back(std::move(copy));
      duplication.children.push_back(std::move(second));
      copy = std::move(duplication);
    }
  }
  gene = std::move(copy);
  return true;
}

int leafCount(const Node& n) {
  if (n.children.empty())
    return 1;
  int count = 0;
  for (const Node& c : n.children) count += leafCount(c);
  return count;
}

void build(const Node& from, GeneTree& into, Lcg& rng, int& geneNumber) {
  into.length = 0.05 + rng.next01();
  if (from.children.empty()) {
    into.name = String((from.species + "_" + std::to_string(++geneNumber)).c_str());
    into.speciesLabel = String(from.species.c_str());
    return;
  }
  for (const Node& c : from.children) {
    const int index = into.addChild(String());
    build(c, into.child(static_cast<unsigned>(index)), rng, geneNumber);
  }
}

// The total cost by full injections, one gene tree at a time, summed in
// tree order as TreeInjector::inject() sums it (so equal to it bit for bit)
// while holding one injected tree at a time. -1 on a failure.
long double injectedCost(const ClArray& geneTrees, const SpeciesTree& speciesTree) {
  long double total = 0.0L;
  for (int i = 0; i < geneTrees.size(); ++i) {
    ClArray one(1);
    one.add(*geneTrees[i]);
    const long double cost = TreeInjector(one, speciesTree).inject();
    if (cost == -1.0L)
      return -1.0L;
    total += cost;
  }
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  bool full = false;
  bool unit = false;
  int radius = 0;
  int species = 50;
  int trees = 1000;
  int starts = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--full") {
      full = true;
    } else if (a == "--unit") {
      unit = true;
    } else if (a == "--spr" && hasValue) {
      radius = std::atoi(argv[++i]);
    } else if (a == "--species" && hasValue) {
      species = std::atoi(argv[++i]);
    } else if (a == "--trees" && hasValue) {
      trees = std::atoi(argv[++i]);
    } else if (a == "--starts" && hasValue) {
      starts = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr,
                   "Usage: morvex_bench_optimizer [--full] [--spr RADIUS] [--unit] [--species N] "
                   "[--trees M] [--starts K]\n");
      return 2;
    }
  }
  if (species < 3 || trees < 1 || starts < 1 || radius < -1) {
    std::fprintf(stderr, "species >= 3, trees >= 1, starts >= 1, radius >= -1\n");
    return 2;
  }
  setDefaultGlobalSettings();
  globalSettings.set(String("ShowProgressBar = false"));
  const int kSpecies = species;
  const int kGeneTrees = trees;

  // The seed of the first version (50 species, 1,000 trees) keeps its data.
  Lcg rng(static_cast<uint64_t>(kSpecies) * static_cast<uint64_t>(kGeneTrees));
  std::vector<std::string> names;
  for (int i = 0; i < kSpecies; ++i) names.push_back("SP" + std::to_string(i + 10));
  const Node history = randomHistory(names, rng);

  ClArray geneTrees;
  int geneNumber = 0;
  while (geneTrees.size() < kGeneTrees) {
    Node gene;
    if (!evolve(history, rng, gene) || leafCount(gene) < 3)
      continue;
    GeneTree tree(String(("FAM" + std::to_string(geneTrees.size() + 1)).c_str()));
    build(gene, tree, rng, geneNumber);
    if (unit)
      forEachNode(tree, [](GeneTree& n) { n.length = 1.0; });
    geneTrees.add(tree);
  }

  OptimizerParameters parameters;
  parameters.showProgress = false;
  parameters.sprRadius = radius;
  parameters.lengthsInUse = !unit;
  std::printf("optimizer: %d species, %d gene trees (%d genes), %s, %s, SprRadius %d\n", kSpecies,
              kGeneTrees, geneNumber, full ? "full injections" : "cost plan",
              unit ? "unit lengths" : "lengths", radius);
  double cpuTotal = 0.0;
  for (int k = 0; k < starts; ++k) {
    // A random binary species tree over all species, as a search cycle draws it.
    SpeciesTree speciesTree;
    generateSpeciesTree(geneTrees, speciesTree);
    GenesTable unusedTable;
    IntMatrix unusedProximity(1, 1);
    RandomTreeParameters uniform;
    uniform.seed = 1 + k;
    uniform.pairByProximity = false;
    randomizeSpeciesTree(speciesTree, unusedProximity, unusedTable, uniform);

    long double before = 0.0L;
    int passes = 0;
    std::string progress;
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point end;
    std::clock_t cpuStart = 0;
    std::clock_t cpuEnd = 0;
    {
      // Gone before the check below: the peak is the optimizer's.
      Morvex morvex(geneTrees, speciesTree, parameters);
      morvex.setCostPlanUse(!full);
      before = morvex.inject();
      start = std::chrono::steady_clock::now();
      cpuStart = std::clock();
      passes = morvex.maximize();
      cpuEnd = std::clock();
      end = std::chrono::steady_clock::now();
      progress = morvex.progressMarks();
    }
    if (passes < 0) {
      std::fprintf(stderr, "optimization failed\n");
      return 1;
    }
    // The final cost by fresh full injections: a check of the optimizer's pricing.
    const long double after = injectedCost(geneTrees, speciesTree);
    const double seconds = std::chrono::duration<double>(end - start).count();
    const double cpuSeconds = static_cast<double>(cpuEnd - cpuStart) / CLOCKS_PER_SEC;
    cpuTotal += cpuSeconds;
    std::printf("optimizer: start %d: cost %.3Lf -> %.3Lf, progress %s\n", k + 1, before, after,
                progress.c_str());
    // Processor time is the steadier figure on a shared machine.
    std::printf("optimizer: start %d: %.3f s in all (%.3f s of processor time)\n", k + 1, seconds,
                cpuSeconds);
    if (radius == 0) {
      // maximize walks the tree passes + 1 times: the last walk finds nothing.
      const int walks = passes + 1;
      std::printf("optimizer: %.3f s per pass over the tree (%.3f s of processor time)\n",
                  seconds / walks, cpuSeconds / walks);
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("optimizer: %.3f s of processor time per start; peak memory %.1f MB\n",
              cpuTotal / starts, usage.ru_maxrss / 1024.0);
  return 0;
}
