// The reader every test builds its trees with: if it misread a text, every
// test built on it would check the wrong tree.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "support/TreeChecks.h"
#include "support/TreeText.h"
#include "trees/BioTree.h"
#include "trees/GeneTree.h"
#include "trees/SpeciesTree.h"

namespace {

TEST(TreeText, ReadsBackWhatPrintOnWrites) {
  const char* const texts[] = {
      "a",
      "([HUMAN]gene1:2,[MOUSE](g2,g3)x)",
      "[X]([A]a,[B](b1,[C]b2)y)",
      "((a:0.5,b)ab:1.5,(c,d,e)cde)R",
  };
  // Each text, with species in brackets before a name and lengths after a colon, must come back
  // from treeText unchanged.
  for (const std::string text : texts) {
    auto tree = treeOf<GeneTree>(text);
    EXPECT_EQ(treeText(*tree), text);
    EXPECT_TRUE(treeIsConsistent(*tree)) << text;
  }
}

TEST(TreeText, NamesStandBeforeOrAfterTheBracket) {
  // B(c,d)D ends up named D, and the trailing semicolon is accepted; prefixText prints each name
  // before its bracket.
  auto tree = treeOf<SpeciesTree>("X(A(a,b),B(c,d)D);");
  EXPECT_EQ(prefixText(*tree), "X(A(a,b),D(c,d))");
}

// typeid compares the dynamic class of nodes below the root.
TEST(TreeText, EveryNodeHasTheRootsClass) {
  auto species = treeOf<SpeciesTree>("((a,b),c)");
  EXPECT_EQ(typeid(species->child(0)), typeid(SpeciesTree));
  EXPECT_EQ(typeid(species->child(0).child(1)), typeid(SpeciesTree));
  auto gene = treeOf<GeneTree>("((a,b),c)");
  EXPECT_EQ(typeid(gene->child(0).child(1)), typeid(GeneTree));
  auto bio = treeOf<BioTree>("((a,b),c)");
  EXPECT_EQ(typeid(bio->child(0).child(1)), typeid(BioTree));
}

TEST(TreeText, LeafSpeciesFollowTheChosenRule) {
  struct Case {
    LeafSpecies rule;
    const char* expected;
  };
  // An explicit [Q] is kept under every rule; otherwise BeforeUnderscore takes the text before the
  // underscore, or the whole name, and WithoutTrailingDigits drops the final digits, giving HUMAN_
  // and A.
  const Case cases[] = {
      {LeafSpecies::AsWritten, "(HUMAN_1,[Q]MOUSE_2,A12,b)"},
      {LeafSpecies::BeforeUnderscore, "([HUMAN]HUMAN_1,[Q]MOUSE_2,[A12]A12,[b]b)"},
      {LeafSpecies::WithoutTrailingDigits, "([HUMAN_]HUMAN_1,[Q]MOUSE_2,[A]A12,[b]b)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(treeText(*treeOf<GeneTree>("(HUMAN_1,[Q]MOUSE_2,A12,b)", c.rule)), c.expected);
}

TEST(TreeText, RefusesTextItCannotPlace) {
  // Unbalanced brackets, text after the semicolon, a length that is not a number and an unclosed
  // species bracket all throw.
  EXPECT_THROW(treeOf<GeneTree>("(a,b"), std::invalid_argument);
  EXPECT_THROW(treeOf<GeneTree>("(a,b))"), std::invalid_argument);
  EXPECT_THROW(treeOf<GeneTree>("(a,b);c"), std::invalid_argument);
  EXPECT_THROW(treeOf<GeneTree>("(a:x,b)"), std::invalid_argument);
  EXPECT_THROW(treeOf<GeneTree>("([A,b)"), std::invalid_argument);
  EXPECT_THROW(treeOf<SpeciesTree>("([A]a,b)"), std::invalid_argument);  // no species there
  EXPECT_THROW(treeOf<Tree>("(a:1,b)"), std::invalid_argument);          // no length there
}

TEST(TreeText, DeepNestingNeedsNoRecursion) {
  constexpr int kDepth = 20000;
  const std::string text = std::string(kDepth, '(') + "a" + std::string(kDepth, ')');
  auto tree = treeOf<GeneTree>(text);
  const Tree* node = tree.get();
  int depth = 0;
  // The check walks down child 0 in a loop as well, counting 20000 edges to leaf a.
  while (!node->isLeaf()) {
    node = &node->child(0);
    ++depth;
  }
  EXPECT_EQ(depth, kDepth);
  EXPECT_EQ(std::string(node->name.c_str()), "a");
}

}  // namespace
