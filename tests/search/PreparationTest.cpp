/*
 * Tests the steps that prepare gene trees for a search: labelling leaves with species from a genes
 * table, removing one gene while repairing the tree's shape, pruning genes whose species the
 * species tree lacks along with trees left with fewer than three genes, and rescaling or
 * equalizing branch lengths. Each test parses bracket text into trees, runs one preparation call,
 * and compares the printed trees, the return value and any captured log or console text. A slower
 * restarting-walk version of the absent-gene pruning lives in a local namespace. A randomized test
 * checks the library's pruning against it tree for tree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/Texts.h"
#include "search/LogCapture.h"
#include "search/preparation.h"
#include "settings/GlobalSettings.h"
#include "support/DefaultSettingsTest.h"
#include "support/StreamCapture.h"
#include "support/TreeChecks.h"
#include "support/TreeText.h"
#include "trees/TreeManipulator.h"

namespace {

using PreparationTest = DefaultSettingsTest;

// Keeps the order of the texts, so index i of the array is text i; printedTrees below turns the
// array back into texts for whole-array comparisons.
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
  // a2 occurs in both trees; every leaf is looked up on its own, so both copies get [A].
  ClArray trees = treesFrom({"((a1,b1),(a2,q))", "(b1,a2)"});

  setSpeciesOnGeneTrees(trees, table);

  // q is in no table entry: its label stays empty.
  EXPECT_EQ(printedTrees(trees),
            (std::vector<std::string>{"(([A]a1,[B]b1),([A]a2,q))", "([B]b1,[A]a2)"}));
}

// A gene listed under two species takes the species the table's own look-up
// gives (its first record), whatever the order of the records in the file.
TEST_F(PreparationTest, AGeneListedTwiceTakesTheTablesChoice) {
  for (const char* text : {"B = {b1, x}; A = {a1, x};", "A = {a1, x}; B = {b1, x};"}) {
    GenesTable table;
    std::istringstream in(text);
    ASSERT_EQ(table.readFrom(in), 0);
    ClArray trees = treesFrom({"((a1,x),b1)"});
    setSpeciesOnGeneTrees(trees, table);
    // The expected label is taken from the table itself, so the check holds whichever record the
    // look-up prefers; the next check keeps it from passing with an empty label.
    const std::string expected = "(([A]a1,[" + std::string(table.whatSpecies("x").c_str()) + "]x),[B]b1)";
    EXPECT_EQ(printedTrees(trees), std::vector<std::string>{expected}) << text;
    EXPECT_NE(table.whatSpecies("x"), "");
  }
}

// --- pruning one gene ------------------------------------------------------------

TEST_F(PreparationTest, RemovingAGeneRepairsTheShape) {
  struct Case {
    const char* what;
    const char* input;
    const char* gene;
    const char* expected;
  };
  // Worked trace of the first case: removing a leaves (b:2):0.5 with one child, so b takes length
  // 2 + 0.5 = 2.5 and is appended after c and d. In the "first leaf" case the default length 1 of
  // x plus the 1 of its parent gives x:2.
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
    // Consistency is checked before the text, since a broken parent link can still print as
    // plausible text.
    EXPECT_TRUE(treeIsConsistent(*tree)) << c.what;
    EXPECT_EQ(treeText(*tree), c.expected) << c.what;
  }
}

TEST_F(PreparationTest, RemovingAMissingGeneFails) {
  auto tree = treeOf<GeneTree>("((a,b),c)");
  // A failed removal returns -1 and must leave the tree as it was, as the text check after the
  // calls confirms.
  EXPECT_EQ(removeGene(*tree, "q"), -1);
  EXPECT_EQ(removeGene(*tree, "A"), -1) << "names match exactly";
  EXPECT_EQ(treeText(*tree), "((a,b),c)");

  auto single = treeOf<GeneTree>("a");
  // A lone leaf cannot lose its only gene, so this also fails.
  EXPECT_EQ(removeGene(*single, "a"), -1);
  EXPECT_EQ(treeText(*single), "a");
}

TEST_F(PreparationTest, GenesCanBeRemovedOneAfterAnother) {
  auto tree = treeOf<GeneTree>("(([A]a,[B]b),([C]c,[D]d))");
  // Trace: removing a appends b:2 to the root, giving (([C]c,[D]d),[B]b:2); removing c appends
  // d:2, giving ([B]b:2,[D]d:2); removing b turns the root into d.
  for (const char* gene : {"a", "c", "b"}) {
    ASSERT_EQ(removeGene(*tree, gene), 0) << gene;
    ASSERT_TRUE(treeIsConsistent(*tree)) << gene;
  }
  EXPECT_EQ(treeText(*tree), "[D]d");
  // The tree is now a single node, which removeGene refuses like the lone-leaf case above.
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
  // In the "all absent" case removing z turns the root into the gene y, which is then found absent
  // too, so both count.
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
    // A null expected text means the tree must be gone from the array, not left behind empty.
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

  // z1 is pruned from two trees but counted once: x3, z1, z5 and z6 make 4. The 19 in the log is
  // the leaf total of the six input trees (4+3+1+4+2+5). The one-leaf tree y is dropped without y
  // being counted as absent.
  EXPECT_EQ(removeAbsentGenes(trees, *species), 4);

  // Only trees 1, 4 and 6 keep three or more genes; tree 2 keeps 2 after losing z1, and tree 5 has
  // 2 from the start.
  EXPECT_EQ(printedTrees(trees),
            (std::vector<std::string>{"(([A]a1,[B]b1),[C]c1)", "([A]a3,[B]b3,[C]c3)",
                                      "([A]a5,[B]b5,[C]c5)"}));
  // Every dropped tree is named by its place in the file (and its name).
  EXPECT_EQ(log.text(),
            "Список имён генов, отсутствующих в дереве видов (4 штук из 19):\n"
            "x3, z1, z5, z6.\n"
            "Удалены деревья генов, в которых осталось меньше трёх генов (3 штук):\n"
            " ! 2-е дерево: генов осталось 2.\n"
            " ! 3-е дерево 'y': генов осталось 1.\n"
            " ! 5-е дерево: генов осталось 2.\n");
}

// The console names the first ten removed genes by name, each with the
// species it lacked, and counts the rest.
TEST_F(PreparationTest, RemovedGenesAreNamedOnTheConsoleWithTheirSpecies) {
  auto species = treeOf<SpeciesTree>("(A,(B,C))");
  std::string many = "([A]a,[B]b,[C]c";
  // Twelve absent genes z10..z21 with two-digit numbers, so name order and leaf order agree and
  // the first ten shown are z10..z19.
  for (int i = 10; i < 22; ++i) many += ",[Z]z" + std::to_string(i);
  many += ")";
  struct Case {
    std::vector<std::string> trees;
    bool log;
    std::string console;
  } const cases[] = {
      {{"(([A]a1,[B]b1),[C]c1,[Z]z1,x2)"},
       false,
       " ! Удалены гены, вид которых неизвестен или отсутствует в дереве видов (2):\n"
       "     x2 (гена нет в таблице генов)\n"
       "     z1 (вид Z)\n"},
      {{many},
       true,
       " ! Удалены гены, вид которых неизвестен или отсутствует в дереве видов (12):\n"
       "     z10 (вид Z)\n     z11 (вид Z)\n     z12 (вид Z)\n     z13 (вид Z)\n"
       "     z14 (вид Z)\n     z15 (вид Z)\n     z16 (вид Z)\n     z17 (вид Z)\n"
       "     z18 (вид Z)\n     z19 (вид Z)\n"
       "   и ещё 2, см. протокол.\n"},
      {{many},
       false,
       " ! Удалены гены, вид которых неизвестен или отсутствует в дереве видов (12):\n"
       "     z10 (вид Z)\n     z11 (вид Z)\n     z12 (вид Z)\n     z13 (вид Z)\n"
       "     z14 (вид Z)\n     z15 (вид Z)\n     z16 (вид Z)\n     z17 (вид Z)\n"
       "     z18 (вид Z)\n     z19 (вид Z)\n"
       "   и ещё 2; полный список пишется в протокол (LogAllowed = true).\n"},
      {{"([A]a,[B]b,[C]c)"}, false, ""},
  };
  for (const Case& c : cases) {
    ClArray trees = treesFrom(c.trees);
    // The capture exists only for cases with c.log set, and its presence decides which closing
    // line the console gets: a pointer to the log, or a hint to enable it.
    std::unique_ptr<LogCapture> log;
    if (c.log)
      log = std::make_unique<LogCapture>();
    StreamCapture console(std::cerr);
    removeAbsentGenes(trees, *species);
    // With nothing removed the console gets no output at all.
    EXPECT_EQ(console.text(), c.console);
  }
}

TEST_F(PreparationTest, RemovedGenesAreNamedInEnglish) {
  auto species = treeOf<SpeciesTree>("(A,(B,C))");
  ClArray trees = treesFrom({"(([A]a1,[B]b1),[C]c1,[Z]z1,x2)"});
  // Set back right after the call, before the comparison, so later tests run in Russian.
  setLanguage(Language::English);
  StreamCapture console(std::cerr);
  removeAbsentGenes(trees, *species);
  setLanguage(Language::Russian);
  EXPECT_EQ(console.text(),
            " ! Genes removed because their species is unknown or not in the species tree (2):\n"
            "     x2 (gene not in the genes table)\n"
            "     z1 (species Z)\n");
}

// The pruning as it was first written: after every removal the walk starts
// again from the first leaf below the node that changed. Slow on wide nodes,
// plain to read: the reference the faster walk must match tree for tree.
namespace reference {

// Called on a node left with exactly one child, and returns the node the walk restarts from. Below
// the root the child moves to the grandparent's end, gaining the node's length. At the root a leaf
// child gives the root its name and label, and an inner child hands its children up while its own
// length is lost.
Tree* collapseSingleChild(Tree& node) {
  Tree& only = node.child(0);
  if (Tree* grandparent = node.parent()) {
    static_cast<GeneTree&>(only).length += static_cast<GeneTree&>(node).length;
    // The child is moved out first, so the node is empty when it is removed from the grandparent
    // by its index.
    TreeManipulator(*grandparent).takeChildFrom(TreeManipulator(node, 0));
    grandparent->removeChild(grandparent->childNumber(node));
    return grandparent;
  }
  if (only.isLeaf()) {
    node.name = only.name;
    static_cast<GeneTree&>(node).speciesLabel = static_cast<GeneTree&>(only).speciesLabel;
    node.removeChild(0);
    return &node;
  }
  TreeManipulator root(node);
  while (only.childCount() > 0) root.takeChildFrom(TreeManipulator(only, 0));
  node.removeChild(0);
  return &node;
}

// Returns null when removals empty the root itself; otherwise it returns the changed node, or the
// first ancestor that still has children after childless nodes are removed going up.
Tree* pruneLeaf(Tree& leaf) {
  Tree* parent = leaf.parent();
  parent->removeChild(parent->childNumber(leaf));
  if (parent->childCount() == 1)
    return collapseSingleChild(*parent);
  Tree* node = parent;
  while (node->isLeaf()) {
    Tree* up = node->parent();
    if (up == nullptr)
      return nullptr;
    up->removeChild(up->childNumber(*node));
    node = up;
  }
  return node;
}

// The trees left, as text; `removed` gets the distinct gene names.
std::vector<std::string> removeAbsentGenes(const ClArray& input, const std::string& present,
                                           std::set<std::string>& removed) {
  // Works on clones, so the input array stays untouched for the library call the test makes next.
  // Trees that are a single leaf are skipped and add nothing to removed.
  std::vector<std::string> left;
  for (int i = 0; i < input.size(); ++i) {
    std::unique_ptr<GeneTree> tree(input.at<GeneTree>(i)->clone());
    if (tree->isLeaf())
      continue;
    bool emptied = false;
    TreeManipulator cursor(*tree);
    cursor.goToFirstLeaf();
    for (;;) {
      Tree& leaf = cursor.node();
      const std::string label = static_cast<GeneTree&>(leaf).speciesLabel.c_str();
      // A label counts as present when it is non-empty and found inside present; the test passes
      // single letters against "ABCD".
      if (!label.empty() && present.find(label) != std::string::npos) {
        if (cursor.goToNextLeaf() != 0)
          break;
        continue;
      }
      removed.insert(leaf.name.c_str());
      // A parentless leaf is the root after an earlier collapse; being absent, it empties the
      // whole tree.
      Tree* changed = leaf.parent() == nullptr ? nullptr : pruneLeaf(leaf);
      if (changed == nullptr) {
        emptied = true;
        break;
      }
      // Restarting at the changed node's first leaf re-checks leaves already seen, which is
      // harmless but slow on wide nodes.
      cursor = TreeManipulator(*changed);
      cursor.goToFirstLeaf();
    }
    if (!emptied && tree->numberOfLeaves() > 2)
      left.push_back(treeText(*tree));
  }
  return left;
}

}  // namespace reference

// Random gene trees with wide nodes, single-child nodes and absent genes
// (species Y, Z and none), pruned both ways: the same trees must come out.
TEST_F(PreparationTest, PruningMatchesTheRestartingWalkTreeForTree) {
  auto species = treeOf<SpeciesTree>("((A,B),(C,D))");
  // A fixed seed makes every round and its failure message reproducible.
  std::mt19937 random(12);
  const char* const labels[] = {"A", "B", "C", "D", "Z", "Y", ""};
  for (int round = 0; round < 300; ++round) {
    ClArray trees;
    for (int t = 0; t < 4; ++t) {
      GeneTree tree(String(("t" + std::to_string(t)).c_str()));
      std::vector<GeneTree*> open{&tree};
      int genes = 0;
      // Each tree gets 1 to 40 genes. One node in five gets 1 to 12 children, giving wide and
      // single-child nodes; the rest get 1 to 3.
      const int size = 1 + static_cast<int>(random() % 40);
      while (genes < size && !open.empty()) {
        GeneTree& node = *open[random() % open.size()];
        const int children = random() % 5 == 0 ? 1 + static_cast<int>(random() % 12)
                                               : 1 + static_cast<int>(random() % 3);
        for (int c = 0; c < children; ++c) {
          // Names repeat every 25 genes, so distinct counting is exercised.
          node.addChild(String(("g" + std::to_string(genes++ % 25)).c_str()));
          auto& child = static_cast<GeneTree&>(node.child(node.childCount() - 1));
          // Lengths 1 + c differ among siblings, so wrongly summed lengths after a collapse show
          // up in the text.
          child.length = 1 + c;
          child.speciesLabel = labels[random() % 7];
          open.push_back(&child);
        }
        open.erase(std::find(open.begin(), open.end(), &node));
      }
      trees.add(tree);
    }
    std::set<std::string> expectedRemoved;
    const std::vector<std::string> expected =
        reference::removeAbsentGenes(trees, "ABCD", expectedRemoved);
    std::vector<std::string> before = printedTrees(trees);

    const int removed = removeAbsentGenes(trees, *species);
    for (int i = 0; i < trees.size(); ++i)
      ASSERT_TRUE(treeIsConsistent(*trees.at<GeneTree>(i))) << treeText(*trees.at<GeneTree>(i));
    ASSERT_EQ(printedTrees(trees), expected) << "round " << round << ", from " << before[0];
    EXPECT_EQ(removed, static_cast<int>(expectedRemoved.size()));
  }
}

// --- branch lengths ---------------------------------------------------------------

TEST_F(PreparationTest, EqualizingSetsEveryLengthToOne) {
  ClArray trees = treesFrom({"((a:2,b:0.5):3,c:7):4", "(d:0,e:9)"});
  LogCapture log;

  equalizeLengths(trees);

  EXPECT_EQ(printedTrees(trees), (std::vector<std::string>{"((a,b),c)", "(d,e)"}));
  // The root also gets length 1, which the printed text does not show.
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
  // With factor 0 a positive root length r other than 1 multiplies every branch by r and sets the
  // root to 1. For r = 2, a 1 becomes 2, the inner 3 becomes 6, and c 0.5 becomes 1, printed bare.
  // For r = 0.5, c 4 becomes 2.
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
    // True only when some tree was rescaled; a root of 1 or 0 leaves the tree and its root length
    // as they were.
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
  // Only the second tree has a root length other than 1, and the message names it by its 1-based
  // place.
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
    // None of these roots carries a length other than 1, so no rescale happens and the result is
    // false; only the damping can change the tree.
    EXPECT_FALSE(normalizeGeneTrees(trees, std::stod(c.factor))) << c.input;
    EXPECT_EQ(treeText(*trees.at<GeneTree>(0)), c.expected)
        << "factor " << c.factor << ", " << c.input;
  }
}

}  // namespace
