#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "search/LogCapture.h"
#include "search/RandomTrees.h"
#include "settings/GlobalSettings.h"
#include "support/DefaultSettingsTest.h"
#include "support/StreamCapture.h"
#include "support/TreeChecks.h"
#include "trees/TreeWalk.h"
#include "support/TreeText.h"

namespace {

constexpr int32_t kInitialState = 0x55555555;

GenesTable tableFrom(const std::string& text) {
  GenesTable table;
  std::istringstream in(text);
  table.readFrom(in);
  return table;
}

std::vector<std::string> leafNames(const Tree& tree) {
  std::vector<std::string> names;
  forEachLeaf(tree, [&names](const Tree& leaf) { names.push_back(leaf.name.c_str()); });
  return names;
}

// Every inner node has exactly two children.
bool isBinary(const Tree& tree) {
  bool binary = true;
  forEachNode(tree, [&binary](const Tree& node) {
    if (!node.isLeaf() && node.childCount() != 2)
      binary = false;
  });
  return binary;
}

class RandomTreesTest : public DefaultSettingsTest {
 protected:
  void SetUp() override {
    DefaultSettingsTest::SetUp();
    resetRandomSeeding();
    myrand_idum = kInitialState;
  }
  void TearDown() override {
    DefaultSettingsTest::TearDown();
    resetRandomSeeding();
  }

  // Seeds through the parameters, as a run does.
  void useSeed(int seed) {
    parameters.seed = seed;
    resetRandomSeeding();
  }
  void useEmpirical(bool on) { parameters.pairByProximity = on; }

