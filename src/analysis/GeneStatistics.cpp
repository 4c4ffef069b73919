/*
 * Derives per-gene and per-tree statistics from one injected gene tree. Each gene is priced by
 * cutting it from a fresh clone of the injection and injecting the clone again. Genes within the
 * radius in the gene tree are paired to see how far apart their species lie. The records are then
 * ranked against one another before ownership passes to the caller's array, and computeTreePValues
 * ranks whole trees the same way once every tree is done.
 */
#include "analysis/GeneStatistics.h"

#include <climits>
#include <cmath>
#include <iostream>
#include <memory>
#include <vector>

#include "analysis/GeneWithCost.h"
#include "analysis/Neighbour.h"
#include "trees/CommonAncestor.h"

namespace {

// Edges between two nodes of one tree, or -1 when more than `limit` (a
// negative limit: not even a gene named twice, at distance 0, is that close).
int distanceWithin(const Tree* a, const Tree* b, int limit) {
  int edges = 0;
  return climbToCommonAncestor(a, b, limit, edges) != nullptr ? edges : -1;
}

// Edges between two species nodes.
int speciesDistance(const Tree& a, const Tree& b) {
  int edges = 0;
  return climbToCommonAncestor(&a, &b, INT_MAX, edges) != nullptr ? edges : -1;
}

}  // namespace

