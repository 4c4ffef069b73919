// Injection of gene trees into a species tree: the cost worked out by hand,
// copying, failures with their messages, and re-injection after rearrangements.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "injection/TreeInjection.h"
#include "injection/TreeInjector.h"
#include "support/InjectionTestData.h"
#include "support/StreamCapture.h"
#include "support/TreeChecks.h"
#include "trees/TreeManipulator.h"
#include "trees/TreeWalk.h"

namespace {

// The species node of that name, or null.
const Tree* speciesNamed(const SpeciesTree& tree, const char* name) {
  // TreeManipulator takes a non-const tree; the cursor here only moves to the named node, and
  // goToSubtree returns nonzero when no node has that name.
  TreeManipulator cursor(const_cast<SpeciesTree&>(tree));
  if (cursor.goToSubtree(String(name)) != 0)
    return nullptr;
  return &cursor.node();
}

// One hand-worked case. Per the cases below, a child whose image lies k levels under its parent's
// image adds (k − 1) × its own branch length to omissions, and a node with exactly one child on
// its own image adds that child's branch length to duplications.
struct HandCase {
  const char* title;
  const char* geneTree;
  // Multiplies the omissions only: the total is costRatio × omissions + duplications, so with 2.5
  // the second case costs 2.5 × 3 = 7.5 while sumOfOmissions stays 3.
  double costRatio;
  double omissions;     // root's sumOfOmissions
  double duplications;  // root's sumOfDuplications
  // Name of the species node the gene root must map to, looked up with speciesNamed.
  const char* rootImage;
};

// Worked out on paper on kLadder (levels R 0; abcd, E 1; abc, D 2; ab, C 3; A, B 4).
const HandCase kHandCases[] = {
    // x -> ab; root -> R; x lies 3 levels below R: 2 skipped nodes x 1.5.
    {"omissions weighted by the branch", "(([A]a1:2,[B]b1:3)x:1.5,[E]e1:4)", 1.0, 3.0, 0.0, "R"},
    {"the cost ratio weighs omissions only", "(([A]a1:2,[B]b1:3)x:1.5,[E]e1:4)", 2.5, 3.0, 0.0,
     "R"},
    // root -> ab, shared by x alone: its branch (2) is the duplication.
    {"one child shares the image", "(([A]a1,[B]b1)x:2,[A]a2:0.5)", 1.0, 0.0, 2.0, "ab"},
    // x and y both -> ab, and so does the root: no duplication value.
    {"two children share the image", "(([A]a1,[B]b1)x:2,([A]a2,[B]b2)y:3)", 1.0, 0.0, 0.0, "ab"},
    // The first sharing child has length 0: still two sharing children, still 0.
    {"two sharing children, the first of length 0", "(([A]a1,[B]b1)x:0,([A]a2,[B]b2)y:3)", 1.0, 0.0,
     0.0, "ab"},
    {"a zero-length branch makes the duplication free", "(([A]a1,[B]b1)x:0,[A]a2)", 1.0, 0.0, 0.0,
     "ab"},
    {"a zero-length branch makes the omission free", "(([A]a1,[B]b1)x:0,[E]e1)", 1.0, 0.0, 0.0,
     "R"},
    // Leaves of one species: x -> A with both children sharing it.
    {"two leaves of one species", "(([A]a1:2,[A]a2:3)x,[B]b1)", 1.0, 0.0, 0.0, "ab"},
    // p -> abc (a1 two levels below: 1 x 1); q -> abcd; r -> A (two sharing);
    // root -> abcd shared by q alone (0.5), r three levels below (2 x 4).
    {"mixed", "((([A]a1,[C]c1)p:2,[D]d1:1)q:0.5,([A]a2:1,[A]a3:1)r:4)", 2.0, 9.0, 0.5, "abcd"},
    {"a child directly below its parent's image adds nothing", "(([A]a1,[B]b1)x,[C]c1)", 1.0, 0.0,
     0.0, "abc"},
};

// Prints the title and the gene tree, so a failing case shows which tree it was.
void PrintTo(const HandCase& c, std::ostream* os) {
  *os << c.title << ": " << c.geneTree;
}

class HandWorkedCost : public DefaultSettingsTest,
                       public ::testing::WithParamInterface<HandCase> {};

TEST_P(HandWorkedCost, MatchesThePaperValues) {
  const HandCase& c = GetParam();
  set(("CostRatio = " + std::to_string(c.costRatio)).c_str());
  auto species = treeOf<SpeciesTree>(kLadder);
  ClArray genes = geneTreesOf({c.geneTree});
  // The ratio set above is read when the injector is built; std::to_string writes it with six
  // decimals, as in CostRatio = 2.500000.
  TreeInjector injector(genes, *species);

  const long double total = injector.inject();
  const TreeInjection& root = injector.injection(0);
  EXPECT_EQ(root.sumOfOmissions, c.omissions);
  EXPECT_EQ(root.sumOfDuplications, c.duplications);
  // Exact comparison works because every value here is a multiple of 0.5, which doubles hold
  // exactly.
  EXPECT_EQ(total, static_cast<long double>(c.costRatio * c.omissions + c.duplications));
  // Compares by address with the node found by name, so a node of the same name in another tree
  // would not match.
  EXPECT_EQ(root.speciesNode, speciesNamed(*species, c.rootImage));
  EXPECT_EQ(root.costRatio, c.costRatio);
}

INSTANTIATE_TEST_SUITE_P(Injection, HandWorkedCost, ::testing::ValuesIn(kHandCases),
                         [](const ::testing::TestParamInfo<HandCase>& info) {
                           // Letters and digits stay and every other character becomes an
                           // underscore, since gtest accepts only those in test names and the
                           // titles hold spaces and commas.
                           std::string name;
                           for (const char* p = info.param.title; *p; ++p)
                             name += isalnum(*p) ? *p : '_';
                           return name;
                         });

using Injection = DefaultSettingsTest;

TEST_F(Injection, NodeValuesOfTheMixedCase) {
  auto species = treeOf<SpeciesTree>(kLadder);
  ClArray genes = geneTreesOf({"((([A]a1,[C]c1)p:2,[D]d1:1)q:0.5,([A]a2:1,[A]a3:1)r:4)"});
  TreeInjector injector(genes, *species);
  // With the default ratio 1, 9 omissions plus 0.5 duplication give 9.5.
  ASSERT_EQ(injector.inject(), 9.5L);
  // Each node prints its own omission and duplication values and its image, not the sums: the root
  // shows 8 (r three levels below, 2 × 4) and 0.5, and p adds its 1 to reach the root's sum of 9.
  EXPECT_EQ(treeText(injector.injection(0)),
            "((([A]a1{-0,0->A},[C]c1{-0,0->C})p:2{-1,0->abc},[D]d1{-0,0->D})q:0.5{-0,0->abcd},"
            "([A]a2{-0,0->A},[A]a3{-0,0->A})r:4{-0,0->A}){-8,0.5->abcd}");
}

TEST_F(Injection, TotalIsTheSumOverGeneTreesInOrder) {
  set("CostRatio = 2");
  auto species = treeOf<SpeciesTree>(kLadder);
  ClArray genes = geneTreesOf({"(([A]a1:2,[B]b1:3)x:1.5,[E]e1:4)", "(([A]a1,[B]b1)x:2,[A]a2:0.5)",
                               "((([A]a1,[C]c1)p:2,[D]d1:1)q:0.5,([A]a2:1,[A]a3:1)r:4)"});
  TreeInjector injector(genes, *species);
  EXPECT_EQ(injector.count(), 3);
  // With ratio 2: 2 × 3 = 6 for the first tree, 2 for the lone duplication of the second, and 2 ×
  // 9 + 0.5 = 18.5 for the mixed tree.
  EXPECT_EQ(injector.inject(), 6.0L + 2.0L + 18.5L);
  // cost() of one injection gives that gene tree's own share of the total.
  EXPECT_EQ(injector.injection(1).cost(), 2.0);
}

TEST_F(Injection, CostRatioIsReadOnceWhenTheInjectorIsBuilt) {
  auto species = treeOf<SpeciesTree>(kLadder);
  ClArray genes = geneTreesOf({"(([A]a1:2,[B]b1:3)x:1.5,[E]e1:4)"});
  set("CostRatio = 3");
  TreeInjector injector(genes, *species);
  set("CostRatio = 1");
  // The ratio 3 in force at construction wins: 3 × 3 = 9 rather than 1 × 3, and every node holds
  // 3.
  EXPECT_EQ(injector.inject(), 9.0L);
  forEachNode(static_cast<Tree&>(injector.injection(0)), [](Tree& n) {
    EXPECT_EQ(static_cast<TreeInjection&>(n).costRatio, 3.0) << n.name.c_str();
  });
}

TEST_F(Injection, ThreeLeavesAreEnough) {
  auto species = treeOf<SpeciesTree>("((A,B),C)");
  ClArray genes = geneTreesOf({"(([A]a,[B]b),[C]c)"});
  TreeInjector injector(genes, *species);
  EXPECT_EQ(injector.inject(), 0.0L);
  // The gene tree has the species tree's shape, so nothing is skipped or duplicated, and three
  // leaves are accepted.
  EXPECT_TRUE(injector.injectionsComplete());
}

TEST_F(Injection, LeafImagesPersistAndInnerNodesAreRecomputed) {
  auto species = treeOf<SpeciesTree>(kLadder);
  ClArray genes = geneTreesOf({"(([A]a1,[B]b1)x:2,[E]e1)"});
  TreeInjector injector(genes, *species);
  // x -> ab lies three levels below the root's image R: 2 x 2.
  ASSERT_EQ(injector.inject(), 4.0L);
  // A reference into the injection, used again after the species tree is rearranged.
  TreeInjection& a1 = injector.injection(0).child(0).child(0);
  // Saved to show that the second inject() keeps this leaf's image instead of finding a new node.
  const Tree* imageOfA = a1.speciesNode;

  // Swap E and C: ab and E become siblings below abc and nothing is skipped.
  TreeManipulator e(*species, 1);
  // E is child 1 of the root and C child 1 of abc; interchangeChildren swaps the two subtrees in
  // place.
  TreeManipulator c(species->child(0).child(0), 1);
  ASSERT_EQ(e.interchangeChildren(c), 0);
  ASSERT_TRUE(treeIsConsistent(*species));
  EXPECT_EQ(treeText(*species), "((((A,B)ab,E)abc,D)abcd,C)R");
  // Now x maps to ab and the root to abc, with ab and E both directly below abc, so the cost falls
  // from 4 to 0.
  EXPECT_EQ(injector.inject(), 0.0L);
  EXPECT_EQ(a1.speciesNode, imageOfA);
  EXPECT_EQ(injector.injection(0).child(0).speciesNode->name, "ab");
  EXPECT_EQ(injector.injection(0).speciesNode->name, "abc");
}

TEST_F(Injection, ResetClearsInnerNodesOnly) {
  auto species = treeOf<SpeciesTree>(kLadder);
  ClArray genes = geneTreesOf({"(([A]a1,[B]b1)x:2,[E]e1)", "(([A]a1,[B]b1)x,[C]c1)"});
  TreeInjector injector(genes, *species);
  // Nothing counts as complete before the first inject().
  EXPECT_FALSE(injector.injectionsComplete());
  const long double cost = injector.inject();
  EXPECT_TRUE(injector.injectionsComplete());

  // reset() drops the images and sums of inner nodes but keeps leaf images, such as e1's E, so a
  // later inject() gives the same cost again.
  injector.reset();
  EXPECT_FALSE(injector.injectionsComplete());
  TreeInjection& root = injector.injection(0);
  EXPECT_EQ(root.speciesNode, nullptr);
  EXPECT_EQ(root.child(0).speciesNode, nullptr);
  EXPECT_EQ(root.sumOfOmissions, 0.0);
  EXPECT_EQ(root.sumOfDuplications, 0.0);
  EXPECT_EQ(root.child(1).speciesNode->name, "E");
  EXPECT_EQ(injector.inject(), cost);
}

TEST_F(Injection, InjectToOnASubtreeReturnsItsCost) {
  auto species = treeOf<SpeciesTree>(kLadder);
  auto gene = treeOf<GeneTree>("((([A]a1,[C]c1)p:2,[D]d1:1)q:0.5,([A]a2:1,[A]a3:1)r:4)");
  TreeInjection injection;
  injection = *gene;
  // The subtree q alone costs 1: p maps to abc with a1 two levels below (1 × 1), and neither child
  // of q shares its image abcd.
  EXPECT_EQ(injection.child(0).injectTo(*species), 1.0L);
  // Injecting a subtree leaves the nodes above it without an image.
  EXPECT_EQ(injection.speciesNode, nullptr);
  EXPECT_EQ(injection.injectTo(*species), 9.5L);
  // A leaf maps the leaves of its whole tree and costs nothing.
  EXPECT_EQ(injection.child(1).child(0).injectTo(*species), 0.0L);
}

TEST_F(Injection, InjectingIntoAnotherSpeciesTreeMapsTheLeavesAgain) {
  auto first = treeOf<SpeciesTree>(kLadder);
  auto second = treeOf<SpeciesTree>("(((A,E),(C,D)),B)");
  auto gene = treeOf<GeneTree>("(([A]a1,[B]b1)x:2,[E]e1)");
  TreeInjection injection;
  injection = *gene;
  // x maps to ab, three levels below R, with branch 2: 2 × 2 = 4.
  ASSERT_EQ(injection.injectTo(*first), 4.0L);
  // A and B now meet at the root: a1 and e1 lie three levels below it (2 x 1
  // each) and x shares the root's image (duplication 2).
  EXPECT_EQ(injection.injectTo(*second), 6.0L);
  // The leaf images now lie in the second tree, so injectTo does not keep those found in the
  // first.
  EXPECT_EQ(&injection.child(1).speciesNode->root(), second.get());
}

// An optimizer rearranges the species tree in place; each new inject() must
// give exactly what a fresh injector gives on the rearranged tree.
TEST_F(Injection, SecondInjectAfterRearrangementEqualsFreshInjector) {
  set("CostRatio = 1.5");
  RandomTreeText random(20240611);
  auto species = treeOf<SpeciesTree>(random.speciesTree(12));
  ClArray genes;
  // The first argument cycles from 3 to 11 over the 25 gene trees.
  for (int t = 0; t < 25; ++t) genes.add(*treeOf<GeneTree>(random.geneTree(3 + t % 9, 12, "g")));

  // The root is left out because each swap goes through the node's parent.
  std::vector<Tree*> nodes;
  forEachNode(static_cast<Tree&>(*species), [&](Tree& n) {
    if (n.parent() != nullptr)
      nodes.push_back(&n);
  });
  TreeInjector injector(genes, *species);
  ASSERT_GE(injector.inject(), 0.0L);
  int moves = 0;
  // Stops after 40 swaps, or after 1000 picks if too many pairs are skipped.
  for (int step = 0; moves < 40 && step < 1000; ++step) {
    Tree* x = nodes[random.pick(nodes.size())];
    Tree* y = nodes[random.pick(nodes.size())];
    // A node cannot trade places with a subtree that contains it.
    if (x->contains(*y) || y->contains(*x))
      continue;
    // Each cursor stands on the parent, at the node's child index.
    TreeManipulator a(*x->parent(), x->parent()->childNumber(*x));
    TreeManipulator b(*y->parent(), y->parent()->childNumber(*y));
    ASSERT_EQ(a.interchangeChildren(b), 0);
    ASSERT_TRUE(treeIsConsistent(*species));
    ++moves;

    const long double again = injector.inject();
    TreeInjector fresh(genes, *species);
    // The reused injector must match a fresh one exactly, with no tolerance, in the total and in
    // the full text of every injection.
    ASSERT_EQ(again, fresh.inject()) << "after move " << moves;
    for (int i = 0; i < injector.count(); ++i) {
      ASSERT_EQ(treeText(injector.injection(i)), treeText(fresh.injection(i)))
          << "gene tree " << i << " after move " << moves;
    }
  }
  EXPECT_EQ(moves, 40);
}

TEST_F(Injection, DeepCaterpillarIsInjectedCopiedAndPrintedWithoutRecursion) {
  // (((a0,b1),a2),b3)...: every inner node above the first joins species A
  // and B with exactly one child already there, so it costs 1.
  const int n = 6000;
  // Each step gives the current bottom node an unnamed inner child and a leaf g_k, B for odd k and
  // A for even, then descends into the inner child; after n − 1 steps the bottom becomes leaf g0.
  auto gene = std::make_unique<GeneTree>();
  GeneTree* bottom = gene.get();
  for (int k = n - 1; k >= 1; --k) {
    bottom->addChild(String());
    bottom->addChild(String(("g" + std::to_string(k)).c_str()));
    bottom->child(1).speciesLabel = k % 2 ? "B" : "A";
    bottom = &bottom->child(0);
  }
  bottom->name = "g0";
  bottom->speciesLabel = "A";
  auto species = treeOf<SpeciesTree>("((A,B),C)");
  ClArray genes;
  genes.add(*gene);
  TreeInjector injector(genes, *species);
  // Of the n − 1 inner nodes the lowest joins g0 and g1 at no cost, leaving n − 2 that each pay
  // the length 1 of their unnamed child.
  EXPECT_EQ(injector.inject(), static_cast<long double>(n - 2));
  std::unique_ptr<TreeInjection> copy(injector.injection(0).clone());
  // Equal text sizes show the clone printed every node of the deep tree.
  EXPECT_EQ(treeText(*copy).size(), treeText(injector.injection(0)).size());
  EXPECT_EQ(copy->injectTo(*species), static_cast<long double>(n - 2));
  // The clone kept images after injectTo, so defineLengths can walk it and return 0.
  EXPECT_EQ(copy->defineLengths(), 0);
}

using InjectionCopy = DefaultSettingsTest;

TEST_F(InjectionCopy, CloneKeepsImagesValuesAndCostRatio) {
  set("CostRatio = 2");
  auto species = treeOf<SpeciesTree>(kLadder);
  ClArray genes = geneTreesOf({"((([A]a1,[C]c1)p:2,[D]d1:1)q:0.5,([A]a2:1,[A]a3:1)r:4)"});
  TreeInjector injector(genes, *species);
  injector.inject();
  const TreeInjection& original = injector.injection(0);
  // The clone refers to the same species nodes by address and keeps ratio 2 at every node.
  std::unique_ptr<TreeInjection> copy(original.clone());
  ASSERT_TRUE(treeIsConsistent(*copy));
  EXPECT_EQ(treeText(*copy), treeText(original));
  EXPECT_EQ(copy->speciesNode, original.speciesNode);
  EXPECT_EQ(copy->child(0).child(0).speciesNode, original.child(0).child(0).speciesNode);
  EXPECT_EQ(copy->cost(), original.cost());
  EXPECT_EQ(copy->costRatio, 2.0);
  EXPECT_EQ(copy->child(1).child(1).costRatio, 2.0);
  TreeInjection assigned;
  assigned = original;
  EXPECT_EQ(treeText(assigned), treeText(original));
  // Assignment copies nodes, images and values, as the equal text shows, but leaves costRatio at
  // 1, unlike the clone.
  EXPECT_EQ(assigned.costRatio, 1.0) << "assignment does not copy costRatio";
}

TEST_F(InjectionCopy, GeneTreeAssignmentCopiesOnlyTheGeneTreePart) {
  auto species = treeOf<SpeciesTree>(kLadder);
  auto gene = treeOf<GeneTree>("(([A]a1,[B]b1)x:2,[A]a2:0.5)");
  // The third constructor argument is the cost ratio, 4 here, which nodes added later take on.
  TreeInjection injection(String("old"), 1.0, 4.0);
  injection = *gene;
  // The cost 2 is x's branch as the lone duplication at ab; with no omissions the ratio 4 plays no
  // part.
  ASSERT_EQ(injection.injectTo(*species), 2.0L);

  auto other = treeOf<GeneTree>("([C]c1:3,([D]d1,[E]e1)y)");
  // Assigning through a Tree reference replaces only the gene tree part: structure, names, labels
  // and lengths come from the other tree, the root keeps its image ab and duplication 2, and the
  // new nodes have no image and the root's ratio 4.
  injection = static_cast<const Tree&>(*other);
  ASSERT_TRUE(treeIsConsistent(injection));
  // Nodes without an image print no braces.
  EXPECT_EQ(treeText(injection), "([C]c1:3,([D]d1,[E]e1)y){-0,2->ab}");
  EXPECT_EQ(injection.child(0).speciesNode, nullptr);
  EXPECT_EQ(injection.child(1).child(1).costRatio, 4.0);
  EXPECT_EQ(injection.child(0).isA(), classid::TreeInjection);
}

TEST_F(InjectionCopy, AddChildKeepsAnInjectionAndConvertsOtherTrees) {
  auto species = treeOf<SpeciesTree>(kLadder);
  TreeInjection donor(String(), 1.0, 7.0);
  donor = *treeOf<GeneTree>("(([A]a1,[B]b1)x:2,[A]a2:0.5)");
  donor.injectTo(*species);

  TreeInjection parent(String("top"), 1.0, 3.0);
  // An injection child keeps its images and its own ratio 7.
  ASSERT_EQ(parent.addChild(donor.child(0)), 0);
  // A gene tree is converted node by node, taking the parent's ratio 3 and keeping labels and
  // lengths.
  ASSERT_EQ(parent.addChild(*treeOf<GeneTree>("([Q]q1:2,q2)z")), 1);
  // A plain Tree is converted to TreeInjection nodes as well.
  ASSERT_EQ(parent.addChild(*treeOf<Tree>("(t1,t2)")), 2);
  ASSERT_TRUE(treeIsConsistent(parent));
  EXPECT_EQ(parent.child(0).speciesNode, donor.child(0).speciesNode);
  EXPECT_EQ(parent.child(0).costRatio, 7.0);
  EXPECT_EQ(parent.child(1).costRatio, 3.0);
  EXPECT_EQ(parent.child(1).child(0).costRatio, 3.0);
  EXPECT_EQ(parent.child(1).child(0).speciesLabel, "Q");
  EXPECT_EQ(parent.child(1).child(0).length, 2.0);
  EXPECT_EQ(parent.child(2).child(1).isA(), classid::TreeInjection);
  EXPECT_EQ(treeText(parent),
            "(([A]a1{-0,0->A},[B]b1{-0,0->B})x:2{-0,0->ab},([Q]q1:2,q2)z,(t1,t2))top");
  // Adding an ancestor under one of its descendants is refused with -1, both here and for a node's
  // own parent below.
  EXPECT_EQ(parent.child(0).addChild(parent), -1);
  EXPECT_EQ(parent.child(1).child(0).addChild(parent.child(1)), -1);
}

TEST_F(InjectionCopy, LengthThatDoesNotSurviveTheCopyIsReported) {
  // Only a length that is not equal to itself (NaN) can differ from its copy.
  TreeInjection injection;
  injection = *treeOf<GeneTree>("([A]a1,[B]b1,[C]c1)");
  injection.child(1).length = std::numeric_limits<double>::quiet_NaN();
  StreamCapture err(std::cerr);
  std::unique_ptr<TreeInjection> copy(injection.clone());
  // The message says, in Russian, that branch length information was lost; the copy still holds
  // the NaN.
  EXPECT_EQ(err.text(), "Ошибка: потеря информации о длине рёбер.\n");
  EXPECT_TRUE(std::isnan(copy->child(1).length));
}

TEST_F(InjectionCopy, AssigningAPartOfItselfKeepsTheSource) {
  TreeInjection injection;
  injection = *treeOf<GeneTree>("(([A]a1,[B]b1)x:2,[A]a2:0.5)");
  // The source is a node of the target itself; the result shows it was read whole before the old
  // nodes were dropped.
  injection = static_cast<const Tree&>(injection.child(0));
  ASSERT_TRUE(treeIsConsistent(injection));
  EXPECT_EQ(treeText(injection), "([A]a1,[B]b1)x");
}

TEST_F(InjectionCopy, OrderIsByCost) {
  auto species = treeOf<SpeciesTree>(kLadder);
  ClArray genes = geneTreesOf({"(([A]a1,[B]b1)x:2,[A]a2:0.5)",
                               "(([A]a1,[B]b1)x:2,([A]a2,[B]b2)y:3)", "([A]a1,[B]b1,[A]a2)"});
  TreeInjector injector(genes, *species);
  injector.inject();
  const TreeInjection& two = injector.injection(0);
  const TreeInjection& zero = injector.injection(1);
  const TreeInjection& alsoZero = injector.injection(2);
  // Ordered by cost alone: 0 is less than 2, two costs of 0 are not less either way, and comparing
  // with a plain gene tree gives false.
  EXPECT_TRUE(zero.isLessThan(two));
  EXPECT_FALSE(two.isLessThan(zero));
  EXPECT_FALSE(zero.isLessThan(alsoZero));
  EXPECT_FALSE(alsoZero.isLessThan(zero));
  EXPECT_FALSE(zero.isLessThan(*treeOf<GeneTree>("(a,b)")));
  EXPECT_EQ(zero.isA(), 7);
  EXPECT_STREQ(zero.nameOf(), "TreeInjection");
}

using InjectionFailure = LoggingTest;

TEST_F(InjectionFailure, GeneTreeWithTwoLeaves) {
  auto species = treeOf<SpeciesTree>(kLadder);
  ClArray genes = geneTreesOf({"(([A]a1,[B]b1)x,[C]c1)", "([A]a1,[B]b1)"});
  TreeInjector injector(genes, *species);
  StreamCapture err(std::cerr);
  // The first gene tree injects; the second, with only two leaves, makes inject() return -1.
  EXPECT_EQ(injector.inject(), -1.0L);
  // Standard error gets only an empty line; the details go to the log, where TreeInjection draws
  // the tree and says it has fewer than three leaves, then TreeInjector draws the tree it could
  // not inject.
  EXPECT_EQ(err.text(), "\n");
  EXPECT_EQ(logText(),
            "TreeInjection: ОШИБКА: у дерева\n"
            "# \n|---* b1\n+---* a1\n"
            "меньше трёх листьев - задача бессодержательна.\n"
            "TreeInjector: ОШИБКА при попытке вложения дерева\n"
            "# \n|---* b1\n+---* a1\n");
  EXPECT_NE(injector.injection(0).speciesNode, nullptr) << "earlier injections stay injected";
  // One failure leaves the set incomplete.
  EXPECT_FALSE(injector.injectionsComplete());
}

TEST_F(InjectionFailure, SpeciesTreeWithTwoLeaves) {
  auto species = treeOf<SpeciesTree>("(A,B)R");
  ClArray genes = geneTreesOf({"(([A]a1,[B]b1)x,[A]c1)"});
  TreeInjector injector(genes, *species);
  StreamCapture err(std::cerr);
  EXPECT_EQ(injector.inject(), -1.0L);
  // The leaf-count check now draws the species tree, R with A and B, and TreeInjector then draws
  // the gene tree it was injecting.
  EXPECT_EQ(logText(),
            "TreeInjection: ОШИБКА: у дерева\n"
            "# R\n|---* B\n+---* A\n"
            "меньше трёх листьев - задача бессодержательна.\n"
            "TreeInjector: ОШИБКА при попытке вложения дерева\n"
            "# \n|----* c1\n+# x\n |---* b1\n +---* a1\n");
  EXPECT_EQ(err.text(), "\n\n") << "one empty line per level passing the failure up";
}

TEST_F(InjectionFailure, GeneWhoseSpeciesIsNotInTheSpeciesTree) {
  auto species = treeOf<SpeciesTree>("((A,B)ab:2,C)R");
  ClArray genes = geneTreesOf({"(([A]a1,[B]b1)x,([Z]z1,[C]c1)y)"});
  TreeInjector injector(genes, *species);
  StreamCapture err(std::cerr);
  EXPECT_EQ(injector.inject(), -1.0L);
  // The log opens with an empty line, quotes the identifier z1, whose species is missing, and
  // gives the species tree text.
  EXPECT_EQ(logText(),
            "\nTreeInjection: ОШИБКА: не смог найти идентификатор гена \"z1\" в дереве\n"
            "((A,B)ab:2,C)R\n\n"
            "TreeInjector: ОШИБКА при попытке вложения дерева\n"
            "# \n|# y\n||---* c1\n|+---* z1\n+# x\n |---* b1\n +---* a1\n");
  // Leaves before the failing one keep their images.
  EXPECT_EQ(injector.injection(0).child(0).child(0).speciesNode->name, "A");
  // The root gets no image once a leaf below it fails.
  EXPECT_EQ(injector.injection(0).speciesNode, nullptr);
  // The failure stays a failure on every later call.
  EXPECT_EQ(injector.inject(), -1.0L);
}

TEST_F(InjectionFailure, NothingIsLoggedWithoutLogAllowed) {
  set("LogAllowed = false");
  // With logging off both kinds of failure still return -1 and the log stays empty; standard error
  // is captured but not checked.
  auto species = treeOf<SpeciesTree>(kLadder);
  // The first tree fails on its two leaves, the second on species Z.
  ClArray genes = geneTreesOf({"([A]a1,[B]b1)", "([A]a1,[Z]z1,[B]b1)"});
  StreamCapture err(std::cerr);
  EXPECT_EQ(TreeInjector(genes, *species).inject(), -1.0L);
  ClArray missing = geneTreesOf({"([A]a1,[Z]z1,[B]b1)"});
  EXPECT_EQ(TreeInjector(missing, *species).inject(), -1.0L);
  EXPECT_EQ(logText(), "");
}

TEST_F(InjectionFailure, BlankGeneTreeSlotFailsInsteadOfCrashing) {
  auto species = treeOf<SpeciesTree>(kLadder);
  ClArray genes;
  // addAt puts the tree at index 1 and leaves slot 0 blank, so the injector counts 2 trees; the
  // blank slot fails the leaf-count check and inject() returns -1.
  genes.addAt(*treeOf<GeneTree>("(([A]a1,[B]b1)x,[C]c1)"), 1);
  StreamCapture err(std::cerr);
  TreeInjector injector(genes, *species);
  EXPECT_EQ(injector.count(), 2);
  EXPECT_EQ(injector.inject(), -1.0L);
  EXPECT_NE(logText().find("меньше трёх листьев"), std::string::npos);
}

using SpeciesLengths = DefaultSettingsTest;

TEST_F(SpeciesLengths, GeneBranchesAreSharedAlongTheSpeciesPathsTheyCross) {
  auto species = treeOf<SpeciesTree>("((A:9,B:9)ab:9,C:9)R:9");
  // Tree 1: every branch crosses one species branch. Tree 2: a1 and b1 cross two.
  ClArray genes = geneTreesOf({"(([A]a1:2,[B]b1:4)x:3,[C]c1:5)", "(([A]a1:2,[C]c1)x:1,[B]b1)"});
  TreeInjector injector(genes, *species);
  ASSERT_FALSE(injector.injectionsComplete());
  // defineLengths injects first when needed, as injectionsComplete turns true, then overwrites the
  // species lengths with gene branch lengths, each branch split evenly over the species branches
  // it crosses.
  ASSERT_EQ(injector.defineLengths(), 0);
  EXPECT_TRUE(injector.injectionsComplete());
  EXPECT_EQ(species->length, 0.0);
  const BioTree& ab = static_cast<const BioTree&>(species->child(0));
  // ab gets x:3 from tree 1, half of a1:2 from tree 2 (mapped across ab and A below the root image
  // R) and half of b1's length 1; x of tree 2 maps to R like its parent, so its length goes
  // nowhere, and the root gets 0.
  EXPECT_EQ(ab.length, 3.0 + 1.0 + 0.5);
  EXPECT_EQ(static_cast<const BioTree&>(ab.child(0)).length, 2.0 + 1.0);
  EXPECT_EQ(static_cast<const BioTree&>(ab.child(1)).length, 4.0 + 0.5);
  // C gets c1:5 from tree 1 and c1's length 1 from tree 2, which crosses only C; the old 9 is
  // replaced, not added to.
  EXPECT_EQ(static_cast<const BioTree&>(species->child(1)).length, 5.0 + 1.0);
}

TEST_F(SpeciesLengths, FailsOnAnInjectionWithoutImages) {
  auto species = treeOf<SpeciesTree>(kLadder);
  TreeInjection injection;
  injection = *treeOf<GeneTree>("(([A]a1,[B]b1)x,[C]c1)");
  StreamCapture err(std::cerr);
  // Without injectTo there are no images, so defineLengths returns -1.
  EXPECT_EQ(injection.defineLengths(), -1);
  ASSERT_EQ(injection.injectTo(*species), 0.0L);
  // Clearing one inner image is enough to fail again.
  injection.child(0).speciesNode = nullptr;
  EXPECT_EQ(injection.defineLengths(), -1);
  EXPECT_EQ(err.text(), "\n") << "one empty line for the level that passed the failure up";

  ClArray genes = geneTreesOf({"([A]a1,[Z]z1,[B]b1)"});
  TreeInjector injector(genes, *species);
  // Through the injector, a gene tree that cannot be injected makes defineLengths return -1 as
  // well.
  EXPECT_EQ(injector.defineLengths(), -1);
}

TEST_F(SpeciesLengths, SetNullLengthsClearsTheWholeSubtree) {
  auto species = treeOf<SpeciesTree>("((A:2,B:3)ab:4,C:5)R:6");
  TreeInjector::setNullLengths(*species);
  // Every length becomes 0, the root's included; the root prints no length.
  EXPECT_EQ(treeText(*species), "((A:0,B:0)ab:0,C:0)R");
  EXPECT_EQ(species->length, 0.0);
}

}  // namespace
