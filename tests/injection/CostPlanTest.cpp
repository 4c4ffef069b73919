#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ClArray.h"
#include "foundation/WorkerTeam.h"
#include "injection/CostPlan.h"
#include "injection/TreeInjector.h"
#include "settings/GlobalSettings.h"
#include "support/InjectionTestData.h"
#include "support/RandomGeneFamilies.h"
#include "support/TreeText.h"
#include "trees/TreeManipulator.h"
#include "trees/TreeWalk.h"

namespace {

struct PlanCase {
  const char* name;
  uint64_t seed;
  int species;
  int trees;
  int leaves;
  unsigned maxChildren;
  const char* costRatio;
};

// Binary and multifurcating gene trees, few and many species (so many or few
// genes per species), unit and other cost ratios.
const PlanCase kPlanCases[] = {
    {"BinaryUnitRatio", 1, 12, 40, 14, 2, "CostRatio = 1"},
    {"MultifurcatingOtherRatio", 2, 20, 40, 25, 4, "CostRatio = 0.7"},
    {"ManyCopiesPerSpecies", 3, 5, 60, 30, 3, "CostRatio = 2.5"},
    {"SpeciesRarelyShared", 4, 60, 30, 8, 5, "CostRatio = 0.1"},
};

class CostPlanTest : public DefaultSettingsTest {};

TEST_F(CostPlanTest, CostEqualsAFullInjectionExactlyAfterEveryRearrangement) {
  for (const PlanCase& c : kPlanCases) {
    SCOPED_TRACE(c.name);
    set(c.costRatio);
    RandomGeneFamilies random(c.seed);
    SpeciesTree species;
    random.speciesTree(species, c.species);
    ClArray geneTrees;
    random.addGeneTrees(geneTrees, c.trees, c.leaves, c.species, c.maxChildren);

    TreeInjector injector(geneTrees, species);
    const long double first = injector.inject();
    ASSERT_GE(first, 0.0L);
    CostPlan plan;
    ASSERT_TRUE(plan.build(injector));
    ASSERT_FALSE(plan.empty());
    bool failed = true;
    EXPECT_EQ(plan.cost(species, failed), first);
    EXPECT_FALSE(failed);

    for (int round = 0; round < 80; ++round) {
      random.rearrange(species);
      const long double planned = plan.cost(species, failed);
      ASSERT_FALSE(failed) << "round " << round;
      ASSERT_EQ(planned, injector.inject()) << "round " << round;
      // Now and then a fresh injector too, so that the injector's own reuse
      // of its nodes cannot hide a difference.
      if (round % 10 == 0) {
        ASSERT_EQ(planned, TreeInjector(geneTrees, species).inject()) << "round " << round;
      }
    }
  }
}

// Laid out from the bare gene trees (no injection behind it), the plan
// prices every node at first and then follows the rearrangements as the plan
// built on injections does, bit for bit.
TEST_F(CostPlanTest, BuiltOnTheGeneTreesItPricesAsOneBuiltOnInjections) {
  for (const bool unit : {false, true}) {
    for (const PlanCase& c : kPlanCases) {
      SCOPED_TRACE(std::string(c.name) + (unit ? ", unit lengths" : ", lengths"));
      set(c.costRatio);
      RandomGeneFamilies random(c.seed + 20);
      SpeciesTree species;
      random.speciesTree(species, c.species);
      ClArray geneTrees;
      random.addGeneTrees(geneTrees, c.trees, c.leaves, c.species, c.maxChildren);
      TreeInjector injector(geneTrees, species);
      const long double first = injector.inject();
      ASSERT_GE(first, 0.0L);
      CostPlan reference;
      ASSERT_TRUE(reference.build(injector, unit));
      CostPlan bare;
      ASSERT_TRUE(
          bare.build(geneTrees, species, globalSettings.getRealSettingValue("CostRatio"), unit));
      bool failed = true;
      const long double priced = bare.cost(species, failed);
      ASSERT_FALSE(failed);
      EXPECT_EQ(priced, reference.cost(species, failed));
      if (!unit) {
        EXPECT_EQ(priced, first);
      }
      for (int round = 0; round < 30; ++round) {
        random.rearrange(species);
        const long double planned = bare.cost(species, failed);
        ASSERT_FALSE(failed) << "round " << round;
        ASSERT_EQ(planned, reference.cost(species, failed)) << "round " << round;
        if (!unit) {
          ASSERT_EQ(planned, injector.inject()) << "round " << round;
        }
      }
    }
  }
}

// Where an injection would fail, or could map a gene to another leaf than
// the plan does, the plan is not built and the optimizer injects instead.
TEST_F(CostPlanTest, IsNotBuiltOnGeneTreesThatAnInjectionWouldTakeOtherwise) {
  struct Refused {
    const char* name;
    const char* species;
    const char* gene;
    bool injectionFails;  // otherwise the injection takes the first leaf of the name
  };
  const Refused cases[] = {
      {"LabelOfNoSpecies", "((A,B),(C,D))", "(([A]a,[B]b),([X]x,[D]d))", true},
      {"UnlabelledGene", "((A,B),(C,D))", "(([A]a,[B]b),(x,[D]d))", true},
      {"TwoLeaves", "((A,B),(C,D))", "([A]a,[B]b)", true},
      {"OneLeaf", "((A,B),(C,D))", "[A]a", true},
      {"TwoSpeciesLeavesOfOneName", "((A,B),(C,A))", "(([A]a,[B]b),([C]c,[A]d))", false},
      {"SpeciesTreeOfTwoLeaves", "(A,B)", "(([A]a,[B]b),[A]c)", true},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<SpeciesTree> species = treeOf<SpeciesTree>(c.species);
    const ClArray geneTrees = geneTreesOf({"(([A]p,[B]q),[C]r)", c.gene});
    CostPlan plan;
    EXPECT_FALSE(plan.build(geneTrees, *species, 1.0));
    EXPECT_TRUE(plan.empty());
    EXPECT_EQ(TreeInjector(geneTrees, *species).inject() == -1.0L, c.injectionFails);
  }
  // A slot that holds an injection rather than a plain gene tree: its
  // images and values are for a real injection to take in.
  const std::unique_ptr<SpeciesTree> species = treeOf<SpeciesTree>("((A,B),(C,D))");
  const ClArray plain = geneTreesOf({"(([A]a,[B]b),([C]c,[D]d))"});
  TreeInjector injector(plain, *species);
  ASSERT_GE(injector.inject(), 0.0L);
  ClArray injected;
  injected.add(injector.injection(0));
  CostPlan plan;
  EXPECT_FALSE(plan.build(injected, *species, 1.0));
  EXPECT_TRUE(plan.empty());
  EXPECT_TRUE(plan.build(plain, *species, 1.0));
}

// The nodes at most `depth` edges below `top`.
std::vector<Tree*> nodesBelow(Tree& top, int depth) {
  std::vector<Tree*> found{&top};
  for (size_t i = 0; i < found.size(); ++i) {
    if (found[i]->level() - top.level() < depth) {
      for (unsigned c = 0; c < found[i]->childCount(); ++c) found.push_back(&found[i]->child(c));
    }
  }
  return found;
}

// A sweep around a node prices rearrangements among its children,
// grandchildren and great-grandchildren as a fresh plan and a full injection
// do, and leaves its own plan as it was: one at a time, or in batches priced
// by teams of two and three threads, each copying and pricing its own trees,
// or by one thread over a team's parts.
TEST_F(CostPlanTest, SweepCostEqualsTheFullPricingForEveryRearrangementAroundANode) {
  for (const bool unit : {false, true}) {
    for (const PlanCase& c : kPlanCases) {
      SCOPED_TRACE(std::string(c.name) + (unit ? ", unit lengths" : ", lengths"));
      set(c.costRatio);
      RandomGeneFamilies random(c.seed + 10);
      SpeciesTree species;
      random.speciesTree(species, c.species);
      ClArray geneTrees;
      random.addGeneTrees(geneTrees, c.trees, c.leaves, c.species, c.maxChildren);
      TreeInjector injector(geneTrees, species);
      ASSERT_GE(injector.inject(), 0.0L);
      CostPlan plan;
      ASSERT_TRUE(plan.build(injector, unit));

      for (int round = 0; round < 12; ++round) {
        random.rearrange(species);
        std::vector<Tree*> all = nodesBelow(species, INT_MAX);
        Tree& around = *all[random.below(all.size())];
        // The nodes whose parent a variant may change: those whose parent
        // is `around` or at most two levels below it.
        const std::vector<Tree*> region = nodesBelow(around, 2);
        const auto inRegion = [&region](const Tree* n) {
          return std::find(region.begin(), region.end(), n) != region.end();
        };
        TreeInjector fresh(geneTrees, species);
        CostPlan reference;
        ASSERT_GE(fresh.inject(), 0.0L);
        ASSERT_TRUE(reference.build(fresh, unit));
        bool failed = true;
        const long double base = plan.beginSweep(species, around, failed);
        ASSERT_FALSE(failed);
        ASSERT_EQ(base, reference.cost(species, failed));
        if (!unit) {
          ASSERT_EQ(base, fresh.inject());
        }

        // Even rounds price each variant alone, odd ones in one batch.
        const bool batch = round % 2 == 1;
        std::unique_ptr<WorkerTeam> team;
        if (batch && round % 4 != 1)
          team = std::make_unique<WorkerTeam>(round % 3 + 1);
        std::vector<long double> expected;
        for (int step = 0; step < 15; ++step) {
          std::vector<Tree*> movable;
          for (Tree* n : nodesBelow(around, 3)) {
            if (n != &around && inRegion(n->parent()))
              movable.push_back(n);
          }
          if (movable.size() < 2)
            break;
          Tree* x = movable[random.below(movable.size())];
          Tree* y = movable[random.below(movable.size())];
          if (x->contains(*y) || y->contains(*x))
            continue;
          TreeManipulator a(*x->parent(), x->parent()->childNumber(*x));
          TreeManipulator b(*y->parent(), y->parent()->childNumber(*y));
          ASSERT_EQ(a.interchangeChildren(b), 0);
          if (batch) {
            ASSERT_EQ(plan.addSweepVariant(species), static_cast<int>(expected.size()));
            expected.push_back(unit ? reference.cost(species, failed)
                                    : TreeInjector(geneTrees, species).inject());
            continue;
          }
          const long double swept = plan.sweepCost(species, failed);
          ASSERT_FALSE(failed) << "round " << round << ", step " << step;
          ASSERT_EQ(swept, reference.cost(species, failed))
              << "round " << round << ", step " << step;
          if (!unit) {
            ASSERT_EQ(swept, TreeInjector(geneTrees, species).inject()) << "round " << round;
          }
        }
        if (batch) {
          // Round 7 prices a team's parts on this thread alone.
          const std::vector<long double> swept =
              plan.priceSweepVariants(team.get(), round % 8 != 7);
          ASSERT_EQ(swept.size(), expected.size());
          for (size_t v = 0; v < swept.size(); ++v)
            EXPECT_EQ(swept[v], expected[v]) << "round " << round << ", variant " << v;
        }
        plan.endSweep();
        // The plan itself still holds the base and prices from it.
        ASSERT_EQ(plan.cost(species, failed), reference.cost(species, failed)) << "round " << round;
      }
    }
  }
}

// A change beyond the neighbourhood is refused rather than priced wrong, and
// so is any pricing once the sweep has ended.
TEST_F(CostPlanTest, SweepRefusesAChangeOutsideItsNeighbourhood) {
  RandomGeneFamilies random(9);
  SpeciesTree species;
  random.speciesTree(species, 30);
  ClArray geneTrees;
  random.addGeneTrees(geneTrees, 20, 20, 30, 3);
  TreeInjector injector(geneTrees, species);
  ASSERT_GE(injector.inject(), 0.0L);
  CostPlan plan;
  ASSERT_TRUE(plan.build(injector));
  // `around` is one child of the root; the other child's children move.
  Tree& around = species.child(0);
  Tree& other = species.child(1);
  ASSERT_FALSE(other.isLeaf());
  bool failed = false;
  plan.beginSweep(species, around, failed);
  ASSERT_FALSE(failed);
  TreeManipulator a(other, 0);
  TreeManipulator b(species, 0);  // `around` itself leaves its place
  ASSERT_EQ(a.interchangeChildren(b), 0);
  plan.sweepCost(species, failed);
  EXPECT_TRUE(failed);
  ASSERT_EQ(a.interchangeChildren(b), 0);  // back as it was
  EXPECT_EQ(plan.sweepCost(species, failed), injector.inject());
  EXPECT_FALSE(failed);
  plan.endSweep();
  plan.sweepCost(species, failed);
  EXPECT_TRUE(failed);
}

// Gene-tree text of the species tree's own shape: every gene node then maps
// onto the species node of its place.
std::string sameShape(const Tree& node, const std::string& gene) {
  if (node.isLeaf())
    return "[" + std::string(node.name.c_str()) + "]" + gene + node.name.c_str();
  return "(" + sameShape(node.child(0), gene) + "," + sameShape(node.child(1), gene) + ")";
}

// A rearrangement deep in the species tree leaves most gene nodes as they
// were: only those mapped on the path above it are computed again.
TEST_F(CostPlanTest, ADeepRearrangementRecomputesFewGeneNodes) {
  RandomGeneFamilies random(8);
  SpeciesTree species;
  random.speciesTree(species, 40);
  ClArray geneTrees;
  for (int t = 0; t < 30; ++t)
    geneTrees.add(*treeOf<GeneTree>(sameShape(species, "g" + std::to_string(t) + "_")));
  TreeInjector injector(geneTrees, species);
  ASSERT_GE(injector.inject(), 0.0L);
  uint64_t inner = 0;
  for (int t = 0; t < injector.count(); ++t)
    inner += static_cast<uint64_t>(injector.injection(t).numberOfSubtrees() -
                                   injector.injection(t).numberOfLeaves());
  CostPlan plan;
  ASSERT_TRUE(plan.build(injector));
  // The deepest node with two inner children: its grandchildren change places.
  Tree* deepest = nullptr;
  forEachNode(static_cast<Tree&>(species), [&deepest](Tree& n) {
    if (n.childCount() == 2 && !n.child(0).isLeaf() && !n.child(1).isLeaf() &&
        (deepest == nullptr || n.level() > deepest->level()))
      deepest = &n;
  });
  ASSERT_NE(deepest, nullptr);
  ASSERT_GE(deepest->level(), 3);
  TreeManipulator a(deepest->child(0), 0);
  TreeManipulator b(deepest->child(1), 0);
  ASSERT_EQ(a.interchangeChildren(b), 0);
  bool failed = true;
  EXPECT_EQ(plan.cost(species, failed), injector.inject());
  EXPECT_GT(plan.nodesPriced(), 0u);
  EXPECT_LT(plan.nodesPriced(), inner / 2) << "of " << inner;
}

TEST_F(CostPlanTest, DeepCaterpillarGeneTreesArePricedWithoutRecursion) {
  RandomGeneFamilies random(7);
  SpeciesTree species;
  random.speciesTree(species, 30);
  ClArray geneTrees;
  geneTrees.add(*random.caterpillar(6000, 30, "deep"));
  geneTrees.add(*random.geneTree(40, 30, 3, "wide"));
  TreeInjector injector(geneTrees, species);
  ASSERT_GE(injector.inject(), 0.0L);
  CostPlan plan;
  ASSERT_TRUE(plan.build(injector));
  for (int round = 0; round < 5; ++round) {
    random.rearrange(species);
    bool failed = true;
    const long double planned = plan.cost(species, failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(planned, injector.inject()) << "round " << round;
  }
}

TEST_F(CostPlanTest, IsNotBuiltBeforeTheLeavesAreMapped) {
  SpeciesTree species;
  RandomGeneFamilies(5).speciesTree(species, 6);
  const ClArray geneTrees = geneTreesOf({"(([S0]a,[S1]b),[S2]c)"});
  TreeInjector injector(geneTrees, species);
  CostPlan plan;
  EXPECT_FALSE(plan.build(injector));
  EXPECT_TRUE(plan.empty());
  ASSERT_GE(injector.inject(), 0.0L);
  EXPECT_TRUE(plan.build(injector));
  EXPECT_FALSE(plan.empty());
}

TEST_F(CostPlanTest, IsNotBuiltForAGeneTreeThatIsOneLeaf) {
  SpeciesTree species;
  RandomGeneFamilies(5).speciesTree(species, 6);
  const ClArray geneTrees = geneTreesOf({"[S0]a"});
  TreeInjector injector(geneTrees, species);
  CostPlan plan;
  EXPECT_FALSE(plan.build(injector));
  EXPECT_TRUE(plan.empty());
}

// The plan keeps pointers to the species leaves it was built on; priced
// against another species tree it must refuse rather than price the old one.
TEST_F(CostPlanTest, FailsWhenTheImagesAreNotInTheGivenSpeciesTree) {
  SpeciesTree species;
  RandomGeneFamilies(5).speciesTree(species, 6);
  SpeciesTree other(species);
  const ClArray geneTrees = geneTreesOf({"(([S0]a,[S1]b),([S2]c,[S0]d))"});
  TreeInjector injector(geneTrees, species);
  ASSERT_GE(injector.inject(), 0.0L);
  CostPlan plan;
  ASSERT_TRUE(plan.build(injector));
  bool failed = false;
  EXPECT_EQ(plan.cost(other, failed), -1.0L);
  EXPECT_TRUE(failed);
  plan.cost(species, failed);
  EXPECT_FALSE(failed);
  WorkerTeam team(2);
  EXPECT_EQ(plan.cost(other, failed, team), -1.0L);
  EXPECT_TRUE(failed);
}

// Shared out among threads, in ranges that split the trees unevenly or leave
// a thread without a tree, the cost is the one-thread cost bit for bit.
TEST_F(CostPlanTest, SharedOutPricingEqualsTheOneThreadCostExactly) {
  const PlanCase& c = kPlanCases[1];
  set(c.costRatio);
  RandomGeneFamilies random(c.seed);
  SpeciesTree species;
  random.speciesTree(species, c.species);
  ClArray geneTrees;
  random.addGeneTrees(geneTrees, c.trees, c.leaves, c.species, c.maxChildren);
  TreeInjector injector(geneTrees, species);
  ASSERT_GE(injector.inject(), 0.0L);
  CostPlan plan;
  ASSERT_TRUE(plan.build(injector));
  for (const int threads : {2, 3, 70}) {  // 70: more than trees, more than the parts kept
    SCOPED_TRACE(std::to_string(threads) + " threads");
    WorkerTeam team(threads);
    for (int round = 0; round < 20; ++round) {
      random.rearrange(species);
      bool failedAlone = true;
      bool failedShared = true;
      const long double alone = plan.cost(species, failedAlone);
      ASSERT_EQ(plan.cost(species, failedShared, team), alone) << "round " << round;
      ASSERT_FALSE(failedAlone);
      ASSERT_FALSE(failedShared);
    }
  }
}

}  // namespace
