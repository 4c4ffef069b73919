/*
 * Tests TreeModifier, which rearranges the subtrees a few levels below a node and numbers each
 * arrangement as a variant. makeModification() steps to the next arrangement, cycling through
 * numberOfVariants of them back to the start with the same node objects. makeModification(v) puts
 * the arrangement of variant v, wrapping numbers out of range. The tests pin the exact arrangement
 * of every variant for three shapes and the variant count and starting step for many shapes. They
 * also check that parent links and levels stay consistent, including below the root.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/TreeModifier.h"
#include "support/TreeChecks.h"
#include "support/TreeText.h"

namespace {

// A start tree and the expected text for each variant number. Entry 0 is the start itself.
struct Neighbourhood {
  const char* name;
  std::string start;
  std::vector<std::string> byVariant;  // the arrangement of every variant number
};

// Every arrangement the modifier reaches, indexed by variant number.
const std::vector<Neighbourhood>& neighbourhoods() {
  // This function-local static is built once and fed to the parameterised suite.
  static const std::vector<Neighbourhood> cases = {
      {"TwoCherries",
       "X(A(A0,A1),B(B0,B1))",
       {"X(A(A0,A1),B(B0,B1))", "X(A(A0,B0),B(A1,B1))", "X(A(A0,B1),B(A1,B0))",
        "X(A(B(A1,B0),B1),A0)", "X(A(B(A1,B0),A0),B1)", "X(A(B(A0,B0),A1),B1)",
        "X(A(B(A0,A1),B0),B1)", "X(A(B(A0,A1),B1),B0)", "X(A(B(B1,A1),A0),B0)",
        "X(A(B(B1,A0),A1),B0)", "X(A(B(B1,A0),B0),A1)", "X(A(B(B0,A0),B1),A1)",
        "X(A(B(B0,B1),A0),A1)", "X(A(B(B0,B1),A1),A0)", "X(A(B(A1,B1),B0),A0)"}},
      {"LeafAndCherry", "X(D,C(C0,C1))", {"X(D,C(C0,C1))", "X(C0,C(D,C1))", "X(C1,C(D,C0))"}},
      {"LeafAndCaterpillar",
       "X(D,C(G(G0,G1),H))",
       {"X(D,C(G(G0,G1),H))", "X(D,C(G(H,G1),G0))", "X(G(G0,G1),C(D,H))", "X(G(H,G1),C(D,G0))",
        "X(G(H,G0),C(D,G1))", "X(D,C(G(H,G0),G1))", "X(G1,C(G(H,G0),D))", "X(G1,C(G(D,G0),H))",
        "X(G1,C(G(D,H),G0))", "X(G0,C(G(D,H),G1))", "X(G0,C(G(G1,H),D))", "X(G0,C(G(G1,D),H))",
        "X(H,C(G(G1,D),G0))", "X(H,C(G(G0,D),G1))", "X(H,C(G(G0,G1),D))"}},
  };
  return cases;
}

class TreeModifierEnumeration : public testing::TestWithParam<Neighbourhood> {};

TEST_P(TreeModifierEnumeration, EachVariantNumberGivesItsArrangement) {
  const Neighbourhood& n = GetParam();
  for (int v = 0; v < static_cast<int>(n.byVariant.size()); ++v) {
    // Each variant is applied to a fresh copy of the start tree, never to the result of an earlier
    // variant.
    auto tree = treeOf<SpeciesTree>(n.start);
    TreeModifier modifier(*tree);
    ASSERT_EQ(modifier.numberOfVariants, static_cast<int>(n.byVariant.size()));
    modifier.makeModification(v);
    EXPECT_EQ(modifier.variantNumber(), v);
    EXPECT_EQ(prefixText(*tree), n.byVariant[v]) << "variant " << v;
    EXPECT_TRUE(treeIsConsistent(*tree)) << "variant " << v;
  }
}

TEST_P(TreeModifierEnumeration, StepsVisitEveryArrangementOnceAndComeBack) {
  const Neighbourhood& n = GetParam();
  auto tree = treeOf<SpeciesTree>(n.start);
  std::vector<const Tree*> leaves;
  // The root's children are recorded to check after the cycle that the same objects sit in the
  // same places.
  for (unsigned i = 0; i < tree->childCount(); ++i) leaves.push_back(&tree->child(i));
  TreeModifier modifier(*tree);
  const int count = modifier.numberOfVariants;
  std::vector<std::string> seen;
  for (int step = 0; step < count; ++step) {
    seen.push_back(prefixText(*tree));
    ASSERT_TRUE(treeIsConsistent(*tree));
    modifier.makeModification();
  }
  // Back where it started: same text, same child order, same node objects.
  EXPECT_EQ(prefixText(*tree), n.start);
  EXPECT_EQ(modifier.variantNumber(), 0);
  for (unsigned i = 0; i < tree->childCount(); ++i) EXPECT_EQ(&tree->child(i), leaves[i]);
  std::vector<std::string> sorted = seen;
  std::sort(sorted.begin(), sorted.end());
  // The sorted texts hold no two equal neighbours, so no arrangement repeats within one cycle.
  EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << "an arrangement repeats";
  // makeModification(v) counts from wherever the modifier stands.
  modifier.makeModification(count + 2);
  // count + 2 wraps to variant 2, and -count, below, wraps to variant 0.
  EXPECT_EQ(prefixText(*tree), n.byVariant[2 % count]);
  modifier.makeModification(-count);
  EXPECT_EQ(prefixText(*tree), n.start);
}

INSTANTIATE_TEST_SUITE_P(Neighbourhoods, TreeModifierEnumeration,
                         testing::ValuesIn(neighbourhoods()),
                         [](const testing::TestParamInfo<Neighbourhood>& info) {
                           // Test names are taken from each neighbourhood's name.
                           return std::string(info.param.name);
                         });

// With one internal child of two children there are 3 variants, and with two such children 15.
// Children past the first two are ignored, so X(a,b,c) has none. currentVariant begins at
// initialVariant, 13 for two of the shapes, yet variantNumber() reports 0. Variant numbers are
// therefore counted from the starting step.
TEST(TreeModifier, NeighbourhoodShapeDecidesTheVariantsAndTheStartingStep) {
  struct Case {
    const char* tree;
    int variants;
    int initialVariant;
  };
  const Case cases[] = {
      {"X", 0, 0},            // a leaf
      {"X(a,b)", 0, 0},       // a cherry
      {"X(A(a,b))", 0, 0},    // a single child
      {"X(a,b,c)", 0, 0},     // only the first two children count
      {"X(a,B(b,c))", 3, 0},  // the internal child may come second
      {"X(A(a,b),c)", 3, 0},
      {"X(A(a,b),B(c,d))", 15, 0},
      {"X(a,C(H,G(g0,g1)))", 15, 13},  // G is the first internal child of C
      {"X(C(G(g0,g1),H(h0,h1)),d)", 15, 13},
  };
  for (const Case& c : cases) {
    auto tree = treeOf<SpeciesTree>(c.tree);
    TreeModifier modifier(*tree);
    EXPECT_EQ(modifier.numberOfVariants, c.variants) << c.tree;
    EXPECT_EQ(modifier.initialVariant, c.initialVariant) << c.tree;
    EXPECT_EQ(modifier.currentVariant, c.initialVariant) << c.tree;
    EXPECT_EQ(modifier.variantNumber(), 0) << c.tree;
  }
}

// With no variants, neither a step nor a numbered move changes the tree or the variant number.
TEST(TreeModifier, WithoutVariantsNothingMoves) {
  auto tree = treeOf<SpeciesTree>("X(a,b)");
  TreeModifier modifier(*tree);
  modifier.makeModification();
  modifier.makeModification(7);
  EXPECT_EQ(prefixText(*tree), "X(a,b)");
  EXPECT_EQ(modifier.variantNumber(), 0);
}

// In variant 1, A1 and B0 trade places while A2 and E stay where they were.
TEST(TreeModifier, ExtraChildrenOfMultifurcationsStayInPlace) {
  auto tree = treeOf<SpeciesTree>("X(A(A0,A1,A2),B(B0,B1),E)");
  TreeModifier modifier(*tree);
  ASSERT_EQ(modifier.numberOfVariants, 15);
  modifier.makeModification(1);
  EXPECT_EQ(prefixText(*tree), "X(A(A0,B0,A2),B(A1,B1),E)");
  modifier.makeModification(0);
  EXPECT_EQ(prefixText(*tree), "X(A(A0,A1,A2),B(B0,B1),E)");
  EXPECT_TRUE(treeIsConsistent(*tree));
}

TEST(TreeModifier, WorksBelowTheRootAndKeepsLevelsRight) {
  auto tree = treeOf<SpeciesTree>("R(X(A(A0,A1(p,q)),B(B0,B1)),z)");
  Tree& x = tree->child(0);
  TreeModifier modifier(x);
  // Variant 3 moves A1, with its children p and q, one level deeper.
  modifier.makeModification(3);  // X(A(B(A1,B0),B1),A0): A1 goes one level down
  EXPECT_EQ(prefixText(*tree), "R(X(A(B(A1(p,q),B0),B1),A0),z)");
  EXPECT_TRUE(treeIsConsistent(*tree));
  // p's level is counted from the real root R, so the levels inside the moved subtree have been
  // updated.
  EXPECT_EQ(tree->child(0).child(0).child(0).child(0).child(0).level(), 5);  // p
}

}  // namespace
