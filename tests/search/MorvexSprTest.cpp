// Rounds of subtree moves (SprRadius) in the optimizer: the moves are priced
// like every other rearrangement, repeat exactly, and never leave a tree
// worse than the passes alone under the same lengths.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "foundation/ClArray.h"
#include "search/Morvex.h"
#include "support/DefaultSettingsTest.h"
#include "support/RandomGeneFamilies.h"
#include "trees/TreeWalk.h"

namespace {

std::string text(const Tree& tree) {
  std::ostringstream os;
  tree.printOn(os);
  return os.str();
}

struct Outcome {
  int steps;
  std::string tree;
  long double cost;  // a fresh injection of the final tree
  std::string marks;
};

Outcome optimize(const ClArray& geneTrees, const SpeciesTree& start, int radius, bool lengths,
                 bool usePlan) {
  SpeciesTree tree(start);
  OptimizerParameters parameters;
  parameters.injection.costRatio = 0.7;
  parameters.showProgress = false;
  parameters.sprRadius = radius;
  parameters.lengthsInUse = lengths;
  Morvex morvex(geneTrees, tree, parameters);
  morvex.setCostPlanUse(usePlan);
  const int steps = morvex.maximize();
  TreeInjector fresh(geneTrees, tree, parameters.injection);
  return {steps, text(tree), fresh.inject(), morvex.progressMarks()};
}

struct Data {
  SpeciesTree start;
  ClArray geneTrees;  // with their lengths
  ClArray unitTrees;  // every branch 1, as IgnoreLengths makes them
};

void makeData(uint64_t seed, int species, int trees, Data& d) {
  RandomGeneFamilies random(seed);
  random.speciesTree(d.start, species);
  for (int t = 0; t < trees; ++t) {
    std::unique_ptr<GeneTree> g = random.geneTree(species, species, 2, "g" + std::to_string(t));
    d.geneTrees.add(*g);
    forEachNode(*g, [](Tree& n) { static_cast<GeneTree&>(n).length = 1.0; });
    d.unitTrees.add(*g);
  }
}

class MorvexSprTest : public DefaultSettingsTest {};

TEST_F(MorvexSprTest, MovesNeverEndAboveThePassesAloneAndSometimesEndBelow) {
  int lower = 0;
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Data d;
    makeData(seed, 14, 25, d);
    const Outcome passes = optimize(d.unitTrees, d.start, 0, false, true);
    for (const int radius : {-1, 2}) {
      const Outcome moves = optimize(d.unitTrees, d.start, radius, false, true);
      ASSERT_GE(moves.steps, 0);
      EXPECT_LE(moves.cost, passes.cost) << "radius " << radius;
      if (moves.cost < passes.cost) {
        ++lower;
        EXPECT_NE(moves.marks.find('+'), std::string::npos) << moves.marks;
      }
    }
    EXPECT_EQ(passes.marks, std::string(static_cast<size_t>(passes.steps), '#'));
  }
  EXPECT_GT(lower, 0) << "the data must give the moves something to do";
}

// The plan prices every candidate move as a full injection would, so the
// search takes the same decisions either way; and a second run repeats the
// first exactly. With lengths the unit-length warm start comes first.
TEST_F(MorvexSprTest, SameTreeWithAndWithoutThePlanAndOnEveryRun) {
  Data d;
  makeData(9, 12, 20, d);
  for (const bool lengths : {false, true}) {
    for (const int radius : {-1, 1, 3}) {
      SCOPED_TRACE(std::string(lengths ? "lengths" : "unit") + ", radius " +
                   std::to_string(radius));
      const ClArray& trees = lengths ? d.geneTrees : d.unitTrees;
      const Outcome planned = optimize(trees, d.start, radius, lengths, true);
      const Outcome full = optimize(trees, d.start, radius, lengths, false);
      const Outcome again = optimize(trees, d.start, radius, lengths, true);
      ASSERT_GT(planned.steps, 0);
      EXPECT_EQ(full.tree, planned.tree);
      EXPECT_EQ(full.cost, planned.cost);
      EXPECT_EQ(full.marks, planned.marks);
      EXPECT_EQ(again.tree, planned.tree);
      EXPECT_EQ(again.marks, planned.marks);
    }
  }
}

}  // namespace
