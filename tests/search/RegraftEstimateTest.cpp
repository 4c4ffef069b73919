// The one-walk estimates of every regraft of a pruned subtree against the
// exact price of each move, made and priced apart.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/ClArray.h"
#include "injection/CostPlan.h"
#include "injection/TreeInjector.h"
#include "search/SubtreeMove.h"
#include "support/DefaultSettingsTest.h"
#include "support/RandomGeneFamilies.h"
#include "trees/TreeWalk.h"

namespace {

// One generated workload. The seed fixes the random species and gene trees, and species, trees and
// leaves are the sizes passed to the generators. maxChildren goes to addGeneTrees, and the cases
// named Binary use 2. costRatio is a setting line applied with set. unitLengths is handed to
// CostPlan::build.
struct EstimateCase {
  const char* name;
  uint64_t seed;
  int species;
  int trees;
  int leaves;
  unsigned maxChildren;
  const char* costRatio;
  bool unitLengths;
};

// Binary and multifurcating gene trees, many and few genes per species,
// whole and fractional cost ratios, with and without lengths (lengths
// include zeros).
const EstimateCase kCases[] = {
    {"BinaryUnit", 11, 12, 30, 14, 2, "CostRatio = 1", true},
    {"BinaryLengths", 12, 14, 30, 16, 2, "CostRatio = 0.7", false},
    {"MultifurcatingUnitFraction", 13, 10, 30, 20, 4, "CostRatio = 0.3", true},
    {"ManyCopiesPerSpecies", 14, 5, 40, 30, 3, "CostRatio = 2.5", false},
    {"SpeciesRarelyShared", 15, 30, 20, 8, 5, "CostRatio = 2", true},
};

class RegraftEstimateTest : public DefaultSettingsTest {};

TEST_F(RegraftEstimateTest, EveryEstimateIsThePricedChangeWithinTheTolerance) {
  for (const EstimateCase& c : kCases) {
    SCOPED_TRACE(c.name);
    set(c.costRatio);
    RandomGeneFamilies random(c.seed);
    SpeciesTree species;
    random.speciesTree(species, c.species);
    ClArray geneTrees;
    random.addGeneTrees(geneTrees, c.trees, c.leaves, c.species, c.maxChildren);
    TreeInjector injector(geneTrees, species);
    // The injection must give a non-negative cost before a plan is built from it.
    ASSERT_GE(injector.inject(), 0.0L);
    CostPlan plan;
    ASSERT_TRUE(plan.build(injector, c.unitLengths));

    int compared = 0;
    // Each of the four rounds starts by rearranging the species tree at random. The estimates are
    // therefore checked on several topologies, each one first priced by the plan.
    for (int round = 0; round < 4; ++round) {
      random.rearrange(species);
      bool failed = false;
      // Every priced move below is compared as a difference from this cost.
      const long double base = plan.cost(species, failed);
      ASSERT_FALSE(failed);
      std::vector<Tree*> nodes;
      // The node list is taken before any move. Each move is undone before the next one, so the
      // list still describes the tree it came from.
      forEachNode(static_cast<Tree&>(species), [&nodes](Tree& n) { nodes.push_back(&n); });
      for (Tree* s : nodes) {
        if (!SubtreeMove::canPrune(*s))
          continue;
        std::vector<Tree*> targets;
        for (Tree* t : nodes) {
          if (SubtreeMove::canRegraft(*s, *t))
            targets.push_back(t);
        }
        std::vector<double> deltas;
        // Starting at -1 lets the checks below show that regraftDeltas set the tolerance itself.
        double tolerance = -1.0;
        ASSERT_TRUE(plan.regraftDeltas(species, *s, targets, deltas, tolerance));
        ASSERT_EQ(deltas.size(), targets.size());
        // Unit lengths with ratio 1 or 2 must be estimated exactly, so the tolerance is zero.
        // Ratio 0.3, or real lengths, must give a small positive tolerance below 1e-3.
        if (c.unitLengths && std::string(c.costRatio) != "CostRatio = 0.3") {
          EXPECT_EQ(tolerance, 0.0);
        } else {
          EXPECT_GT(tolerance, 0.0);
          EXPECT_LT(tolerance, 1e-3);
        }
        SubtreeMove move;
        for (size_t k = 0; k < targets.size(); ++k) {
          move.apply(*s, *targets[k]);
          const long double priced = plan.trialCost(species, failed);
          ASSERT_FALSE(failed);
          // The plan is rolled back before the move is undone, so the next trial starts from the
          // base plan again.
          plan.revertTrial();
          move.undo();
          const long double change = priced - base;
          // The priced change and the estimate must differ by no more than the tolerance. With a
          // tolerance of zero this demands equality in double.
          ASSERT_LE(std::fabs(static_cast<double>(change) - deltas[k]), tolerance)
              << "round " << round << ", target " << k << ": priced " << static_cast<double>(change)
              << ", estimated " << deltas[k];
          ++compared;
        }
        // The plan is back at the tree it priced.
        ASSERT_EQ(plan.cost(species, failed), base);
      }
    }
    // Requiring more than 100 comparisons per case keeps a case from passing with only a handful
    // of prunable nodes or targets.
    EXPECT_GT(compared, 100);
  }
}

// A pruned subtree whose parent is the root: R is then the sibling's subtree.
TEST_F(RegraftEstimateTest, PruningAChildOfTheRootIsEstimatedToo) {
  set("CostRatio = 1");
  RandomGeneFamilies random(21);
  SpeciesTree species;
  random.speciesTree(species, 9);
  ClArray geneTrees;
  random.addGeneTrees(geneTrees, 20, 12, 9, 2);
  TreeInjector injector(geneTrees, species);
  ASSERT_GE(injector.inject(), 0.0L);
  CostPlan plan;
  ASSERT_TRUE(plan.build(injector));
  bool failed = false;
  const long double base = plan.cost(species, failed);
  int checked = 0;
  for (unsigned side = 0; side < 2; ++side) {
    // Each of the root's two children is tried as the pruned subtree in turn.
    Tree& s = species.child(side);
    if (!SubtreeMove::canPrune(s))
      continue;
    std::vector<Tree*> targets;
    forEachNode(static_cast<Tree&>(species), [&](Tree& t) {
      if (SubtreeMove::canRegraft(s, t))
        targets.push_back(&t);
    });
    std::vector<double> deltas;
    double tolerance = 0.0;
    ASSERT_TRUE(plan.regraftDeltas(species, s, targets, deltas, tolerance));
    SubtreeMove move;
    for (size_t k = 0; k < targets.size(); ++k) {
      move.apply(s, *targets[k]);
      // The exact price here comes from a fresh full injection, not from the plan, so the estimate
      // is checked against a separate computation.
      const long double exact = TreeInjector(geneTrees, species).inject();
      move.undo();
      // The extra 1e-9 leaves room for rounding between the long double difference and the double
      // estimate, since the tolerance may be zero.
      EXPECT_NEAR(static_cast<double>(exact - base), deltas[k], tolerance + 1e-9) << k;
      ++checked;
    }
  }
  // At least one child of the root must have been prunable.
  EXPECT_GT(checked, 0);
}

}  // namespace
