#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "search/LogCapture.h"
#include "search/preparation.h"
#include "settings/GlobalSettings.h"
#include "support/DefaultSettingsTest.h"
#include "support/TreeChecks.h"
#include "support/TreeText.h"

namespace {

using PreparationTest = DefaultSettingsTest;

ClArray treesFrom(const std::vector<std::string>& texts) {
  ClArray trees;
  for (const std::string& text : texts) trees.add(*treeOf<GeneTree>(text));
  return trees;
}

std::vector<std::string> printedTrees(const ClArray& trees) {
  std::vector<std::string> texts;
  for (int i = 0; i < trees.size(); ++i) texts.push_back(treeText(*trees.at<GeneTree>(i)));
  return texts;
}

// --- species labels --------------------------------------------------------------

TEST_F(PreparationTest, LeavesGetTheSpeciesOfTheirGene) {
  GenesTable table;
  std::istringstream in("A = {a1, a2}; B = {b1};");
  ASSERT_EQ(table.readFrom(in), 0);
  ClArray trees = treesFrom({"((a1,b1),(a2,q))", "(b1,a2)"});

  setSpeciesOnGeneTrees(trees, table);

  // q is in no table entry: its label stays empty.
  EXPECT_EQ(printedTrees(trees),
            (std::vector<std::string>{"(([A]a1,[B]b1),([A]a2,q))", "([B]b1,[A]a2)"}));
}

// --- pruning one gene ------------------------------------------------------------

TEST_F(PreparationTest, RemovingAGeneRepairsTheShape) {
  struct Case {
    const char* what;
    const char* input;
    const char* gene;
    const char* expected;
  };
  const Case cases[] = {
      {"cherry under a non-root parent: the sibling joins the grandparent last, "
       "its branch extended by the cherry's",
       "((a:1,b:2):0.5,c:3,d)", "a", "(c:3,d,b:2.5)"},
      {"cherry deeper down", "(((a,b):2,c):3,d)", "a", "((c,b:3):3,d)"},
      {"root with an inner other child: its children become the root's, its length is dropped",
       "(a:4,(b:2,c:3):5)", "a", "(b:2,c:3)"},
      {"root with a leaf other child: the root becomes that gene", "(a,[B]b:2)", "a", "[B]b"},
      {"node keeping two children stays", "((a,b,c),d)", "a", "((b,c),d)"},
      {"node left empty stays as a leaf", "((a),b,c)", "a", "(,b,c)"},
      {"only the first leaf of that name goes", "((a,x),(a,y),z)", "a", "((a,y),z,x:2)"},
      {"species labels travel with the moved subtree", "([A]a,([B]b,[C]c))", "a", "([B]b,[C]c)"},
  };
  for (const Case& c : cases) {
    auto tree = treeOf<GeneTree>(c.input);
    EXPECT_EQ(removeGene(*tree, c.gene), 0) << c.what;
    EXPECT_TRUE(treeIsConsistent(*tree)) << c.what;
    EXPECT_EQ(treeText(*tree), c.expected) << c.what;
  }
}

TEST_F(PreparationTest, RemovingAMissingGeneFails) {
  auto tree = treeOf<GeneTree>("((a,b),c)");
  EXPECT_EQ(removeGene(*tree, "q"), -1);
  EXPECT_EQ(removeGene(*tree, "A"), -1) << "names match exactly";
  EXPECT_EQ(treeText(*tree), "((a,b),c)");

  auto single = treeOf<GeneTree>("a");
  EXPECT_EQ(removeGene(*single, "a"), -1);
  EXPECT_EQ(treeText(*single), "a");
}

TEST_F(PreparationTest, GenesCanBeRemovedOneAfterAnother) {
  auto tree = treeOf<GeneTree>("(([A]a,[B]b),([C]c,[D]d))");
  for (const char* gene : {"a", "c", "b"}) {
    ASSERT_EQ(removeGene(*tree, gene), 0) << gene;
    ASSERT_TRUE(treeIsConsistent(*tree)) << gene;
  }
  EXPECT_EQ(treeText(*tree), "[D]d");
  EXPECT_EQ(removeGene(*tree, "d"), -1);
}

// --- absent genes ------------------------------------------------------------------

TEST_F(PreparationTest, AbsentGenesArePrunedAndSmallTreesDropped) {
  auto species = treeOf<SpeciesTree>("(A,(B,C))");
  struct Case {
    const char* what;
    const char* input;
    int removed;
    const char* expected;  // null: the tree is dropped
  };
  const Case cases[] = {
      {"left with 3 leaves: stays", "(([A]a,[B]b),[C]c,[Z]z)", 1, "(([A]a,[B]b),[C]c)"},
      {"left with 2 leaves: dropped", "([A]a,[B]b,[Z]z)", 1, nullptr},
      {"unlabelled gene is absent", "([A]a,x,[B]b,[C]c)", 1, "([A]a,[B]b,[C]c)"},
      {"nothing absent: untouched", "(([A]a:2,[B]b),[C]c)", 0, "(([A]a:2,[B]b),[C]c)"},
      {"two leaves of a cherry in turn", "(([Z]z5,[Z]z6),[A]a,[B]b,[C]c)", 2, "([A]a,[B]b,[C]c)"},
      {"emptied inner nodes go upward", "((([Z]z)),[A]a,[B]b,[C]c)", 1, "([A]a,[B]b,[C]c)"},
      {"single node: dropped", "[A]a", 0, nullptr},
      {"three present genes: stays", "([A]a,[B]b,[C]c)", 0, "([A]a,[B]b,[C]c)"},
      // Every absent gene is reported, also the one left last at the root.
      {"all absent", "([Z]z,[Y]y)", 2, nullptr},
  };
  for (const Case& c : cases) {
    ClArray trees = treesFrom({c.input});
    EXPECT_EQ(removeAbsentGenes(trees, *species), c.removed) << c.what;
    if (c.expected == nullptr) {
      EXPECT_EQ(trees.size(), 0) << c.what;
      continue;
    }
    ASSERT_EQ(trees.size(), 1) << c.what;
    EXPECT_TRUE(treeIsConsistent(*trees.at<GeneTree>(0))) << c.what;
    EXPECT_EQ(treeText(*trees.at<GeneTree>(0)), c.expected) << c.what;
  }
}

TEST_F(PreparationTest, AbsentGenesAreCountedOnceAndReported) {
  auto species = treeOf<SpeciesTree>("(A,(B,C))");
  ClArray trees = treesFrom({
      "(([A]a1,[B]b1),[C]c1,[Z]z1)",        // 4 leaves, z1 pruned
      "([A]a2,[B]b2,[Z]z1)",                // 3 leaves, z1 again, dropped
      "y",                                  // 1 leaf, dropped
      "([A]a3,x3,[B]b3,[C]c3)",             // 4 leaves, x3 pruned
      "([A]a4,[B]b4)",                      // 2 leaves, dropped
      "(([Z]z5,[Z]z6),[A]a5,[B]b5,[C]c5)",  // 5 leaves
  });
  globalSettings.set("LogOutAbsentGenes = true");
  LogCapture log;

  EXPECT_EQ(removeAbsentGenes(trees, *species), 4);

  EXPECT_EQ(printedTrees(trees),
            (std::vector<std::string>{"(([A]a1,[B]b1),[C]c1)", "([A]a3,[B]b3,[C]c3)",
                                      "([A]a5,[B]b5,[C]c5)"}));
  EXPECT_EQ(log.text(),
            "Список имён генов, отсутствующих в дереве видов (4 штук из 19):\n"
            "x3, z1, z5, z6.\n");
}

// --- branch lengths ---------------------------------------------------------------

TEST_F(PreparationTest, EqualizingSetsEveryLengthToOne) {
  ClArray trees = treesFrom({"((a:2,b:0.5):3,c:7):4", "(d:0,e:9)"});
  LogCapture log;

  equalizeLengths(trees);

  EXPECT_EQ(printedTrees(trees), (std::vector<std::string>{"((a,b),c)", "(d,e)"}));
  EXPECT_EQ(trees.at<GeneTree>(0)->length, 1.0);
  EXPECT_EQ(log.text(),
            " * Удаляю из деревьев генов информацию о длинах ветвей.\n"
            "\n"
            "Длины рёбер всех деревьев установлены в единицу.\n");
}

TEST_F(PreparationTest, RootLengthScalesTheWholeTree) {
  struct Case {
    const char* input;
    const char* expected;
    bool rescaled;
    const char* logged;
  };
  const Case cases[] = {
      {"(a:1,(b:2,c:0.5):3):2", "(a:2,(b:4,c):6)", true,
       "Длины рёбер 1-го дерева генов увеличены в 2 раз(а).\n"},
      {"(a:1,(b:2,c:4):3):0.5", "(a:0.5,(b,c:2):1.5)", true,
       "Длины рёбер 1-го дерева генов уменьшины в 2 раз(а).\n"},
      {"(a:1,(b:2,c:4):3)", "(a,(b:2,c:4):3)", false, ""},
      {"(a:1,(b:2,c:4):3):0", "(a,(b:2,c:4):3)", false, ""},
  };
  for (const Case& c : cases) {
    ClArray trees = treesFrom({c.input});
    const double rootBefore = trees.at<GeneTree>(0)->length;
    LogCapture log;
    EXPECT_EQ(normalizeGeneTrees(trees, 0.0), c.rescaled) << c.input;
    EXPECT_EQ(treeText(*trees.at<GeneTree>(0)), c.expected) << c.input;
    EXPECT_EQ(trees.at<GeneTree>(0)->length, c.rescaled ? 1.0 : rootBefore) << c.input;
    EXPECT_EQ(log.text(), c.logged) << c.input;
  }
}

TEST_F(PreparationTest, RescaleMessagesNameTheTree) {
  ClArray trees = treesFrom({"(a,b,c)", "(d,e,f):4"});
  LogCapture log;
  EXPECT_TRUE(normalizeGeneTrees(trees, 0.0));
  EXPECT_EQ(log.text(), "Длины рёбер 2-го дерева генов увеличены в 4 раз(а).\n");
}

TEST_F(PreparationTest, LongLeafBranchesAreDamped) {
  struct Case {
    const char* factor;
    const char* input;
    const char* expected;
  };
  const Case cases[] = {
      // Mean leaf length 1: 3 becomes 1 + 2 * 2^-3.
      {"1", "(a:3,b:0,c:0)", "(a:1.25,b:0,c:0)"},
      // Inner branches keep their lengths; the mean is over leaves only.
      {"1", "((a:3,b:0):5,c:0)", "((a:1.25,b:0):5,c:0)"},
      // A leaf at the mean is not longer than it.
      {"1", "(a,b:1,c)", "(a,b,c)"},
      // Factor 0 (the default) damps nothing.
      {"0", "(a:3,b:0,c:0)", "(a:3,b:0,c:0)"},
      // Without a positive mean there is no scale to damp by.
      {"1", "(a:-1,b:1,c:0)", "(a:-1,b,c:0)"},
  };
  for (const Case& c : cases) {
    ClArray trees = treesFrom({c.input});
    EXPECT_FALSE(normalizeGeneTrees(trees, std::stod(c.factor))) << c.input;
    EXPECT_EQ(treeText(*trees.at<GeneTree>(0)), c.expected)
        << "factor " << c.factor << ", " << c.input;
  }
}

}  // namespace