  RandomTreeParameters parameters;
};

// --- generator -------------------------------------------------------------

TEST_F(RandomTreesTest, GeneratorGivesTheKnownFirstValues) {
  my_srandom(1);
  EXPECT_EQ(my_random(), 520949727);
  EXPECT_EQ(my_random(), 311400927);
  EXPECT_EQ(my_random(), 297950847);

  myrand_idum = kInitialState;
  EXPECT_EQ(my_random(), 958822591);
}

TEST_F(RandomTreesTest, StepOnOwnStateLeavesProgramStateAlone) {
  int32_t state = 1;
  const float u = my_random01(&state);
  EXPECT_EQ(u, 520949728.0f / 2147483648.0f);
  EXPECT_EQ(myrand_idum, kInitialState);

  my_srandom(1);
  my_random();
  EXPECT_EQ(state, myrand_idum);
}

TEST_F(RandomTreesTest, ValuesCarryTheSinglePrecisionGrain) {
  my_srandom(20240613);
  for (int i = 0; i < 2000; ++i) {
    const int v = my_random();
    ASSERT_GE(v, 0);
    // u >= 0.5 keeps 24 significant bits out of 31.
    if (v >= (1 << 30)) {
      ASSERT_EQ((static_cast<long long>(v) + 1) % 128, 0) << v;
    }
  }
}

// Seeds whose masked state is a multiple of 2^31 - 1 are fixed points of
// the bare recurrence (0 forever, and -1 from my_random).
TEST_F(RandomTreesTest, DegenerateSeedsStillGiveValidValues) {
  for (long seed : {123459876L, 0x7FFFFFFFL ^ 123459876L}) {
    my_srandom(seed);
    std::set<int> values;
    for (int i = 0; i < 5; ++i) {
      const int v = my_random();
      EXPECT_GE(v, 0) << "seed " << seed;
      values.insert(v);
    }
    EXPECT_EQ(values.size(), 5u) << "seed " << seed;
  }
}

// --- seeding and reproducibility ---------------------------------------------

TEST_F(RandomTreesTest, SameSeedBuildsSameTreesInBothModes) {
  const GenesTable table =
      tableFrom("A = {a}; B = {b}; C = {c}; D = {d}; E = {e}; F = {f}; G = {g}; H = {h};");
  IntMatrix proximity(8, 8);
  proximity.initialize();
  for (int k = 0; k < 8; ++k) proximity.set(k, k, 4);
  for (int k = 0; k + 1 < 8; k += 2) {
    proximity.set(k, k + 1, 2);
    proximity.set(k + 1, k, 2);
  }

  for (bool empirical : {false, true}) {
    useEmpirical(empirical);
    auto draw = [&]() {
      std::vector<std::string> trees;
      for (int i = 0; i < 6; ++i) {
        auto tree = treeOf<SpeciesTree>("(A,B,C,D,E,F,G,H)");
        randomizeSpeciesTree(*tree, proximity, table, parameters);
        EXPECT_TRUE(treeIsConsistent(*tree));
        trees.push_back(treeText(*tree));
      }
      return trees;
    };
    useSeed(42);
    const std::vector<std::string> first = draw();
    useSeed(42);
    EXPECT_EQ(draw(), first) << "empirical " << empirical;
    // The sequence goes on between calls, so the six trees are not all one.
    EXPECT_GT(std::set<std::string>(first.begin(), first.end()).size(), 1u);
  }
}

TEST_F(RandomTreesTest, SeedIsReadOnFirstRandomizationOnly) {
  useEmpirical(false);
  const GenesTable table;
  const IntMatrix unused(1, 1);
  auto twoTrees = [&](bool changeSeedBetween) {
    useSeed(42);
    auto tree = treeOf<SpeciesTree>("(a,b,c,d,e,f,g)");
    randomizeSpeciesTree(*tree, unused, table, parameters);
    if (changeSeedBetween)
      parameters.seed = 7;
    randomizeSpeciesTree(*tree, unused, table, parameters);
    return treeText(*tree);
  };
  EXPECT_EQ(twoTrees(true), twoTrees(false));
}

// --- random resolution --------------------------------------------------------

// Draws are odd unless u < 2^-7 (single-precision grain), so an even
// modulus gives its other results only about once in 128 draws; the loops
// below take enough seeds to meet them.
TEST_F(RandomTreesTest, ThreeChildrenSplitOnlyAroundTheMiddleLeaf) {
  std::set<std::string> seen;
  my_srandom(1);
  for (int i = 0; i < 1500; ++i) {
    auto tree = treeOf<SpeciesTree>("(a,b,c)");
    randomDevide(*tree);
    EXPECT_TRUE(treeIsConsistent(*tree));
    seen.insert(treeText(*tree));
  }
  EXPECT_EQ(seen, (std::set<std::string>{"((a,b),c)", "(a,(b,c))"}));
}

TEST_F(RandomTreesTest, UniformModeGivesEveryBracketingOfFourSpecies) {
  useEmpirical(false);
  const GenesTable table;
  const IntMatrix unused(1, 1);
  std::set<std::string> seen;
  for (int seed = 1; seed <= 1500; ++seed) {
    useSeed(seed);
    auto tree = treeOf<SpeciesTree>("(a,b,c,d)");
    randomizeSpeciesTree(*tree, unused, table, parameters);
    EXPECT_TRUE(treeIsConsistent(*tree));
    seen.insert(treeText(*tree));
  }
  EXPECT_EQ(seen, (std::set<std::string>{"(((a,b),c),d)", "((a,(b,c)),d)", "((a,b),(c,d))",
                                         "(a,((b,c),d))", "(a,(b,(c,d)))"}));
}

// From seed 1 the draws are 520949727, 311400927, 297950847, 1875403519, ...:
// the root splits after its 5th child (mod 7), then its first part after
// the 4th (mod 4), that part's first part after the 1st (mod 3), and so on,
// each node before its children and the first child first.
TEST_F(RandomTreesTest, SplitsFollowTheDrawsParentFirstLeftFirst) {
  my_srandom(1);
  auto tree = treeOf<SpeciesTree>("(a,b,c,d,e,f,g,h)");
  randomDevide(*tree);
  EXPECT_TRUE(treeIsConsistent(*tree));
  EXPECT_EQ(treeText(*tree), "(((a,((b,c),d)),e),((f,g),h))");
}

TEST_F(RandomTreesTest, WideStarBecomesBinaryInTheSameLeafOrder) {
  auto tree = std::make_unique<SpeciesTree>();
  std::vector<std::string> names;
  for (int i = 0; i < 3000; ++i) {
    names.push_back("s" + std::to_string(i));
    tree->addChild(names.back().c_str());
  }
  my_srandom(5);
  randomDevide(*tree);
  EXPECT_TRUE(treeIsConsistent(*tree));
  EXPECT_TRUE(isBinary(*tree));
  EXPECT_EQ(leafNames(*tree), names);
}

TEST_F(RandomTreesTest, NodeWithTwoChildrenIsLeftAsItIs) {
  auto tree = treeOf<SpeciesTree>("((a,b,c),(d,e,f))");
  my_srandom(3);
  randomDevide(*tree);
  EXPECT_EQ(treeText(*tree), "((a,b,c),(d,e,f))");
  EXPECT_EQ(myrand_idum, 3) << "no draw was taken";
}

// --- branch order ---------------------------------------------------------

TEST_F(RandomTreesTest, BranchesAreOrderedByTheirFirstLeaf) {
  struct Case {
    const char* input;
    const char* expected;
  };
  const Case cases[] = {
      {"((d,c),(b,a))", "((a,b),(c,d))"},
      {"(b,a)", "(a,b)"},
      {"(((f,e),d),(c,(b,a)))", "(((a,b),c),(d,(e,f)))"},
      // Only the first two children are compared and ordered.
      {"(c,b,a)", "(b,c,a)"},
      {"((b,a),(d,c),(z,y))", "((a,b),(c,d),(z,y))"},
      {"a", "a"},
  };
  for (const Case& c : cases) {
    auto tree = treeOf<SpeciesTree>(c.input);
    orderSpeciesTreeBranches(*tree);
    EXPECT_TRUE(treeIsConsistent(*tree)) << c.input;
    EXPECT_EQ(treeText(*tree), c.expected) << c.input;
  }
}

TEST_F(RandomTreesTest, DeepCaterpillarIsOrderedWithoutDeepRecursion) {
  // (b0000,(b0001,(...,(b2999,a)))): every node must put its deeper branch,
  // which leads to "a", first.
  const int depth = 3000;
  auto tree = std::make_unique<SpeciesTree>();
  BioTree* node = tree.get();
  for (int i = 0; i < depth; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "b%04d", i);
    node->addChild(String(name));
    node->addChild(String(i + 1 == depth ? "a" : ""));
    node = static_cast<BioTree*>(&node->child(1));
  }
  orderSpeciesTreeBranches(*tree);
  EXPECT_TRUE(treeIsConsistent(*tree));
  const Tree* walk = tree.get();
  for (int i = 0; i < depth; ++i) {
    ASSERT_EQ(walk->childCount(), 2u);
    ASSERT_TRUE(walk->child(1).isLeaf()) << "level " << i;
    walk = &walk->child(0);
  }
  EXPECT_EQ(walk->name, "a");
}

