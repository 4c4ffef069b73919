// The optimizer prices its rearrangements with a CostPlan, on one thread or
// shared out among several; it must take exactly the decisions it takes when
// every price is a full injection.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "foundation/ClArray.h"
#include "search/Morvex.h"
#include "settings/GlobalSettings.h"
#include "support/DefaultSettingsTest.h"
#include "support/RandomGeneFamilies.h"
#include "trees/TreeWalk.h"

namespace {

class MorvexCostPlanTest : public DefaultSettingsTest {
 protected:
  void SetUp() override {
    DefaultSettingsTest::SetUp();
    set("ShowProgressBar = false");
    set("CostRatio = 0.7");
  }

  static std::string text(const Tree& tree) {
    std::ostringstream os;
    tree.printOn(os);
    return os.str();
  }

  struct Outcome {
    int passes;
    std::string tree;
    long double cost;
  };

  // Optimizes a copy of `start`; checks on the way that the injections' node
  // fields describe the final tree as a fresh injection does.
  // `pricingThreads` share out the plan's gene trees.
  static Outcome optimize(const ClArray& geneTrees, const SpeciesTree& start, bool usePlan,
                          int pricingThreads = 1) {
    SpeciesTree tree(start);
    OptimizerParameters parameters{
        InjectionParameters{globalSettings.getRealSettingValue("CostRatio")},
        globalSettings.getIntegerSettingValue("LocalOptimizationsOrder"),
        false,
        globalSettings.getBooleanSettingValue("OrderSpeciesTreesBranches"),
        false,
        pricingThreads};
    Morvex morvex(geneTrees, tree, parameters);
    morvex.setCostPlanUse(usePlan);
    Outcome outcome{morvex.maximize(), text(tree), 0.0L};
    TreeInjector fresh(geneTrees, tree);
    outcome.cost = fresh.inject();
    for (int i = 0; i < morvex.count(); ++i) {
      EXPECT_EQ(text(morvex.injection(i)), text(fresh.injection(i))) << "gene tree " << i;
      EXPECT_EQ(morvex.injection(i).cost(), fresh.injection(i).cost()) << "gene tree " << i;
    }
    return outcome;
  }
};

TEST_F(MorvexCostPlanTest, EveryOrderEndsInTheSameTreeAfterTheSamePassesWithAndWithoutThePlan) {
  RandomGeneFamilies random(11);
  SpeciesTree start;
  random.speciesTree(start, 12);
  ClArray geneTrees;
  random.addGeneTrees(geneTrees, 50, 14, 12, 3);

  for (const char* ordering :
       {"OrderSpeciesTreesBranches = true", "OrderSpeciesTreesBranches = false"}) {
    set(ordering);
    for (int order = 0; order <= 4; ++order) {
      SCOPED_TRACE(std::string(ordering) + ", order " + std::to_string(order));
      set("LocalOptimizationsOrder = " + std::to_string(order));
      const Outcome full = optimize(geneTrees, start, false);
      const Outcome planned = optimize(geneTrees, start, true);
      const Outcome shared = optimize(geneTrees, start, true, 3);
      ASSERT_GT(full.passes, 0) << "the data must give the optimizer something to do";
      EXPECT_EQ(planned.passes, full.passes);
      EXPECT_EQ(planned.tree, full.tree);
      EXPECT_EQ(planned.cost, full.cost);
      EXPECT_EQ(shared.passes, full.passes);
      EXPECT_EQ(shared.tree, full.tree);
      EXPECT_EQ(shared.cost, full.cost);
    }
  }
}

// An optimizer whose bookkeeping the tests may read.
class ProbedMorvex : public Morvex {
 public:
  using Morvex::Morvex;
  using TreeInjector::injectionsMade;
};

// With the plan the optimizer keeps no copy of the gene trees: it prices
// and optimizes from the plan alone, and makes the injections only when they
// are read, injected into the final tree as a full injection leaves them.
TEST_F(MorvexCostPlanTest, OptimizesWithoutInjectionsAndMakesThemWhenRead) {
  RandomGeneFamilies random(12);
  SpeciesTree start;
  random.speciesTree(start, 10);
  ClArray geneTrees;
  random.addGeneTrees(geneTrees, 30, 12, 10, 3);

  SpeciesTree tree(start);
  ProbedMorvex morvex(geneTrees, tree);
  const long double before = morvex.inject();
  EXPECT_EQ(before, TreeInjector(geneTrees, start).inject());
  ASSERT_GT(morvex.maximize(), 0);
  const long double after = morvex.inject();
  EXPECT_FALSE(morvex.injectionsMade());
  TreeInjector fresh(geneTrees, tree);
  EXPECT_EQ(after, fresh.inject());
  EXPECT_LT(after, before);

  EXPECT_EQ(text(morvex.injection(3)), text(fresh.injection(3)));
  EXPECT_TRUE(morvex.injectionsMade());
  EXPECT_EQ(morvex.inject(), after);
  for (int i = 0; i < morvex.count(); ++i)
    EXPECT_EQ(text(morvex.injection(i)), text(fresh.injection(i))) << "gene tree " << i;

  // Without the plan the injections price every step, as they always did.
  SpeciesTree other(start);
  ProbedMorvex full(geneTrees, other);
  full.setCostPlanUse(false);
  ASSERT_GT(full.maximize(), 0);
  EXPECT_TRUE(full.injectionsMade());
  EXPECT_EQ(text(other), text(tree));
}

// Two species leaves of one name: an injection maps a gene to the first of
// them in the tree as it stands, which the plan does not follow, so the
// optimizer goes by injections and ends as it does with the plan off.
TEST_F(MorvexCostPlanTest, SpeciesLeavesOfOneNameAreLeftToTheInjections) {
  RandomGeneFamilies random(13);
  SpeciesTree start;
  random.speciesTree(start, 8);
  // The last leaf takes the name of the first.
  Tree* first = &start;
  while (!first->isLeaf()) first = &first->child(0);
  Tree* last = &start;
  while (!last->isLeaf()) last = &last->child(last->childCount() - 1);
  const String lost = last->name;
  last->name = first->name;
  ClArray geneTrees;
  for (int t = 0; t < 20; ++t) {
    std::unique_ptr<GeneTree> gene = random.geneTree(10, 8, 2, "g" + std::to_string(t));
    forEachLeaf(*gene, [&](GeneTree& leaf) {
      if (leaf.speciesLabel == lost)
        leaf.speciesLabel = first->name;
    });
    geneTrees.add(*gene);
  }

  std::string trees[2];
  long double costs[2] = {0.0L, 0.0L};
  for (const bool usePlan : {false, true}) {
    SpeciesTree tree(start);
    ProbedMorvex morvex(geneTrees, tree);
    morvex.setCostPlanUse(usePlan);
    ASSERT_GE(morvex.maximize(), 0);
    EXPECT_TRUE(morvex.injectionsMade());
    trees[usePlan] = text(tree);
    costs[usePlan] = morvex.inject();
  }
  EXPECT_EQ(trees[1], trees[0]);
  EXPECT_EQ(costs[1], costs[0]);
  EXPECT_GE(costs[0], 0.0L);
}

TEST_F(MorvexCostPlanTest, AFailedFirstInjectionFailsAsBefore) {
  SpeciesTree start;
  RandomGeneFamilies(3).speciesTree(start, 6);
  ClArray geneTrees;
  auto gene = RandomGeneFamilies(4).geneTree(5, 6, 2, "g");
  GeneTree* leaf = gene.get();
  while (!leaf->isLeaf()) leaf = &leaf->child(0);
  leaf->speciesLabel = "NotASpecies";
  geneTrees.add(*gene);
  std::string messages[2];
  for (bool usePlan : {false, true}) {
    SpeciesTree tree(start);
    Morvex morvex(geneTrees, tree);
    morvex.setCostPlanUse(usePlan);
    testing::internal::CaptureStderr();
    EXPECT_EQ(morvex.maximize(), -1);
    messages[usePlan] = testing::internal::GetCapturedStderr();
    EXPECT_EQ(text(tree), text(start));
  }
  EXPECT_NE(messages[0].find("Неудача при вложении исходных деревьев.\n"), std::string::npos);
  EXPECT_EQ(messages[1], messages[0]);
}

}  // namespace