int computeGeneTreeStatistics(const TreeInjection& injection, int treeNumber,
                              const SpeciesTree& speciesTree, int neighbourhoodRadius,
                              ClArray& genes, GTreeWithInfo& tree, GeneTreeSummary& summary) {
  const double cost = injection.cost();
  const String& treeName = injection.name;
  // gene() has no const form; it only searches.
  TreeInjection& source = const_cast<TreeInjection&>(injection);

  // Cost increment of every gene: cut it out of a copy and inject the copy.
  std::vector<std::unique_ptr<GeneWithCost>> list;
  std::vector<const Tree*> leaves;
  double sumOfDeltas = 0.0;
  double sumOfLengths = 0.0;
  const SrtArray geneNames = injection.geneList();
  for (int i = 0; i < geneNames.count(); ++i) {
    const String& gene = *geneNames.at<String>(i);
    const String species = injection.whatSpecies(gene);
    const GeneTree& leaf = source.gene(gene);
    const double length = leaf.length;

    // Each gene gets its own clone, so cuts never add up and the original injection keeps every
    // gene and its cost.
    std::unique_ptr<TreeInjection> copy(injection.clone());
    copy->cutGene(gene);
    const long double newCost = copy->injectTo(speciesTree);
    // A failed re-injection abandons the whole tree: this return comes before adoptAt, so nothing
    // is appended to genes.
    if (newCost == -1) {
      std::cerr << std::endl;
      return -1;
    }
    const double d = static_cast<double>(newCost) - cost;
    // Differences within 1e-12 count as rounding noise and become exactly 0. Otherwise the change
    // is a percentage of the full cost: cost 200 and new cost 190 give d = -10 and costDelta = -5.
    const double costDelta = (d > -1e-12 && d < 1e-12) ? 0.0 : 100.0 * d / cost;

    list.emplace_back(new GeneWithCost(gene, species, treeNumber, treeName, costDelta, length));
    list.back()->costChange = d;
    leaves.push_back(&leaf);
    sumOfDeltas += costDelta;
    sumOfLengths += length;
  }

  const int n = static_cast<int>(list.size());
  const double meanDelta = n > 0 ? sumOfDeltas / n : 0.0;
  const double meanLength = n > 0 ? sumOfLengths / n : 0.0;

  // Neighbours within the radius and the dispersion of their species.
  std::vector<const Tree*> speciesNodes;
  for (const auto& gene : list) speciesNodes.push_back(&speciesTree.species(gene->speciesName));
  double sumOfSquares = 0.0;
  double sumOfDispersions = 0.0;
  int genesWithNeighbours = 0;
  for (int j = 0; j < n; ++j) {
    GeneWithCost& gene = *list[j];
    const double deviation = gene.costDelta - meanDelta;
    sumOfSquares += deviation * deviation;
    // relativeLength was built from the raw branch length. Dividing it by the mean makes 1.0 the
    // tree average, so length 0.3 with mean 0.2 gives 1.5.
    gene.relativeLength /= meanLength;
    long sumOfGeneDistances = 0;
    long sumOfSpeciesDistances = 0;
    for (int k = 0; k < n; ++k) {
      if (k == j)
        continue;
      // Pairs farther apart than the radius give -1 and are skipped, so only nearby genes become
      // neighbours.
      const int gd = distanceWithin(leaves[j], leaves[k], neighbourhoodRadius);
      if (gd < 0)
        continue;
      const int sd = speciesDistance(*speciesNodes[j], *speciesNodes[k]);
      gene.addNeighbour(Neighbour(gd, sd, list[k]->costDelta));
      sumOfGeneDistances += gd;
      sumOfSpeciesDistances += sd;
    }
    // Neighbours at gene distances 2 and 3 whose species lie 4 and 6 edges away give dispersion 10
    // / 5 = 2. Genes without neighbours keep dispersion 0 and stay out of the tree's mean.
    if (gene.neighbours.count() > 0) {
      // Two copies of one gene name are the same leaf, at distance 0.
      gene.dispersion = sumOfGeneDistances > 0
                            ? static_cast<double>(sumOfSpeciesDistances) / sumOfGeneDistances
                            : 0.0;
      ++genesWithNeighbours;
      sumOfDispersions += gene.dispersion;
    }
  }

  const double sigma = std::sqrt(sumOfSquares / (n - 1));
  for (int j = 0; j < n; ++j) {
    GeneWithCost& gene = *list[j];
    gene.deviation = (gene.costDelta - meanDelta) / sigma;
    int notGreaterDelta = 0;
    int notSmallerDispersion = 0;
    // The gene counts itself, so each p-value is at least 1/n; the smallest of four costDelta
    // values gets 1/4.
    for (int k = 0; k < n; ++k) {
      if (list[k]->costDelta <= gene.costDelta)
        ++notGreaterDelta;
      if (list[k]->dispersion >= gene.dispersion)
        ++notSmallerDispersion;
    }
    gene.costDeltaPValue = static_cast<double>(notGreaterDelta) / n;
    gene.dispersionPValue = static_cast<double>(notSmallerDispersion) / n;
  }

  // The records themselves go into the list, not copies of them.
  for (auto& gene : list) genes.adoptAt(std::move(gene), genes.firstBlankIndex());
  const double meanDispersion =
      genesWithNeighbours > 0 ? sumOfDispersions / genesWithNeighbours : 0.0;
  tree = GTreeWithInfo(treeName, treeNumber, meanDelta, meanDispersion);
  summary.meanCostDelta = meanDelta;
  summary.sigma = sigma;
  summary.meanDispersion = meanDispersion;
  return 0;
}

// Works like the per-gene p-values, each tree counting itself; an empty array runs no loop and
// divides by nothing.
void computeTreePValues(SrtArray& trees) {
  const int m = trees.count();
  for (int t = 0; t < m; ++t) {
    GTreeWithInfo& tree = *trees.at<GTreeWithInfo>(t);
    int notGreaterDelta = 0;
    int notSmallerDispersion = 0;
    for (int u = 0; u < m; ++u) {
      const GTreeWithInfo& other = *trees.at<GTreeWithInfo>(u);
      // With three trees whose mean dispersions are 1, 2 and 3, the tree with 3 gets dispersion
      // p-value 1/3 and the one with 1 gets 3/3.
      if (other.meanCostDelta <= tree.meanCostDelta)
        ++notGreaterDelta;
      if (other.meanDispersion >= tree.meanDispersion)
        ++notSmallerDispersion;
    }
    tree.meanCostDeltaPValue = static_cast<double>(notGreaterDelta) / m;
    tree.meanDispersionPValue = static_cast<double>(notSmallerDispersion) / m;
  }
}