// --- star tree of the used species ------------------------------------------------

TEST_F(RandomTreesTest, StarHoldsEveryLabelledSpeciesOnceInOrder) {
  ClArray geneTrees;
  geneTrees.add(*treeOf<GeneTree>("(([C]c1,[A]a1),[C]c2,x)"));
  geneTrees.add(*treeOf<GeneTree>("([B]b1,[A]a2,[D]d1)"));
  auto tree = treeOf<SpeciesTree>("((old,tree),here):3");

  generateSpeciesTree(geneTrees, *tree);
  EXPECT_TRUE(treeIsConsistent(*tree));
  EXPECT_EQ(treeText(*tree), "(A,B,C,D)");
  EXPECT_EQ(tree->name, "");
  EXPECT_EQ(tree->length, 1.0);
}

TEST_F(RandomTreesTest, SpeciesListIsLoggedTenNamesPerLine) {
  ClArray geneTrees;
  std::string text = "(";
  for (int i = 23; i >= 1; --i) {
    char leaf[32];
    std::snprintf(leaf, sizeof leaf, "[s%02d]g%02d", i, i);
    text += leaf;
    text += i > 1 ? "," : ")";
  }
  geneTrees.add(*treeOf<GeneTree>(text));
  SpeciesTree tree;
  LogCapture log;

  generateSpeciesTree(geneTrees, tree);

  EXPECT_EQ(log.text(),
            " * Готовлю список используемых видов.\n"
            "\n"
            "Список используемых видов:\n"
            "s01, s02, s03, s04, s05, s06, s07, s08, s09, s10,\n"
            "s11, s12, s13, s14, s15, s16, s17, s18, s19, s20,\n"
            "s21, s22, s23.\n");
  EXPECT_EQ(tree.childCount(), 23u);
}

// --- proximity ---------------------------------------------------------------

TEST_F(RandomTreesTest, ProximityCountsTreesAndFirstLeafSiblings) {
  const GenesTable table = tableFrom("A = {a}; B = {b}; C = {c}; D = {d}; E = {e};");
  ClArray geneTrees;
  geneTrees.add(*treeOf<GeneTree>("(([A]a1,[B]b1),[C]c1)"));
  geneTrees.add(*treeOf<GeneTree>("(([A]a2,[C]c2),([B]b2,[D]d2))"));
  // b3 and a4 are siblings, but a3 is the first leaf of A.
  geneTrees.add(*treeOf<GeneTree>("([A]a3,([B]b3,[A]a4))"));
  // An unlabelled leaf takes no part.
  geneTrees.add(*treeOf<GeneTree>("([C]c3,[A]a5,x)"));
  IntMatrix m(5, 5);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) m.set(i, j, 9);

  calculateProximity(m, geneTrees, table);

  const int expected[5][5] = {
      {4, 1, 2, 0, 0},  // A
      {1, 3, 0, 1, 0},  // B
      {2, 0, 3, 0, 0},  // C
      {0, 1, 0, 1, 0},  // D
      {0, 0, 0, 0, 0},  // E: in no tree
  };
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) EXPECT_EQ(m.get(i, j), expected[i][j]) << i << "," << j;
}

