// Per-species-node counts of duplications, omissions and losses, their copy
// rules and the check that the injections were made into this very tree.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "injection/DuplicationsTree.h"
#include "injection/TreeInjector.h"
#include "support/InjectionTestData.h"
#include "support/StreamCapture.h"
#include "support/TreeChecks.h"
#include "trees/TreeManipulator.h"
#include "trees/TreeWalk.h"

namespace {

// q -> abcd shared by nothing, root -> abcd shared by q alone (1 duplication
// at abcd); a1 skips ab, r skips ab and abc.
const char* const kMixed = "((([A]a1,[C]c1)p:2,[D]d1:1)q:0.5,([A]a2:1,[A]a3:1)r:4)";
// root -> ab shared by x alone: 1 duplication at ab, nothing skipped.
const char* const kOneDuplication = "(([A]a1,[B]b1)x:2,[A]a2:0.5)";

using Define = std::function<int(DuplicationsTree&, const TreeInjector&)>;

// One counting case: the define operation to run, the gene trees injected into kLadder, and the
// species tree text expected afterwards, where a node's nonzero counter is printed as _n_ after
// its name.
struct CountCase {
  const char* title;
  // std::function accepts a pointer to a DuplicationsTree member function here and calls it on the
  // tree passed first, with the injector as the argument, so the tables list the members directly.
  Define define;
  std::vector<std::string> geneTrees;
  const char* counted;
};

// The sums add each node's own count to those of all its descendants: in sum_of_omissions ab holds
// 2, abc adds its own 1 to get 3, and abcd and R, which skip nothing, keep 3. Sum of losses is the
// omission sum plus the duplication sum at each node, so abcd gets 3 + 1 = 4. With both gene trees
// ab gains the duplication of kOneDuplication, giving 2 + 1 = 3 losses there.
const CountCase kCountCases[] = {
    {"duplications",
     &DuplicationsTree::defineNumberOfDuplications,
     {kMixed},
     "((((A,B)ab,C)abc,D)abcd_1_,E)R"},
    {"omissions",
     &DuplicationsTree::defineNumberOfOmissions,
     {kMixed},
     "((((A,B)ab_2_,C)abc_1_,D)abcd,E)R"},
    {"sum_of_duplications",
     &DuplicationsTree::defineSumOfDuplications,
     {kMixed},
     "((((A,B)ab,C)abc,D)abcd_1_,E)R_1_"},
    {"sum_of_omissions",
     &DuplicationsTree::defineSumOfOmissions,
     {kMixed},
     "((((A,B)ab_2_,C)abc_3_,D)abcd_3_,E)R_3_"},
    {"sum_of_losses",
     &DuplicationsTree::defineSumOfLosses,
     {kMixed},
     "((((A,B)ab_2_,C)abc_3_,D)abcd_4_,E)R_4_"},
    {"duplications_of_two_trees",
     &DuplicationsTree::defineNumberOfDuplications,
     {kMixed, kOneDuplication},
     "((((A,B)ab_1_,C)abc,D)abcd_1_,E)R"},
    {"sum_of_duplications_of_two_trees",
     &DuplicationsTree::defineSumOfDuplications,
     {kMixed, kOneDuplication},
     "((((A,B)ab_1_,C)abc_1_,D)abcd_2_,E)R_2_"},
    {"sum_of_losses_of_two_trees",
     &DuplicationsTree::defineSumOfLosses,
     {kMixed, kOneDuplication},
     "((((A,B)ab_3_,C)abc_4_,D)abcd_5_,E)R_5_"},
    // Two children sharing their parent's image count nothing.
    {"two_sharing_children",
     &DuplicationsTree::defineNumberOfDuplications,
     {"(([A]a1,[B]b1)x:2,([A]a2,[B]b2)y:3)"},
     "((((A,B)ab,C)abc,D)abcd,E)R"},
    // x -> abcd (a child of the root); a1 lies three levels below it.
    {"branch_over_two_species_nodes",
     &DuplicationsTree::defineNumberOfOmissions,
     {"(([A]a1,[D]d1)x,[E]e1)"},
     "((((A,B)ab_1_,C)abc_1_,D)abcd,E)R"},
    // Omissions are counted, not weighted by the gene branch lengths.
    {"omissions_are_not_weighted",
     &DuplicationsTree::defineNumberOfOmissions,
     {"(([A]a1:5,[D]d1)x,[E]e1)"},
     "((((A,B)ab_1_,C)abc_1_,D)abcd,E)R"},
};

// gtest finds this by argument lookup to show a parameter in its messages; printing the title
// keeps it from dumping the struct's raw bytes, which include a std::function.
void PrintTo(const CountCase& c, std::ostream* os) {
  *os << c.title;
}

class Counting : public DefaultSettingsTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(Counting, CountersAfterTheDefineOperation) {
  const CountCase& c = GetParam();
  DuplicationsTree tree(*treeOf<SpeciesTree>(kLadder));
  ClArray genes;
  for (const std::string& text : c.geneTrees) genes.add(*treeOf<GeneTree>(text));
  TreeInjector injector(genes, tree);
  // inject() returns the total cost as a long double and -1 on failure, so a non-negative result
  // means every gene tree was mapped.
  ASSERT_GE(injector.inject(), 0.0L);
  // Counters left from an earlier definition must not leak into this one.
  ASSERT_EQ(tree.defineSumOfLosses(injector), 0);
  // Each define operation returns 0 on success; because defineSumOfLosses left counters behind, an
  // expected text holding only this operation's counters shows that the old ones were cleared
  // first.
  EXPECT_EQ(c.define(tree, injector), 0);
  // Zero counters are not printed, which is why the two_sharing_children case expects the plain
  // species tree text.
  EXPECT_EQ(treeText(tree), c.counted);
}

INSTANTIATE_TEST_SUITE_P(DuplicationsTree, Counting, ::testing::ValuesIn(kCountCases),
                         [](const ::testing::TestParamInfo<CountCase>& info) {
                           // gtest test names may hold only letters, digits and underscores, so
                           // the titles in the table are written that way.
                           return info.param.title;
                         });

using DuplicationsTreeTest = DefaultSettingsTest;

TEST_F(DuplicationsTreeTest, RootSumIsTheTotalNumberOfDuplications) {
  RandomTreeText random(77);
  DuplicationsTree tree(*treeOf<SpeciesTree>(random.speciesTree(9)));
  ClArray genes;
  // The first argument cycles from 4 to 10 over the 30 gene trees.
  for (int t = 0; t < 30; ++t) genes.add(*treeOf<GeneTree>(random.geneTree(4 + t % 7, 9, "g")));
  TreeInjector injector(genes, tree);
  ASSERT_GE(injector.inject(), 0.0L);

  ASSERT_EQ(tree.defineNumberOfDuplications(injector), 0);
  uint32_t total = 0;
  std::vector<uint32_t> leafCounts;
  // Every node of a tree built from a species tree is a DuplicationsTree (see
  // BuiltFromASpeciesTreeEveryNodeIsCounted), so the downcast holds; leaf counts are kept to
  // compare once the sums are formed.
  forEachNode(static_cast<Tree&>(tree), [&](Tree& n) {
    auto& d = static_cast<DuplicationsTree&>(n);
    total += d.numberOfDuplications;
    if (n.isLeaf())
      leafCounts.push_back(d.numberOfDuplications);
  });
  // Counted independently: gene nodes with exactly one child on their own image.
  uint32_t expected = 0;
  for (int i = 0; i < injector.count(); ++i) {
    forEachNode(injector.injection(i), [&](TreeInjection& g) {
      int sharing = 0;
      for (unsigned k = 0; k < g.childCount(); ++k)
        sharing += g.child(k).speciesNode == g.speciesNode;
      // Only exactly one sharing child makes a duplication: with none the node's image is new, and
      // two sharing children count nothing, as in the two_sharing_children case.
      expected += sharing == 1;
    });
  }
  EXPECT_EQ(total, expected);
  // Without this the test would also pass with both counts at zero.
  EXPECT_GT(total, 0u);

  ASSERT_EQ(tree.defineSumOfDuplications(injector), 0);
  // After defineSumOfDuplications the root's counter covers every node, so it must equal the total
  // of the per-node counts taken above.
  EXPECT_EQ(tree.numberOfDuplications, total);
  std::vector<uint32_t> leafSums;
  forEachNode(static_cast<Tree&>(tree), [&](Tree& n) {
    if (n.isLeaf())
      leafSums.push_back(static_cast<DuplicationsTree&>(n).numberOfDuplications);
  });
  // A leaf has no descendants, so its sum equals its own count.
  EXPECT_EQ(leafSums, leafCounts);
}

// operation is the method name the error message must end with.
struct WrongTreeCase {
  const char* title;
  Define define;
  const char* operation;
};

// The message names a counting method, not the sum that was called: sum_of_duplications and
// sum_of_losses name defineNumberOfDuplications, and sum_of_omissions names
// defineNumberOfOmissions.
const WrongTreeCase kWrongTreeCases[] = {
    {"number_of_duplications", &DuplicationsTree::defineNumberOfDuplications,
     "DuplicationsTree::defineNumberOfDuplications()."},
    {"sum_of_duplications", &DuplicationsTree::defineSumOfDuplications,
     "DuplicationsTree::defineNumberOfDuplications()."},
    {"number_of_omissions", &DuplicationsTree::defineNumberOfOmissions,
     "DuplicationsTree::defineNumberOfOmissions()."},
    {"sum_of_omissions", &DuplicationsTree::defineSumOfOmissions,
     "DuplicationsTree::defineNumberOfOmissions()."},
    {"sum_of_losses", &DuplicationsTree::defineSumOfLosses,
     "DuplicationsTree::defineNumberOfDuplications()."},
};

void PrintTo(const WrongTreeCase& c, std::ostream* os) {
  *os << c.title;
}

class InjectedElsewhere : public DefaultSettingsTest,
                          public ::testing::WithParamInterface<WrongTreeCase> {};

TEST_P(InjectedElsewhere, IsAnInternalError) {
  const WrongTreeCase& c = GetParam();
  // Both trees are built from the same species tree, so they agree in shape and names; only the
  // node objects differ, and the injections refer to the nodes of elsewhere.
  auto species = treeOf<SpeciesTree>(kLadder);
  DuplicationsTree here(*species);
  DuplicationsTree elsewhere(*species);
  ClArray genes = geneTreesOf({kMixed});
  TreeInjector injector(genes, elsewhere);
  ASSERT_GE(injector.inject(), 0.0L);
  StreamCapture err(std::cerr);
  // Defining on here returns -1 and writes the internal error line, in Russian, to standard error.
  EXPECT_EQ(c.define(here, injector), -1);
  EXPECT_EQ(err.text(), std::string("Внутренняя ошибка в ") + c.operation + "\n");
}

TEST_P(InjectedElsewhere, NotInjectedYetIsAnInternalErrorToo) {
  const WrongTreeCase& c = GetParam();
  DuplicationsTree tree(*treeOf<SpeciesTree>(kLadder));
  ClArray genes = geneTreesOf({kMixed});
  // Without inject() the injections carry no images in this tree, which gives the same -1 and the
  // same message as an injection into another tree.
  TreeInjector injector(genes, tree);
  StreamCapture err(std::cerr);
  EXPECT_EQ(c.define(tree, injector), -1);
  EXPECT_EQ(err.text(), std::string("Внутренняя ошибка в ") + c.operation + "\n");
}

INSTANTIATE_TEST_SUITE_P(DuplicationsTree, InjectedElsewhere, ::testing::ValuesIn(kWrongTreeCases),
                         [](const ::testing::TestParamInfo<WrongTreeCase>& info) {
                           return info.param.title;
                         });

TEST_F(DuplicationsTreeTest, WithAllCountersZeroItPrintsThePlainTreeForm) {
  auto species = treeOf<SpeciesTree>("((A:2,B)ab:3,C:0.5)R");
  DuplicationsTree tree(*species);
  Tree plain;
  plain = *species;
  // With every counter zero the text matches that of a plain Tree built from the same species
  // tree; neither shows the branch lengths.
  EXPECT_EQ(treeText(tree), treeText(plain));
  EXPECT_EQ(treeText(tree), "((A,B)ab,C)R");
  EXPECT_EQ(tree.isA(), 8);
  EXPECT_STREQ(tree.nameOf(), "DuplicationsTree");
}

TEST_F(DuplicationsTreeTest, BuiltFromASpeciesTreeEveryNodeIsCounted) {
  auto species = treeOf<SpeciesTree>("((A:2,B)ab:3,C:0.5)R");
  DuplicationsTree tree;
  tree.numberOfDuplications = 4;
  // Assigning a species tree replaces the nodes but not the root's counter, which stays 4; every
  // node becomes a DuplicationsTree, those below the root start at 0, and the branch lengths are
  // carried over.
  tree = *species;
  ASSERT_TRUE(treeIsConsistent(tree));
  EXPECT_EQ(tree.numberOfDuplications, 4u) << "a species tree brings no counter";
  forEachNode(static_cast<Tree&>(tree), [](Tree& n) {
    EXPECT_EQ(n.isA(), classid::DuplicationsTree) << n.name.c_str();
    if (n.parent() != nullptr) {
      EXPECT_EQ(static_cast<DuplicationsTree&>(n).numberOfDuplications, 0u);
    }
  });
  EXPECT_EQ(tree.child(0).length, 3.0);
  EXPECT_EQ(tree.child(0).child(0).length, 2.0);
  EXPECT_EQ(tree.child(1).length, 0.5);
}

TEST_F(DuplicationsTreeTest, CopiesKeepTheCounters) {
  DuplicationsTree tree(*treeOf<SpeciesTree>(kLadder));
  ClArray genes = geneTreesOf({kMixed, kOneDuplication});
  TreeInjector injector(genes, tree);
  injector.inject();
  ASSERT_EQ(tree.defineSumOfLosses(injector), 0);
  const std::string counted = treeText(tree);

  DuplicationsTree copied(tree);
  std::unique_ptr<DuplicationsTree> cloned(tree.clone());
  DuplicationsTree assigned;
  assigned = tree;
  DuplicationsTree throughBase;
  throughBase = static_cast<const Tree&>(tree);
  // Copy construction, clone, assignment and assignment through a Tree reference must each keep
  // the counters, so every copy must print the same text.
  for (const DuplicationsTree* copy : {&copied, cloned.get(), &assigned, &throughBase}) {
    ASSERT_TRUE(treeIsConsistent(*copy));
    EXPECT_EQ(treeText(*copy), counted);
  }

  DuplicationsTree parent(String("top"));
  // addChild returns the new child's index; a DuplicationsTree child keeps its counters, the 3, 4
  // and 5 in the text below.
  ASSERT_EQ(parent.addChild(tree.child(0)), 0);
  // A species tree is converted node by node into DuplicationsTree nodes with zero counters,
  // keeping its lengths, as checked on X.
  ASSERT_EQ(parent.addChild(*treeOf<SpeciesTree>("(X:2,Y)xy")), 1);
  // A child made from a name alone gets length 1.0.
  ASSERT_EQ(parent.addChild(String("Z")), 2);
  ASSERT_TRUE(treeIsConsistent(parent));
  EXPECT_EQ(treeText(parent), "((((A,B)ab_3_,C)abc_4_,D)abcd_5_,(X,Y)xy,Z)top");
  EXPECT_EQ(parent.child(1).child(0).length, 2.0);
  EXPECT_EQ(parent.child(1).child(0).isA(), classid::DuplicationsTree);
  EXPECT_EQ(parent.child(2).length, 1.0);
  // Adding an ancestor below one of its own descendants would form a cycle, and addChild refuses
  // it with -1.
  EXPECT_EQ(parent.child(0).addChild(parent), -1);
}

TEST_F(DuplicationsTreeTest, ForeignNodeIsReportedAndLeftOut) {
  DuplicationsTree tree(*treeOf<SpeciesTree>("((A,B)ab,C)R"));
  // C's counter is set by hand so the sums have something to add.
  tree.child(1).numberOfDuplications = 2;
  auto holder = treeOf<BioTree>("((x,y)z,w)");
  // Moving nodes bypasses the class's copy operations.
  TreeManipulator into(tree);
  // The BioTree subtree (x,y)z comes in unconverted and becomes the root's third child, as the
  // final text shows.
  ASSERT_EQ(into.takeChildFrom(TreeManipulator(*holder, 0)), 0);
  ASSERT_TRUE(treeIsConsistent(tree));

  StreamCapture err(std::cerr);
  tree.countSumDuplications();
  // The root's sum is C's 2 plus ab's 0; the foreign node is reported and left out.
  EXPECT_EQ(tree.numberOfDuplications, 2u);
  tree.clearNumberOfDuplications();
  EXPECT_EQ(tree.child(1).numberOfDuplications, 0u);
  const std::string warning =
      "ВНИМАНИЕ! нелигальное преобразование BioTree& в DuplicationsTree& !\n";
  // One warning per call although the foreign subtree has three nodes, so neither call walks into
  // it; the text says, in Russian, that converting BioTree& to DuplicationsTree& is illegal.
  EXPECT_EQ(err.text(), warning + warning);
  // The foreign node stays in place and prints with no counter.
  EXPECT_EQ(treeText(tree), "((A,B)ab,C,(x,y)z)R");
}

}  // namespace
