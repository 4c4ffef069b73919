// Event counts per species node on the data set of AnalysisData.h, where A2
// sits among C and D. The per-node figures add up to the event-tree files:
// losses ((A,B)AB_3_,(C,D)CD_4_)R_9_ with all genes, ((A,B)AB_2_,(C,D)CD_2_)R_4_
// without A2, and two duplications at R that go away with A2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/AnalysisData.h"
#include "analysis/GeneWithCost.h"
#include "analysis/SpeciesEvents.h"
#include "support/DefaultSettingsTest.h"

namespace {

using namespace analysis_test;

// Builds a gene with a drop of 50, a dispersion of 5 and both p-values at 0.01. The test below
// expects such a record to be counted in anomalousGenes, while B1, with a positive delta, is not.
GeneWithCost anomalous(const char* gene, const char* species, int tree) {
  GeneWithCost g(String(gene), String(species), tree, String(""), -50.0, 1.0);
  g.dispersion = 5.0;
  g.costDeltaPValue = 0.01;
  g.dispersionPValue = 0.01;
  return g;
}

class SpeciesEventsTest : public DefaultSettingsTest {
 protected:
  // The base SetUp runs first, and then the two gene trees of the data set are added to trees in a
  // fixed order.
  void SetUp() override {
    DefaultSettingsTest::SetUp();
    addGeneTree(trees, kFirstTree);
    addGeneTree(trees, kSecondTree);
  }

  SpeciesTree species = speciesTree(kSpecies);
  ClArray trees;
  AnalysisParameters parameters;
};

TEST_F(SpeciesEventsTest, CountsEachNodeWithAndWithoutTheAnomalousGenes) {
  SrtArray genes;
  genes.add(anomalous("A2", "A", 1));
  genes.add(GeneWithCost(String("B1"), String("B"), 1, String(""), 5.0, 1.0));  // not anomalous
  SpeciesEvents events;
  // A return value of 0 means the counting succeeded.
  ASSERT_EQ(countSpeciesEvents(trees, species, genes, parameters, events), 0);
  EXPECT_EQ(events.anomalousGenes, 1);

  struct Expected {
    const char* name;
    int parent, depth;
    const char* species;
    // Index 0 holds the counts with all genes and index 1 the counts without the anomalous genes.
    // Gains are kept as a single count.
    unsigned dup0, om0, loss0, dup1, om1, loss1, gains;
  };
  // The nodes come depth first: R, AB, A, B, CD, C, D. Each parent is given by its id, so AB is 2
  // and CD is 5. Gains of 1 lie along R, AB and A, the species of A2.
  const Expected expected[] = {
      {"R", 0, 0, "ABCD", 2, 0, 9, 0, 0, 4, 1}, {"AB", 1, 1, "AB", 0, 3, 3, 0, 2, 2, 1},
      {"A", 2, 2, "A", 0, 0, 0, 0, 0, 0, 1},    {"B", 2, 2, "B", 0, 0, 0, 0, 0, 0, 0},
      {"CD", 1, 1, "CD", 0, 4, 4, 0, 2, 2, 0},  {"C", 5, 2, "C", 0, 0, 0, 0, 0, 0, 0},
      {"D", 5, 2, "D", 0, 0, 0, 0, 0, 0, 0},
  };
  ASSERT_EQ(events.nodes.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    const SpeciesNodeEvents& n = events.nodes[i];
    const Expected& e = expected[i];
    SCOPED_TRACE(e.name);
    std::string below;
    // Joins the species names below the node, so R gives "ABCD".
    for (const std::string& s : n.species) below += s;
    EXPECT_EQ(n.id, i + 1);
    EXPECT_EQ(n.name, e.name);
    EXPECT_EQ(n.parent, e.parent);
    EXPECT_EQ(n.depth, e.depth);
    EXPECT_EQ(below, e.species);
    EXPECT_EQ(n.duplications[0], e.dup0);
    EXPECT_EQ(n.omissions[0], e.om0);
    EXPECT_EQ(n.losses[0], e.loss0);
    EXPECT_EQ(n.duplications[1], e.dup1);
    EXPECT_EQ(n.omissions[1], e.om1);
    EXPECT_EQ(n.losses[1], e.loss1);
    EXPECT_EQ(n.gains, e.gains);
  }
}

TEST_F(SpeciesEventsTest, WithoutAnomalousGenesBothScenariosAreTheSame) {
  SrtArray genes;
  SpeciesEvents events;
  // An empty gene list marks no gene as anomalous.
  ASSERT_EQ(countSpeciesEvents(trees, species, genes, parameters, events), 0);
  EXPECT_EQ(events.anomalousGenes, 0);
  for (const SpeciesNodeEvents& n : events.nodes) {
    EXPECT_EQ(n.duplications[0], n.duplications[1]) << n.name;
    EXPECT_EQ(n.omissions[0], n.omissions[1]) << n.name;
    EXPECT_EQ(n.losses[0], n.losses[1]) << n.name;
    EXPECT_EQ(n.gains, 0u) << n.name;
  }
}

}  // namespace