TEST_F(RandomTreesTest, ProximityLogsItsStep) {
  const GenesTable table = tableFrom("A = {a};");
  ClArray geneTrees;
  IntMatrix m(1, 1);
  LogCapture log;
  calculateProximity(m, geneTrees, table);
  EXPECT_EQ(log.text(), " * Вычисляю матрицу локальной близости видов в деревьях генов.\n");
}

// --- empirical randomisation ---------------------------------------------------

// A and B were siblings in every gene tree that has them; C never had a sibling.
TEST_F(RandomTreesTest, EmpiricalModeKeepsAlwaysSiblingsTogether) {
  useEmpirical(true);
  const GenesTable table = tableFrom("A = {a}; B = {b}; C = {c};");
  IntMatrix m(3, 3);
  m.initialize();
  for (int k = 0; k < 3; ++k) m.set(k, k, 5);
  m.set(0, 1, 5);
  m.set(1, 0, 5);

  std::set<std::string> seen;
  for (int seed = 1; seed <= 1500; ++seed) {
    useSeed(seed);
    auto tree = treeOf<SpeciesTree>("(A,B,C)");
    randomizeSpeciesTree(*tree, m, table, parameters);
    EXPECT_TRUE(treeIsConsistent(*tree));
    seen.insert(treeText(*tree));
  }
  EXPECT_EQ(seen, (std::set<std::string>{"((A,B),C)", "((B,A),C)", "(C,(A,B))", "(C,(B,A))"}));
}

// A species pruned from every gene tree keeps a zero diagonal entry; it must
// simply stand alone instead of drawing modulo zero.
TEST_F(RandomTreesTest, EmpiricalModeTakesSpeciesWithoutTreesAsSingleLeaves) {
  useEmpirical(true);
  const GenesTable table = tableFrom("A = {a}; B = {b}; C = {c}; D = {d};");
  IntMatrix m(4, 4);
  m.initialize();
  m.set(0, 0, 3);
  m.set(1, 1, 3);
  m.set(0, 1, 3);
  m.set(1, 0, 3);
  m.set(3, 3, 2);  // C (row 2) has no tree at all

  for (int seed = 1; seed <= 30; ++seed) {
    useSeed(seed);
    auto tree = treeOf<SpeciesTree>("(A,B,C,D)");
    randomizeSpeciesTree(*tree, m, table, parameters);
    EXPECT_TRUE(treeIsConsistent(*tree));
    EXPECT_TRUE(isBinary(*tree));
    std::vector<std::string> leaves = leafNames(*tree);
    std::sort(leaves.begin(), leaves.end());
    EXPECT_EQ(leaves, (std::vector<std::string>{"A", "B", "C", "D"})) << treeText(*tree);
  }
}

// The genes table may list a species twice; its two rows must not pair the
// species with itself and put it into the tree twice.
TEST_F(RandomTreesTest, EmpiricalModeNeverPairsASpeciesWithItself) {
  useEmpirical(true);
  const GenesTable table = tableFrom("A = {a1}; A = {a2}; B = {b};");
  ASSERT_EQ(table.count(), 3);
  IntMatrix m(3, 3);
  m.initialize();
  for (int k = 0; k < 3; ++k) m.set(k, k, 4);
  m.set(0, 1, 4);
  m.set(1, 0, 4);

  for (int seed = 1; seed <= 20; ++seed) {
    useSeed(seed);
    auto tree = treeOf<SpeciesTree>("(A,B)");
    randomizeSpeciesTree(*tree, m, table, parameters);
    std::vector<std::string> leaves = leafNames(*tree);
    std::sort(leaves.begin(), leaves.end());
    EXPECT_EQ(leaves, (std::vector<std::string>{"A", "B"})) << treeText(*tree);
  }
}

TEST_F(RandomTreesTest, EmpiricalModeStopsAtASpeciesMissingFromTheTable) {
  useEmpirical(true);
  const GenesTable table = tableFrom("A = {a}; B = {b};");
  IntMatrix m(2, 2);
  m.initialize();
  m.set(0, 0, 1);
  m.set(1, 1, 1);

  for (int seed = 1; seed <= 10; ++seed) {
    useSeed(seed);
    auto tree = treeOf<SpeciesTree>("(A,B,Q)");
    StreamCapture err(std::cerr);
    randomizeSpeciesTree(*tree, m, table, parameters);
    EXPECT_EQ(err.text(), "Кошмарная ошибка при рандомизации дерева видов!!!\n");
    EXPECT_TRUE(treeIsConsistent(*tree));
    // Only the single-leaf groups made before Q was drawn, unresolved.
    for (const std::string& leaf : leafNames(*tree)) EXPECT_NE(leaf, "Q");
    EXPECT_LE(tree->childCount(), 2u);
    for (unsigned i = 0; i < tree->childCount(); ++i) EXPECT_TRUE(tree->child(i).isLeaf());
  }
}

}  // namespace
