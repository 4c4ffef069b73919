#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ClArray.h"
#include "injection/CostPlan.h"
#include "injection/TreeInjector.h"
#include "search/SubtreeMove.h"
#include "support/DefaultSettingsTest.h"
#include "support/RandomGeneFamilies.h"
#include "support/TreeText.h"
#include "trees/TreeWalk.h"

namespace {

Tree& named(Tree& root, const char* name) {
  Tree* found = findInPreOrder(root, [name](Tree& n) { return n.name.isEqual(String(name)); });
  EXPECT_NE(found, nullptr) << name;
  return *found;
}

// Every level equals the parent's + 1 and every child knows its parent.
bool consistent(const Tree& root) {
  bool ok = root.level() == 0;
  forEachNode(root, [&ok](const Tree& n) {
    for (unsigned i = 0; i < n.childCount(); ++i)
      ok = ok && n.child(i).parent() == &n && n.child(i).level() == n.level() + 1 &&
           n.childNumber(n.child(i)) == static_cast<int>(i);
  });
  return ok;
}

std::vector<Tree*> nodesOf(Tree& root) {
  std::vector<Tree*> nodes;
  forEachNode(root, [&nodes](Tree& n) { nodes.push_back(&n); });
  return nodes;
}

struct MoveCase {
  const char* start;
  const char* pruned;
  const char* target;
  const char* after;  // leaf sets as printed, inner nodes named to follow them
};

// Inner nodes are named so that the reuse of nodes shows in the result.
const MoveCase kMoves[] = {
    // Onto a branch elsewhere: P goes there, the sibling takes P's place.
    {"r(g(p(a,b),c),h(d,e))", "a", "d", "r(g(b,c),h(p(a,d),e))"},
    // Onto the parent's parent: P goes above G.
    {"r(g(p(a,b),c),h(d,e))", "a", "g", "r(p(a,g(b,c)),h(d,e))"},
    // Into the sibling's own subtree.
    {"r(g(p(s(a,b),c),d),e)", "c", "a", "r(g(s(p(a,c),b),d),e)"},
    // Above the root: the root stays the root, P takes its old children.
    {"r(g(p(a,b),c),h(d,e))", "a", "r", "r(a,p(g(b,c),h(d,e)))"},
    // Pruned from the root: the sibling is the node reused.
    {"r(a,s(x(b,c),d))", "a", "b", "r(x(s(a,b),c),d)"},
};

class SubtreeMoveTest : public DefaultSettingsTest {};

TEST_F(SubtreeMoveTest, MovesTheSubtreeAndUndoesExactly) {
  for (const MoveCase& c : kMoves) {
    SCOPED_TRACE(std::string(c.start) + " " + c.pruned + " to " + c.target);
    std::unique_ptr<SpeciesTree> root = treeOf<SpeciesTree>(c.start);
    const std::string before = prefixText(*root);
    const std::vector<Tree*> nodes = nodesOf(*root);
    Tree& s = named(*root, c.pruned);
    Tree& t = named(*root, c.target);
    ASSERT_TRUE(SubtreeMove::canRegraft(s, t));
    SubtreeMove move;
    move.apply(s, t);
    EXPECT_EQ(prefixText(*root), c.after);
    EXPECT_TRUE(consistent(*root));
    std::vector<Tree*> movedNodes = nodesOf(*root);
    EXPECT_EQ(movedNodes.size(), nodes.size());
    move.undo();
    EXPECT_EQ(prefixText(*root), before);
    EXPECT_EQ(nodesOf(*root), nodes);  // the same node objects in the same places
    EXPECT_TRUE(consistent(*root));
  }
}

TEST_F(SubtreeMoveTest, RefusesMovesThatChangeNothingOrCutTheTree) {
  std::unique_ptr<SpeciesTree> root = treeOf<SpeciesTree>("r(g(p(a,b),c),h(d,e))");
  Tree& a = named(*root, "a");
  EXPECT_FALSE(SubtreeMove::canPrune(*root));
  EXPECT_FALSE(SubtreeMove::canRegraft(a, named(*root, "p")));  // its own parent
  EXPECT_FALSE(SubtreeMove::canRegraft(a, named(*root, "b")));  // its sibling: the same tree
  EXPECT_FALSE(SubtreeMove::canRegraft(named(*root, "g"), named(*root, "a")));  // inside itself
  EXPECT_FALSE(SubtreeMove::canRegraft(named(*root, "g"), *root));              // its parent
  EXPECT_TRUE(SubtreeMove::canRegraft(named(*root, "g"), named(*root, "d")));
  EXPECT_TRUE(SubtreeMove::canRegraft(a, *root));  // a new root
  // Branches next to the sibling's are 1 away.
  EXPECT_EQ(SubtreeMove::distance(a, named(*root, "c")), 1);
  EXPECT_EQ(SubtreeMove::distance(a, named(*root, "g")), 1);
  EXPECT_EQ(SubtreeMove::distance(a, *root), 2);
  EXPECT_EQ(SubtreeMove::distance(a, named(*root, "h")), 2);
  EXPECT_EQ(SubtreeMove::distance(a, named(*root, "d")), 3);
}

struct PricingCase {
  const char* name;
  uint64_t seed;
  int species;
  const char* costRatio;
  bool unitLengths;
};

const PricingCase kPricing[] = {
    {"LengthsRatio1", 21, 14, "CostRatio = 1", false},
    {"LengthsRatio0.3", 22, 25, "CostRatio = 0.3", false},
    {"UnitRatio1", 23, 14, "CostRatio = 1", true},
    {"UnitRatio2.5", 24, 25, "CostRatio = 2.5", true},
};

// The plan's cost after any sequence of moves (and their undoing) equals a
// full injection bit for bit; with unit lengths, the injection of the same
// gene trees with every branch set to 1.
TEST_F(SubtreeMoveTest, IncrementalPricingEqualsAFullInjectionAfterRandomMoves) {
  for (const PricingCase& c : kPricing) {
    SCOPED_TRACE(c.name);
    set(c.costRatio);
    RandomGeneFamilies random(c.seed);
    SpeciesTree species;
    random.speciesTree(species, c.species);
    ClArray geneTrees;
    ClArray unitTrees;
    for (int t = 0; t < 30; ++t) {
      std::unique_ptr<GeneTree> g = random.geneTree(16, c.species, 3, "g" + std::to_string(t));
      geneTrees.add(*g);
      forEachNode(*g, [](Tree& n) { static_cast<GeneTree&>(n).length = 1.0; });
      unitTrees.add(*g);
    }
    TreeInjector injector(geneTrees, species);
    ASSERT_GE(injector.inject(), 0.0L);
    CostPlan plan;
    ASSERT_TRUE(plan.build(injector, c.unitLengths));
    TreeInjector reference(c.unitLengths ? unitTrees : geneTrees, species);
    SubtreeMove move;
    int tried = 0;
    for (int round = 0; round < 1500; ++round) {
      const std::vector<Tree*> nodes = nodesOf(species);
      Tree& s = *nodes[random.below(nodes.size())];
      Tree& t = *nodes[random.below(nodes.size())];
      if (!SubtreeMove::canRegraft(s, t))
        continue;
      ++tried;
      move.apply(s, t);
      bool failed = true;
      if (round % 4 == 1) {
        // A trial, undone: the plan must be back at the tree before it.
        ASSERT_EQ(plan.trialCost(species, failed), reference.inject()) << "round " << round;
        ASSERT_FALSE(failed);
        move.undo();
        plan.revertTrial();
        ASSERT_EQ(plan.cost(species, failed), reference.inject()) << "round " << round;
        continue;
      }
      const long double planned = plan.cost(species, failed);
      ASSERT_FALSE(failed) << "round " << round;
      ASSERT_EQ(planned, reference.inject()) << "round " << round;
      if (round % 3 == 0) {
        move.undo();
        ASSERT_EQ(plan.cost(species, failed), reference.inject()) << "round " << round;
      }
    }
    EXPECT_GT(tried, 500);
  }
}

}  // namespace
