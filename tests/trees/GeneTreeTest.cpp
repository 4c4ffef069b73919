/*
 * Checks GeneTree species labels in printing, copying and assignment, lookups by gene and species
 * name, the sorted species and gene lists, and two reshaping operations. cutGene and
 * mergeOneSpeciesSubrees are driven by tables of before and after bracket texts, read with
 * readTree and compared through treeText and treeIsConsistent. The merge table reuses CutCase and
 * leaves its gene field empty.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "support/TreeChecks.h"
#include "support/TreeText.h"
#include "trees/GeneTree.h"

namespace {

// Lists print one entry per line, so the expected strings are newline-joined names.
std::string linesOf(const SrtArray& list) {
  std::ostringstream os;
  list.printOn(os);
  return os.str();
}

TEST(GeneTreePrinting, WritesTheSpeciesBeforeTheNode) {
  GeneTree root;
  readTree(root, "([HUMAN]gene1:2,[MOUSE](g2,g3)x)");
  EXPECT_EQ(treeText(root.child(0)), "[HUMAN]gene1:2");
  EXPECT_EQ(treeText(root), "([HUMAN]gene1:2,[MOUSE](g2,g3)x)");
}

// Cloning a GeneTree, or adding it under a GeneTree, keeps every label, the root's [X] included. A
// BioTree added under a GeneTree brings its lengths but has no labels to give.
TEST(GeneTreeCopies, KeepSpeciesLabelsOnlyFromGeneTrees) {
  GeneTree source;
  readTree(source, "[X]([A]a,[B](b1,[C]b2)y)");
  std::unique_ptr<GeneTree> copy(source.clone());
  EXPECT_EQ(treeText(*copy), "[X]([A]a,[B](b1,[C]b2)y)");
  EXPECT_TRUE(treeIsConsistent(*copy));

  GeneTree holder;
  holder.addChild(source);
  EXPECT_EQ(treeText(holder), "([X]([A]a,[B](b1,[C]b2)y))");

  BioTree bio;
  readTree(bio, "(a:2,b)");
  holder.addChild(bio);
  EXPECT_EQ(treeText(holder.child(1)), "(a:2,b)");
}

// From a BioTree the length 2 is taken but the old label stays. A GeneTree source replaces the
// label even when it is empty, so "u" clears it to "".
TEST(GeneTreeAssignment, TakesTheLabelFromGeneTreesOnly) {
  GeneTree node;
  node.speciesLabel = "OLD";
  BioTree bio("b", 2.0);
  node = static_cast<const Tree&>(bio);
  EXPECT_EQ(node.speciesLabel, "OLD");
  EXPECT_DOUBLE_EQ(node.length, 2.0);

  GeneTree gene;
  readTree(gene, "[NEW]([A]a,b)g");
  node = static_cast<const Tree&>(gene);
  EXPECT_EQ(node.speciesLabel, "NEW");
  EXPECT_EQ(treeText(node), "[NEW]([A]a,b)g");

  GeneTree unlabelled("u");
  node = unlabelled;
  EXPECT_EQ(node.speciesLabel, "");
  EXPECT_EQ(treeText(node), "u");
}

// ---- lookups --------------------------------------------------------------

class GeneTreeLookups : public ::testing::Test {
 protected:
  // g2 occurs twice: once unlabelled in the first subtree and once labelled B in the second.
  void SetUp() override { readTree(tree, "(([A]g1,g2),([B]g2,[B]g3),[A]g4)"); }
  GeneTree tree;
};

// whatSpecies answers with the label of the first leaf that has that name and a label. An unknown
// name, or a name found only on unlabelled leaves, gives "".
TEST_F(GeneTreeLookups, WhatSpeciesTakesTheFirstLabelledLeaf) {
  EXPECT_EQ(tree.whatSpecies("g1"), "A");
  EXPECT_EQ(tree.whatSpecies("g2"), "B");  // the first g2 has no label yet
  EXPECT_EQ(tree.whatSpecies("g9"), "");
  GeneTree unlabelled;
  readTree(unlabelled, "(g1,g2)");
  EXPECT_EQ(unlabelled.whatSpecies("g1"), "");
}

// Both lookups return the first matching leaf in pre-order. When nothing matches, they return the
// address of the shared nullTree.
TEST_F(GeneTreeLookups, SpeciesAndGeneFindTheFirstLeafInPreOrder) {
  EXPECT_EQ(&tree.species("B"), &tree.child(1).child(0));
  EXPECT_EQ(&tree.species("A"), &tree.child(0).child(0));
  EXPECT_EQ(&tree.species("Z"), &nullTree);
  EXPECT_EQ(&tree.gene("g2"), &tree.child(0).child(1));
  EXPECT_EQ(&tree.gene("g4"), &tree.child(2));
  EXPECT_EQ(&tree.gene("missing"), &nullTree);
}

// Only leaves are searched, so the inner node named g labelled A matches neither lookup.
TEST_F(GeneTreeLookups, InnerNodesAreNotLeaves) {
  GeneTree named;
  readTree(named, "([A](g1,g2)g,g3)");
  EXPECT_EQ(&named.gene("g"), &nullTree);
  EXPECT_EQ(&named.species("A"), &nullTree);
}

// The labels B, A and B give the distinct, sorted list A, B. The unlabelled w adds nothing.
TEST(GeneTreeLists, SpeciesListIsSortedDistinctAndSkipsUnlabelledLeaves) {
  GeneTree tree;
  readTree(tree, "([B]x,([A]y,[B]z),w)");
  SrtArray list = tree.speciesList();
  EXPECT_EQ(list.count(), 2);
  EXPECT_EQ(linesOf(list), "A\nB\n");
}

// Only leaf names are listed: c, a, b and a sort to a, a, b, c. The inner x is left out, which
// keeps the count at 4.
TEST(GeneTreeLists, GeneListIsSortedWithDuplicates) {
  GeneTree tree;
  readTree(tree, "(c,(a,b)x,a)");
  SrtArray list = tree.geneList();
  EXPECT_EQ(list.count(), 4);
  EXPECT_EQ(linesOf(list), "a\na\nb\nc\n");
}

// ---- cutGene --------------------------------------------------------------

struct CutCase {
  const char* before;
  const char* gene;
  const char* after;
};

class CutGene : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutGene, RemovesTheGeneAndCollapsesSingleChildNodes) {
  const CutCase& c = GetParam();
  GeneTree tree;
  readTree(tree, c.before);
  tree.cutGene(c.gene);
  EXPECT_EQ(treeText(tree), c.after);
  EXPECT_TRUE(treeIsConsistent(tree));
}

// Tracing ((a,b),c) with b cut: (a,b) keeps only a and collapses. a is appended after c with
// length 1+1 = 2, giving (c,a:2).
INSTANTIATE_TEST_SUITE_P(
    Shapes, CutGene,
    ::testing::Values(
        // The survivor is appended after the other children, its length grown
        // by the length of the collapsed node.
        CutCase{"((a,b),c)", "b", "(c,a:2)"}, CutCase{"((a:0.5,b)x:0.25,c)", "b", "(c,a:0.75)"},
        CutCase{"((a,b),(c,d))", "zz", "((a,b),(c,d))"},
        CutCase{"(((a,b),c),d)", "a", "((c,b:2),d)"}, CutCase{"(((a,b),c),d)", "c", "(d,(a,b):2)"},
        // Every copy of the gene goes; an emptied inner node stays as a leaf.
        CutCase{"((g,a),(g,g),g)", "g", "(,a:2)"},
        // The node the cut starts from never collapses.
        CutCase{"(a,b)", "a", "(b)"}, CutCase{"([A]a,[B]([B]b,[C]c)x)", "c", "([A]a,[B]b:2)"},
        // A collapse deeper down: the survivor moves up one level only.
        CutCase{"((((a,b),c),d),e)", "c", "((d,(a,b):2),e)"}));

// ---- mergeOneSpeciesSubrees -----------------------------------------------

class MergeOneSpecies : public ::testing::TestWithParam<CutCase> {};

TEST_P(MergeOneSpecies, CollapsesSubtreesOfOneSpeciesIntoLeaves) {
  const CutCase& c = GetParam();
  GeneTree tree;
  readTree(tree, c.before);
  tree.mergeOneSpeciesSubrees();
  EXPECT_EQ(treeText(tree), c.after);
  EXPECT_TRUE(treeIsConsistent(tree));
}

// For (([A]a1:3,[A]a2)x:0.5,[B]b1) the children's mean is (3+1)/2 = 2, plus x's 0.5, giving 2.5.
// In the bottom-up case, a1+a2 first gets 1+1 = 2, then the mean of 2 and a3's 1 is 1.5, plus 1,
// giving 2.5.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MergeOneSpecies,
    ::testing::Values(
        // The merged leaf's length grows by the mean length of the children.
        CutCase{"(([A]a1,[A]a2),[B]b1)", "", "([A]a1+a2:2,[B]b1)"},
        CutCase{"(([A]a1,[B]a2),[A]b1)", "", "(([A]a1,[B]a2),[A]b1)"},
        CutCase{"(([A]a1,[A]a2)x,([B]b1,[B]b2)y)", "", "([A]a1+a2:2,[B]b1+b2:2)"},
        CutCase{"(([A]a1:3,[A]a2)x:0.5,[B]b1)", "", "([A]a1+a2:2.5,[B]b1)"},
        // Bottom-up: a merged child can let its parent merge too.
        CutCase{"((([A]a1,[A]a2),[A]a3),[B]b)", "", "([A]a1+a2+a3:2.5,[B]b)"},
        // A single leaf child: the node takes over its name, species and length.
        CutCase{"(([A]a1:2)x,[B]b)", "", "([A]a1:3,[B]b)"},
        // An inner first child stops the merge, so does a missing label.
        CutCase{"((([A]a1,[B]b1),[A]a2),[A]a3)", "", "((([A]a1,[B]b1),[A]a2),[A]a3)"},
        CutCase{"(([A]a1,a2),[B]b)", "", "(([A]a1,a2),[B]b)"}));

// x and y each merge to length 2. The root then takes the mean 2 plus its own 1, giving 3. A
// capacity of 0 shows the child storage was released as well.
TEST(MergeOneSpecies, AWholeTreeOfOneSpeciesBecomesOneLeaf) {
  GeneTree tree;
  readTree(tree, "(([A]a1,[A]a2)x,([A]b1,[A]b2)y)");
  tree.mergeOneSpeciesSubrees();
  EXPECT_TRUE(tree.isLeaf());
  EXPECT_EQ(tree.name, "a1+a2+b1+b2");
  EXPECT_EQ(tree.speciesLabel, "A");
  EXPECT_DOUBLE_EQ(tree.length, 3.0);
  EXPECT_EQ(tree.capacity(), 0u);
}

}  // namespace
