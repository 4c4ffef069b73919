/*
 * Checks how Morvex chooses and applies variants of a TreeModifier neighbourhood against costs
 * computed independently of it. Each reference cost comes from applying one variant to a fresh
 * copy of the start tree and pricing it with a new TreeInjector. bestVariantNumber must return the
 * cheapest variant, taking the lowest index on ties, and leave the tree as it was. optimize_Local
 * and optimize_Nth_Level must apply that variant and report the gain. maximize is run under every
 * LocalOptimizationsOrder from 0 to 4, and the tests check pass counts, progress marks, -1
 * returns, branch order and very deep chains.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "output/LogFile.h"
#include "search/Morvex.h"
#include "settings/GlobalSettings.h"
#include "support/DefaultSettingsTest.h"
#include "support/ScratchDir.h"
#include "support/StreamCapture.h"
#include "support/TreeChecks.h"
#include "support/TreeText.h"

namespace {

class MorvexTest : public DefaultSettingsTest {
 protected:
  void SetUp() override {
    // The base SetUp runs first, so these two settings override its defaults. With the progress
    // bar off, only tests that turn it back on see '#' marks on cout. With branch ordering off,
    // compared prefix texts keep the child order they were written with.
    DefaultSettingsTest::SetUp();
    set("ShowProgressBar = false");
    set("OrderSpeciesTreesBranches = false");
  }
  void TearDown() override {
    // tlog is shared by all tests, so it is closed here to stop a file opened by one test from
    // taking the next test's log lines.
    if (tlog.is_open())
      tlog.close();
    DefaultSettingsTest::TearDown();
  }

  // Each leaf takes its species from the part of its name before the underscore, so a_1 and a_2
  // are two genes of species a.
  static ClArray genes(const std::vector<std::string>& texts) {
    ClArray trees;
    for (const std::string& text : texts)
      trees.add(*treeOf<GeneTree>(text, LeafSpecies::BeforeUnderscore));
    return trees;
  }

  static long double costOf(const ClArray& geneTrees, const SpeciesTree& tree) {
    // A fresh injector with default parameters gives a reference cost that depends on no Morvex
    // state.
    return TreeInjector(geneTrees, tree).inject();
  }

  // Cost of every variant of the neighbourhood at the root, each on a fresh tree.
  static std::vector<long double> variantCosts(const ClArray& geneTrees, const std::string& start) {
    std::vector<long double> costs;
    // The variant count is read from a throwaway tree. Each variant is then applied to its own
    // fresh parse, so modifications never build on each other. The tests measure gains from
    // costs[0], treating variant 0 as the start itself.
    const int count = TreeModifier(*treeOf<SpeciesTree>(start)).numberOfVariants;
    for (int v = 0; v < count; ++v) {
      auto tree = treeOf<SpeciesTree>(start);
      TreeModifier modifier(*tree);
      modifier.makeModification(v);
      costs.push_back(costOf(geneTrees, *tree));
    }
    return costs;
  }
};

struct VariantCase {
  const char* name;
  const char* speciesTree;
  std::vector<std::string> geneTrees;
};

// No case names its expected best variant. That answer is always recomputed from variantCosts, so
// the table only has to cover a winning start, single winners and ties.
const std::vector<VariantCase> kVariantCases = {
    {"StartIsBest", "X(A(a,b),B(c,d))", {"((a_1,b_1),(c_1,d_1))"}},
    {"OneBetterVariant", "X(A(a,b),B(c,d))", {"((a_1,c_1),(b_1,d_1))"}},
    {"TiedBetterVariants", "X(A(a,b),B(c,d))", {"((a_1,c_1),(b_1,d_1))", "((a_2,d_2),(b_2,c_2))"}},
    {"Caterpillar", "X(A(a,b),B(c,d))", {"(((d_1,a_1),c_1),b_1)", "((d_2,a_2),(b_2,c_2))"}},
    {"ThreeVariants", "X(d,C(a,b))", {"((a_1,d_1),b_1)", "((a_2:2,d_2),b_2:0.5)"}},
    {"ThirteenFirst", "X(d,C(G(a,b),h))", {"((a_1,h_1),(b_1,d_1))", "(((h_2,b_2),a_2),d_2)"}},
};

TEST_F(MorvexTest, BestVariantIsTheCheapestWithTiesToTheLowestAndTheTreeComesBack) {
  bool sawTieAboveZero = false;
  for (const VariantCase& c : kVariantCases) {
    const ClArray geneTrees = genes(c.geneTrees);
    const std::vector<long double> costs = variantCosts(geneTrees, c.speciesTree);
    const auto cheapest = std::min_element(costs.begin(), costs.end());
    // min_element returns the first of equal minima, so expected is the lowest-numbered cheapest
    // variant. For example, costs {4,2,2} give 1.
    const int expected = static_cast<int>(cheapest - costs.begin());
    // This marks that some case has its cheapest index above 0 and shared with another variant,
    // which is what actually exercises the lowest-index tie rule.
    if (expected > 0 && std::count(costs.begin(), costs.end(), *cheapest) > 1)
      sawTieAboveZero = true;

    auto tree = treeOf<SpeciesTree>(c.speciesTree);
    Morvex morvex(geneTrees, *tree);
    EXPECT_EQ(morvex.bestVariantNumber(TreeModifier(*tree)), expected) << c.name;
    // bestVariantNumber only evaluates variants, so the tree must come back with its original text
    // and consistent links.
    EXPECT_EQ(prefixText(*tree), c.speciesTree) << c.name;
    EXPECT_TRUE(treeIsConsistent(*tree)) << c.name;
  }
  EXPECT_TRUE(sawTieAboveZero) << "no case shows a tie between two improving variants";
}

TEST_F(MorvexTest, LocalOptimizationMovesToTheBestVariantAndReportsTheGain) {
  for (const VariantCase& c : kVariantCases) {
    const ClArray geneTrees = genes(c.geneTrees);
    const std::vector<long double> costs = variantCosts(geneTrees, c.speciesTree);
    const int best = static_cast<int>(std::min_element(costs.begin(), costs.end()) - costs.begin());

    auto expected = treeOf<SpeciesTree>(c.speciesTree);
    TreeModifier(*expected).makeModification(best);

    auto tree = treeOf<SpeciesTree>(c.speciesTree);
    Morvex morvex(geneTrees, *tree);
    const long double gain = morvex.optimize_Local(*tree);
    // Exact equality holds only if the gain is the start cost minus the best variant's cost,
    // computed as the reference computes them. That gain is zero exactly when variant 0 already
    // wins.
    EXPECT_EQ(gain, costs[0] - costs[best]) << c.name;
    EXPECT_EQ(gain > 0, best != 0) << c.name;
    EXPECT_EQ(prefixText(*tree), prefixText(*expected)) << c.name;
    EXPECT_EQ(costOf(geneTrees, *tree), costs[best]) << c.name;
    EXPECT_TRUE(treeIsConsistent(*tree)) << c.name;
  }
}

TEST_F(MorvexTest, NodesWithoutVariantsGainNothing) {
  // A cherry and a leaf have no variants, so each must give zero gain and leave the tree
  // unchanged.
  const ClArray geneTrees = genes({"((a_1,b_1),(c_1,d_1))"});
  auto tree = treeOf<SpeciesTree>("X(A(a,b),B(c,d))");
  Morvex morvex(geneTrees, *tree);
  EXPECT_EQ(morvex.optimize_Local(tree->child(0)), 0);           // a cherry
  EXPECT_EQ(morvex.optimize_Local(tree->child(0).child(0)), 0);  // a leaf
  EXPECT_EQ(prefixText(*tree), "X(A(a,b),B(c,d))");
}

TEST_F(MorvexTest, EveryTieMetIsLoggedWhenAsked) {
  ScratchDir dir;
  tlog.open(dir.file("run.log"));
  set("LogAllowed = true");
  set("WarnAmbiguousTransitions = true");
  for (const VariantCase& c : kVariantCases) {
    const ClArray geneTrees = genes(c.geneTrees);
    const std::vector<long double> costs = variantCosts(geneTrees, c.speciesTree);
    // This counts the variants whose cost equals the running minimum when they are met. Costs
    // {5,3,3} give one tie (variant 2 against variant 1), {5,5} give one tie against variant 0,
    // and {3,5} give none.
    int ties = 0;
    long double best = costs[0];
    for (std::size_t v = 1; v < costs.size(); ++v) {
      if (costs[v] == best)
        ++ties;
      best = std::min(best, costs[v]);
    }
    // The file is emptied through a separate stream and tlog's put position is rewound to 0. Each
    // case's log then starts at the beginning of an empty file, not after the previous case's
    // text.
    std::ofstream(dir.file("run.log"), std::ios::trunc).close();
    tlog.seekp(0);
    auto tree = treeOf<SpeciesTree>(c.speciesTree);
    Morvex morvex(geneTrees, *tree);
    morvex.bestVariantNumber(TreeModifier(*tree));
    tlog.flush();
    const std::string log = readWholeFile(dir.file("run.log"));
    int logged = 0;
    // Every occurrence of the tie message is counted, stepping one character past each match.
    for (std::size_t at = log.find("(%-[) - спорный переход.\n"); at != std::string::npos;
         at = log.find("(%-[) - спорный переход.\n", at + 1)) {
      ++logged;
    }
    EXPECT_EQ(logged, ties) << c.name;
  }
}

TEST_F(MorvexTest, MaximizeOnALocallyOptimalTreeDoesOnePassAndChangesNothing) {
  const ClArray geneTrees = genes({"((a_1,b_1),(c_1,(d_1,e_1)))", "((a_2,b_2),c_2)"});
  set("ShowProgressBar = true");
  for (int order = 0; order <= 4; ++order) {
    set(("LocalOptimizationsOrder = " + std::to_string(order)).c_str());
    auto tree = treeOf<SpeciesTree>("X(A(a,b),B(c,D(d,e)))");
    Morvex morvex(geneTrees, *tree);
    StreamCapture out(std::cout);
    EXPECT_EQ(morvex.maximize(), 0) << "order " << order;
    EXPECT_EQ(out.text(), "") << "order " << order;
    EXPECT_EQ(prefixText(*tree), "X(A(a,b),B(c,D(d,e)))") << "order " << order;
  }
}

TEST_F(MorvexTest, UnknownTraversalOrderFailsWithoutTouchingTheTree) {
  set("LocalOptimizationsOrder = 5");
  const ClArray geneTrees = genes({"((a_1,c_1),(b_1,d_1))"});
  auto tree = treeOf<SpeciesTree>("X(A(a,b),B(c,d))");
  Morvex morvex(geneTrees, *tree);
  StreamCapture err(std::cerr);
  EXPECT_EQ(morvex.maximize(), -1);
  // For an order outside 0 to 4, maximize returns -1, writes only this message to cerr and leaves
  // the tree unchanged.
  EXPECT_EQ(err.text(), "Ошибка: Неизвестный порядок обхода.");
  EXPECT_EQ(prefixText(*tree), "X(A(a,b),B(c,d))");
}

TEST_F(MorvexTest, FailedInjectionIsReported) {
  const ClArray geneTrees = genes({"((a_1,z_1),(b_1,d_1))"});  // z is not a species of the tree
  auto tree = treeOf<SpeciesTree>("X(A(a,b),B(c,d))");
  Morvex morvex(geneTrees, *tree);
  StreamCapture err(std::cerr);
  EXPECT_EQ(morvex.maximize(), -1);
  // The injection's own levels add empty lines before the message.
  const std::string text = err.text();
  const std::string message = "Неудача при вложении исходных деревьев.\n";
  ASSERT_GE(text.size(), message.size());
  EXPECT_EQ(text.substr(text.size() - message.size()), message);
  // The first character that is not a newline must be where the message begins, so only blank
  // lines may come before it.
  EXPECT_EQ(text.find_first_not_of('\n'), text.size() - message.size());
}

// With four species the root's neighbourhood holds every rooted tree, so
// each order must find the one tree that agrees with all gene trees.
TEST_F(MorvexTest, EveryOrderFindsTheAgreeingTreeOfFourSpecies) {
  // The second gene tree is the first with its children swapped, so both agree only with
  // ((a,b),(c,d)), which costs 0.
  const ClArray geneTrees = genes({"((a_1,b_1),(c_1,d_1))", "((b_2,a_2),(d_2,c_2))"});
  const auto truth = treeOf<SpeciesTree>("((a,b),(c,d))");
  set("ShowProgressBar = true");
  for (int order = 0; order <= 4; ++order) {
    set(("LocalOptimizationsOrder = " + std::to_string(order)).c_str());
    // All 15 root variants are used as starts. Variant 0 leaves the start unchanged, and the start
    // already is the truth, so it needs no effective pass; every other start needs exactly one.
    for (int start = 0; start < 15; ++start) {
      auto tree = treeOf<SpeciesTree>("X(A(a,b),B(c,d))");
      TreeModifier(*tree).makeModification(start);
      Morvex morvex(geneTrees, *tree);
      StreamCapture out(std::cout);
      const int passes = morvex.maximize();
      EXPECT_EQ(passes, start == 0 ? 0 : 1) << "order " << order << " start " << start;
      // While the progress bar is on, exactly one '#' is printed per effective pass, and nothing
      // else.
      EXPECT_EQ(out.text(), std::string(passes, '#')) << "order " << order << " start " << start;
      EXPECT_TRUE(tree->isEqual(*truth))
          << "order " << order << " start " << start << ": " << prefixText(*tree);
      EXPECT_EQ(costOf(geneTrees, *tree), 0) << "order " << order << " start " << start;
    }
  }
}

// Every leaf below `node`, sorted, as one text.
std::string leafSet(const Tree& node) {
  // An explicit stack avoids recursion, and sorting makes the text independent of branch order. A
  // tree over a, b and c gives "a b c " with a trailing space.
  std::vector<std::string> names;
  std::vector<const Tree*> pending{&node};
  while (!pending.empty()) {
    const Tree* t = pending.back();
    pending.pop_back();
    if (t->isLeaf())
      names.push_back(t->name.c_str());
    for (unsigned i = 0; i < t->childCount(); ++i) pending.push_back(&t->child(i));
  }
  std::sort(names.begin(), names.end());
  std::string text;
  for (const std::string& n : names) text += n + " ";
  return text;
}

// The first leaf of every branch comes before that of the next branch.
bool branchesAreOrdered(const Tree& node) {
  std::vector<const Tree*> pending{&node};
  while (!pending.empty()) {
    const Tree* t = pending.back();
    pending.pop_back();
    // Only child 0 and child 1 are compared, each through its leftmost leaf, which is reached by
    // always following child 0. The check fails when the second child's leaf name sorts before the
    // first child's.
    if (t->childCount() >= 2) {
      const Tree* first = &t->child(0);
      const Tree* second = &t->child(1);
      while (!first->isLeaf()) first = &first->child(0);
      while (!second->isLeaf()) second = &second->child(0);
      if (second->name.isLessThan(first->name))
        return false;
    }
    for (unsigned i = 0; i < t->childCount(); ++i) pending.push_back(&t->child(i));
  }
  return true;
}

TEST_F(MorvexTest, EveryOrderReachesALocalOptimumOfEightSpecies) {
  // Gene trees roughly agreeing with (((a,b),(c,d)),((e,f),(g,h))), with a
  // duplication and some disagreement; the start is far from it.
  const ClArray geneTrees = genes({
      "(((a_1,b_1),(c_1,d_1)),((e_1,f_1),(g_1,h_1)))",
      "(((a_2:0.5,b_2:0.5),(c_2,d_2)),((e_2,f_2),g_2))",
      "((((a_3,b_3),c_3),((e_3,f_3),(g_3,h_3))),(a_4,(c_4,d_4)))",
      "((a_5,c_5),((b_5,d_5),(e_5,(f_5,h_5))))",
      "((h_6,(g_6,f_6)),(e_6,(d_6,(c_6,(b_6,a_6)))))",
  });
  // Every cherry of this start mixes pairs that the gene trees keep together, so the cost must
  // fall and maximize must make at least one pass.
  const std::string start = "(((a,h),(e,c)),((g,b),(f,d)))";
  set("OrderSpeciesTreesBranches = true");
  for (int order = 0; order <= 4; ++order) {
    set(("LocalOptimizationsOrder = " + std::to_string(order)).c_str());
    auto tree = treeOf<SpeciesTree>(start);
    const long double before = costOf(geneTrees, *tree);
    Morvex morvex(geneTrees, *tree);
    const int passes = morvex.maximize();
    ASSERT_GE(passes, 1) << "order " << order;
    EXPECT_TRUE(treeIsConsistent(*tree)) << "order " << order;
    // Moves may rearrange leaves, but they must neither lose nor duplicate any leaf.
    EXPECT_EQ(leafSet(*tree), leafSet(*treeOf<SpeciesTree>(start))) << "order " << order;
    EXPECT_LT(costOf(geneTrees, *tree), before) << "order " << order;
    EXPECT_TRUE(branchesAreOrdered(*tree)) << "order " << order << ": " << prefixText(*tree);
    // A local optimum: one more run finds nothing to improve.
    const std::string reached = prefixText(*tree);
    // A new Morvex on the result must make zero passes and leave the text as it is, which is what
    // makes the result a local optimum.
    Morvex again(geneTrees, *tree);
    EXPECT_EQ(again.maximize(), 0) << "order " << order;
    EXPECT_EQ(prefixText(*tree), reached) << "order " << order;
  }
}

// A chain of single-child nodes has no variants anywhere, so walking it costs
// nothing but the walk; its depth would overflow a walk that recursed per level.
std::unique_ptr<SpeciesTree> deepChain(int depth) {
  auto tree = std::make_unique<SpeciesTree>();
  Tree* node = tree.get();
  // addChild returns the new child's index, so each iteration goes down one single-child level
  // named n. The three leaves hang below the deepest level.
  for (int i = 0; i < depth; ++i) node = &node->child(node->addChild(String("n")));
  node->addChild(String("a"));
  node->addChild(String("b"));
  node->addChild(String("c"));
  return tree;
}

TEST_F(MorvexTest, DeepTreesAreWalkedWithoutRecursionPerLevel) {
  const ClArray geneTrees = genes({"((a_1,b_1),c_1)"});
  const struct {
    int order;
    int depth;
  } cases[] = {{0, 50000}, {1, 50000}, {4, 50000}, {2, 2000}, {3, 2000}};
  for (const auto& c : cases) {
    set(("LocalOptimizationsOrder = " + std::to_string(c.order)).c_str());
    auto tree = deepChain(c.depth);
    Morvex morvex(geneTrees, *tree);
    // No node has variants, so every order must report zero passes. Reaching this check at all
    // shows that the walk coped with the depth.
    EXPECT_EQ(morvex.maximize(), 0) << "order " << c.order;
  }
}

TEST_F(MorvexTest, NthLevelOptimizesOnlyTheNodesOfThatLevel) {
  const ClArray geneTrees = genes({"((((a_1,c_1),(b_1,d_1)),e_1),f_1)"});
  // Levels count from the root R at 0: Y is level 1, X is level 2, and the cherries A and B are
  // level 3.
  auto tree = treeOf<SpeciesTree>("R(Y(X(A(a,b),B(c,d)),e),f)");
  Morvex morvex(geneTrees, *tree);
  EXPECT_EQ(morvex.optimize_Nth_Level(*tree, 3), 0);  // cherries only
  EXPECT_EQ(prefixText(*tree), "R(Y(X(A(a,b),B(c,d)),e),f)");
  // At level 2 only X is tried, and swapping b and c there makes the species tree match the gene
  // tree, so the cost becomes 0.
  EXPECT_EQ(morvex.optimize_Nth_Level(*tree, 2), 1);
  EXPECT_EQ(prefixText(*tree), "R(Y(X(A(a,c),B(b,d)),e),f)");
  EXPECT_EQ(costOf(geneTrees, *tree), 0);
  EXPECT_EQ(morvex.optimize_Nth_Level(tree->child(1), 2), 0);  // a leaf above the level
}

}  // namespace
