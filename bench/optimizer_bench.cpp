// One full local optimization (Morvex::maximize) of a random species tree of
// 50 species against 1,000 gene trees, all generated from a fixed seed, so
// that runs on different builds compare the optimizer's speed.
//
//   morvex_bench_optimizer [--full]
//
// --full prices every rearrangement by a full injection instead of the
// optimizer's cost plan; the costs and pass counts must come out the same.
#include <chrono>
#include <cstdint>
#include <cstdio>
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

namespace {

constexpr int kSpecies = 50;
constexpr int kGeneTrees = 1000;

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

}  // namespace

int main(int argc, char** argv) {
  const bool full = argc > 1 && std::strcmp(argv[1], "--full") == 0;
  if (argc > 2 || (argc == 2 && !full)) {
    std::fprintf(stderr, "Usage: morvex_bench_optimizer [--full]\n");
    return 2;
  }
  setDefaultGlobalSettings();
  globalSettings.set(String("ShowProgressBar = false"));

  Lcg rng(50u * 1000u);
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
    geneTrees.add(tree);
  }

  // A random binary species tree over all species, as a search cycle draws it.
  SpeciesTree speciesTree;
  generateSpeciesTree(geneTrees, speciesTree);
  GenesTable unusedTable;
  IntMatrix unusedProximity(1, 1);
  RandomTreeParameters uniform;
  uniform.seed = 1;
  uniform.pairByProximity = false;
  randomizeSpeciesTree(speciesTree, unusedProximity, unusedTable, uniform);

  Morvex morvex(geneTrees, speciesTree);
  morvex.setCostPlanUse(!full);
  const long double before = morvex.inject();
  const auto start = std::chrono::steady_clock::now();
  const std::clock_t cpuStart = std::clock();
  const int passes = morvex.maximize();
  const std::clock_t cpuEnd = std::clock();
  const auto end = std::chrono::steady_clock::now();
  if (passes < 0) {
    std::fprintf(stderr, "optimization failed\n");
    return 1;
  }
  const long double after = TreeInjector(geneTrees, speciesTree).inject();
  const double seconds = std::chrono::duration<double>(end - start).count();
  const double cpuSeconds = static_cast<double>(cpuEnd - cpuStart) / CLOCKS_PER_SEC;
  // maximize walks the tree passes + 1 times: the last walk finds nothing.
  const int walks = passes + 1;
  std::printf("optimizer: %d species, %d gene trees (%d genes), %s\n", kSpecies, kGeneTrees,
              geneNumber, full ? "full injections" : "cost plan");
  std::printf("optimizer: cost %.3Lf -> %.3Lf in %d effective passes\n", before, after, passes);
  // Processor time is the steadier figure on a shared machine.
  std::printf("optimizer: %.3f s in all (%.3f s of processor time)\n", seconds, cpuSeconds);
  std::printf("optimizer: %.3f s per pass over the tree (%.3f s of processor time)\n",
              seconds / walks, cpuSeconds / walks);
  return 0;
}
