// Statistics of the genes of one gene tree, checked against values worked
// out by hand on the data set of AnalysisData.h (cost ratio 0.1).
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "analysis/AnalysisData.h"
#include "analysis/GTreeWithInfo.h"
#include "analysis/GeneStatistics.h"
#include "analysis/GeneWithCost.h"
#include "analysis/Neighbour.h"
#include "injection/TreeInjector.h"
#include "settings/GlobalSettings.h"
#include "support/DefaultSettingsTest.h"

namespace {

using namespace analysis_test;

std::string neighboursOf(const GeneWithCost& gene) {
  std::ostringstream os;
  for (int i = 0; i < gene.neighbours.count(); ++i) {
    if (i > 0)
      os << ", ";
    gene.neighbours[i]->printOn(os);
  }
  return os.str();
}

class GeneStatisticsTest : public DefaultSettingsTest {
 protected:
  void SetUp() override {
    DefaultSettingsTest::SetUp();
    set("CostRatio = 0.1");
  }

  // Injects the trees into the species tree and computes tree `index`.
  void compute(int index, int radius) {
    TreeInjector injector(trees, species);
    ASSERT_NE(injector.inject(), -1);
    genes.flush();
    ASSERT_EQ(computeGeneTreeStatistics(injector.injection(index), index + 1, species, radius,
                                        genes, info, summary),
              0);
  }
  const GeneWithCost& gene(int i) const { return *genes.at<GeneWithCost>(i); }

  SpeciesTree species = speciesTree(kSpecies);
  ClArray trees;
  ClArray genes;
  GTreeWithInfo info;
  GeneTreeSummary summary;
};

// Tree 1 costs 2.3; cutting A1, A2, B1, C1, D1 gives 2.5, 0, 2.5, 2.2, 1.3.
TEST_F(GeneStatisticsTest, CostIncrementsDeviationsAndPValuesOfAMisplacedGene) {
  addGeneTree(trees, kFirstTree);
  compute(0, 5);
  ASSERT_EQ(genes.size(), 5);
  const char* names[] = {"A1", "A2", "B1", "C1", "D1"};
  const char* species[] = {"A", "A", "B", "C", "D"};
  const double deltas[] = {200.0 / 23, -100.0, 200.0 / 23, -100.0 / 23, -1000.0 / 23};
  const double deltaPValues[] = {1.0, 0.2, 1.0, 0.6, 0.4};
  // Deviations from the mean -600/23, in units of 1/23, over sigma = sqrt(1145000)/23.
  const double offsets[] = {800, -1700, 800, 500, -400};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(gene(i).geneName, names[i]);
    EXPECT_EQ(gene(i).speciesName, species[i]);
    EXPECT_EQ(gene(i).treeNumber, 1);
    EXPECT_EQ(gene(i).treeName, "first");
    EXPECT_NEAR(gene(i).costDelta, deltas[i], 1e-9);
    EXPECT_DOUBLE_EQ(gene(i).costDeltaPValue, deltaPValues[i]);
    EXPECT_NEAR(gene(i).deviation, offsets[i] / std::sqrt(1145000.0), 1e-9);
    EXPECT_DOUBLE_EQ(gene(i).relativeLength, 1.0);
  }
  EXPECT_NEAR(summary.meanCostDelta, -600.0 / 23, 1e-9);
  EXPECT_NEAR(summary.sigma, std::sqrt(1145000.0) / 23, 1e-9);
  EXPECT_NEAR(info.meanCostDelta, -600.0 / 23, 1e-9);
  EXPECT_EQ(info.treeNumber, 1);
  EXPECT_EQ(info.treeName, "first");
  EXPECT_DOUBLE_EQ(info.meanCostDeltaPValue, -1.0);
}

// Species distances over gene distances of the neighbours within 5 edges.
TEST_F(GeneStatisticsTest, NeighboursAndDispersionWithinTheDefaultRadius) {
  addGeneTree(trees, kFirstTree);
  compute(0, 5);
  // A1's neighbours B1, C1, A2, D1 by gene distance; A2 and D1 tie at 5 and
  // keep the gene-list order.
  EXPECT_EQ(neighboursOf(gene(0)), "2/2, 4/4, 5/0, 5/4");
  EXPECT_EQ(neighboursOf(gene(1)), "2/4, 3/4, 5/0, 5/2");
  const double dispersions[] = {10.0 / 16, 10.0 / 15, 12.0 / 16, 14.0 / 14, 14.0 / 15};
  const double dispersionPValues[] = {1.0, 0.8, 0.6, 0.2, 0.4};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(gene(i).geneName.c_str());
    EXPECT_DOUBLE_EQ(gene(i).dispersion, dispersions[i]);
    EXPECT_DOUBLE_EQ(gene(i).dispersionPValue, dispersionPValues[i]);
  }
  EXPECT_DOUBLE_EQ(info.meanDispersion, 3.975 / 5);
  EXPECT_DOUBLE_EQ(summary.meanDispersion, 3.975 / 5);
  // Each neighbour carries the other gene's cost increment.
  const Neighbour& first = *gene(0).neighbours.at<Neighbour>(0);
  EXPECT_NEAR(first.costDelta, 200.0 / 23, 1e-9);
}

TEST_F(GeneStatisticsTest, ASmallerRadiusLeavesOnlyCloseNeighbours) {
  addGeneTree(trees, kFirstTree);
  compute(0, 3);
  EXPECT_EQ(neighboursOf(gene(0)), "2/2");
  EXPECT_EQ(neighboursOf(gene(1)), "2/4, 3/4");
  EXPECT_DOUBLE_EQ(gene(1).dispersion, 1.6);
  // The most scattered gene of five has p-value 1/5: it counts itself.
  EXPECT_DOUBLE_EQ(gene(1).dispersionPValue, 0.2);
  EXPECT_DOUBLE_EQ(gene(0).dispersionPValue, 1.0);
}

TEST_F(GeneStatisticsTest, RadiusZeroGivesNoNeighbours) {
  addGeneTree(trees, kFirstTree);
  compute(0, 0);
  for (int i = 0; i < genes.size(); ++i) {
    SCOPED_TRACE(gene(i).geneName.c_str());
    EXPECT_EQ(gene(i).neighbours.count(), 0);
    EXPECT_EQ(gene(i).dispersion, 0.0);
    EXPECT_DOUBLE_EQ(gene(i).dispersionPValue, 1.0);
  }
  EXPECT_EQ(info.meanDispersion, 0.0);
}

TEST_F(GeneStatisticsTest, AGeneNamedTwiceIsItsOwnNeighbourWithoutUndefinedDispersion) {
  // Both A1 records find the same leaf, at distance 0: the dispersion 0/0 is taken as 0.
  addGeneTree(trees, "((A1,A1),B1,C1)");
  compute(0, 0);
  ASSERT_EQ(gene(0).geneName, "A1");
  ASSERT_EQ(gene(1).geneName, "A1");
  EXPECT_EQ(neighboursOf(gene(0)), "0/0");
  EXPECT_EQ(gene(0).dispersion, 0.0);
  EXPECT_EQ(info.meanDispersion, 0.0);
}

TEST_F(GeneStatisticsTest, ANegativeRadiusGivesNoNeighboursEvenToAGeneNamedTwice) {
  addGeneTree(trees, "((A1,A1),B1,C1)");
  compute(0, -1);
  for (int i = 0; i < genes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(gene(i).neighbours.count(), 0);
  }
}

TEST_F(GeneStatisticsTest, UnchangedCostGivesAnIncrementOfExactlyZero) {
  // Cutting A1 or A2 leaves the other in the cherry's place: still cost 0.1.
  addGeneTree(trees, "(((A1,A2)p,B1)q,(C1,D1)r,A3)");
  compute(0, 5);
  const double deltas[] = {0.0, 0.0, -100.0, 200.0, 200.0, 200.0};  // A1 A2 A3 B1 C1 D1
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(gene(i).geneName.c_str());
    EXPECT_NEAR(gene(i).costDelta, deltas[i], 1e-9);
  }
  EXPECT_EQ(gene(0).costDelta, 0.0);
  EXPECT_EQ(gene(1).costDelta, 0.0);
}

TEST_F(GeneStatisticsTest, ACostChangeOfRoundingOnlyCountsAsNoChange) {
  // Cutting C1 changes the cost by 5.6e-17 through the order of additions alone.
  addGeneTree(trees, "((B1:1.1,D1:0.2)x:0.2,(A1:0.7,(C1:0.2,B2:0.1)y:0.1)z:0.1)");
  compute(0, 5);
  ASSERT_EQ(gene(3).geneName, "C1");
  EXPECT_EQ(gene(3).costDelta, 0.0);
  EXPECT_NEAR(gene(0).costDelta, -1700.0 / 33, 1e-9);  // A1: 0.33 -> 0.16
}

TEST_F(GeneStatisticsTest, LengthsAreRelativeToTheTreeMean) {
  addGeneTree(trees, "((A1:3,C1),(B1,D1))");
  compute(0, 5);
  EXPECT_DOUBLE_EQ(gene(0).relativeLength, 2.0);  // 3 / 1.5
  for (int i = 1; i < 4; ++i) EXPECT_DOUBLE_EQ(gene(i).relativeLength, 1.0 / 1.5);
}

TEST_F(GeneStatisticsTest, TreePValuesCountTheTreeItself) {
  addGeneTree(trees, kFirstTree);
  addGeneTree(trees, kSecondTree);
  SrtArray infos;
  for (int t = 0; t < 2; ++t) {
    compute(t, 5);
    infos.add(info);
  }
  computeTreePValues(infos);
  // Tree 2: every cut costs 1.4 instead of 0.4 (+250 %), dispersion 1 everywhere.
  const GTreeWithInfo& top = *infos.at<GTreeWithInfo>(0);
  const GTreeWithInfo& bottom = *infos.at<GTreeWithInfo>(1);
  EXPECT_EQ(top.treeNumber, 2);  // the more scattered tree comes first
  EXPECT_NEAR(top.meanCostDelta, 250.0, 1e-9);
  EXPECT_DOUBLE_EQ(top.meanDispersion, 1.0);
  EXPECT_DOUBLE_EQ(top.meanCostDeltaPValue, 1.0);
  EXPECT_DOUBLE_EQ(top.meanDispersionPValue, 0.5);
  EXPECT_EQ(bottom.treeNumber, 1);
  EXPECT_DOUBLE_EQ(bottom.meanCostDeltaPValue, 0.5);
  EXPECT_DOUBLE_EQ(bottom.meanDispersionPValue, 1.0);
}

}  // namespace
