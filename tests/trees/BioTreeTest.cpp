/*
 * Checks how BioTree, GeneTree and SpeciesTree carry branch lengths through printing, scaling,
 * copying and assignment, and which class each copied node ends up with. Trees are built with
 * readTree from bracket text and compared with what treeText prints, with treeIsConsistent
 * checking the links after each change. The ClassOfCopies suite runs each case's copy function,
 * finds the copied node inside what it returns, and compares the classid of the copy root, of x
 * and c, and of b against the case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "support/StreamCapture.h"
#include "support/TreeChecks.h"
#include "support/TreeText.h"
#include "trees/BioTree.h"
#include "trees/GeneTree.h"
#include "trees/SpeciesTree.h"

namespace {

// x is read with length 1 and prints as plain "x", and b never got a length, so only 0.25 and 3
// appear. The root's 0.5 is dropped from the output even though it differs from 1.
TEST(BioTreePrinting, ShowsLengthsOtherThanOneBelowTheRoot) {
  BioTree root("r", 0.5);
  readTree(root, "(a:0.25,b,(c:3)x:1)r");
  root.length = 0.5;  // a root never shows its length
  EXPECT_EQ(treeText(root), "(a:0.25,b,(c:3)x)r");
  EXPECT_TRUE(treeIsConsistent(root));
}

// scaleLengths(2) reaches x's own length as well: 0.5 becomes 1, so x prints bare. a goes from 2
// to 4 and b from an unprinted 1 to 2. c and the root lie outside x, so they keep 4 and 1.
TEST(BioTreeLengths, ScaleLengthsMultipliesTheSubtreeOnly) {
  BioTree root;
  readTree(root, "((a:2,b)x:0.5,c:4)");
  BioTree& x = static_cast<BioTree&>(root.child(0));
  x.scaleLengths(2.0);
  EXPECT_EQ(treeText(root), "((a:4,b:2)x,c:4)");
  EXPECT_DOUBLE_EQ(root.length, 1.0);
}

// addChild with a whole node puts a copy of x's subtree under r, and the copy keeps a:2 and x:0.5.
// clone copies the full source in the same way.
TEST(BioTreeLengths, CopiesTakeTheLengthOfEverySourceNode) {
  BioTree source;
  readTree(source, "((a:2,b)x:0.5,c:4)");
  BioTree root("r");
  root.addChild(source.child(0));
  EXPECT_EQ(treeText(root), "((a:2,b)x:0.5)r");
  std::unique_ptr<BioTree> copy(source.clone());
  EXPECT_EQ(treeText(*copy), "((a:2,b)x:0.5,c:4)");
  EXPECT_TRUE(treeIsConsistent(*copy));
}

// A plain Tree has no lengths to copy, so every node created under the BioTree starts at 1.0, one
// level down as well as at the top.
TEST(BioTreeLengths, APlainTreeCopiesWithLengthOne) {
  Tree plain;
  readTree(plain, "((a,b)x,c)");
  BioTree root("r");
  root.addChild(plain.child(0));
  const BioTree& x = static_cast<const BioTree&>(root.child(0));
  EXPECT_DOUBLE_EQ(x.length, 1.0);
  EXPECT_DOUBLE_EQ(static_cast<const BioTree&>(x.child(0)).length, 1.0);
}

// When the source is a plain Tree, the name and children are taken but the target keeps its own
// 0.5.
TEST(BioTreeAssignment, TakesTheLengthUnlessTheSourceIsAPlainTree) {
  BioTree node("n", 0.5);
  Tree plain;
  readTree(plain, "(a,b)p");
  node = plain;
  EXPECT_DOUBLE_EQ(node.length, 0.5);
  EXPECT_EQ(treeText(node), "(a,b)p");

  BioTree bio("m", 3.0);
  readTree(bio, "(a:2,b)m");
  // Here the static type of the source is Tree, yet its length of 3 still comes over, so the
  // source's real class is what decides.
  node = static_cast<const Tree&>(bio);
  EXPECT_DOUBLE_EQ(node.length, 3.0);
  BioTree other("o", 0.125);
  node = other;
  EXPECT_DOUBLE_EQ(node.length, 0.125);
  EXPECT_EQ(treeText(node), "o");
}

TEST(BioTreeAssignment, AssigningOwnChildKeepsItsLength) {
  BioTree root;
  readTree(root, "((a:2,b:3)x:0.5,c)");
  BioTree& x = static_cast<BioTree&>(root.child(0));
  x = static_cast<const BioTree&>(x.child(1));
  EXPECT_EQ(treeText(root), "(b:3,c)");
  EXPECT_TRUE(treeIsConsistent(root));
}

// ---- class of copied nodes ------------------------------------------------

struct CopyClassCase {
  // This is also used as the test parameter name in the generated test names, so it must stay a
  // valid identifier.
  const char* description;
  // Returns the copy of ((a,b)x,c) itself, or the node it was added under.
  std::function<std::unique_ptr<Tree>()> copy;
  int copyRootClass, innerClass, leafClass;  // of the copy, of x and c, of b
};

// Returns the receiving node rather than the copy. The test later takes its only child to reach
// the copy.
std::unique_ptr<Tree> under(std::unique_ptr<Tree> parent, const Tree& source) {
  parent->addChild(source);
  return parent;
}

// Children are made by each parent's addChild, so every node in ((a,b)x,c) has class T.
template <class T>
std::unique_ptr<T> sourceTree() {
  auto t = std::make_unique<T>();
  readTree(*t, "((a,b)x,c)");
  return t;
}

class ClassOfCopies : public ::testing::TestWithParam<CopyClassCase> {};

TEST_P(ClassOfCopies, FollowsTheReceivingNode) {
  const CopyClassCase& c = GetParam();
  std::unique_ptr<Tree> holder;
  {
    StreamCapture err(std::cerr);  // the warning is not the subject here
    holder = c.copy();
  }
  ASSERT_TRUE(treeIsConsistent(*holder));
  // A receiving node from under() has exactly one child. A direct copy has two children, x and c.
  // In either case child(0) is x, child(0).child(1) is b and child(1) is c.
  const Tree& copied = holder->childCount() == 1 ? holder->child(0) : *holder;
  EXPECT_EQ(copied.isA(), c.copyRootClass);
  EXPECT_EQ(copied.child(0).isA(), c.innerClass);
  EXPECT_EQ(copied.child(0).child(1).isA(), c.leafClass);
  EXPECT_EQ(copied.child(1).isA(), c.innerClass);
  EXPECT_EQ(treeText(copied), "((a,b)x,c)");
}

// The expected classes show the receiving node's class flowing down, except when a SpeciesTree
// receives or is copied: then only its first level is SpeciesTree.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassOfCopies,
    ::testing::Values(
        CopyClassCase{"TreeUnderBioTree",
                      [] { return under(std::make_unique<BioTree>(), *sourceTree<Tree>()); },
                      classid::BioTree, classid::BioTree, classid::BioTree},
        CopyClassCase{"BioTreeUnderGeneTree",
                      [] { return under(std::make_unique<GeneTree>(), *sourceTree<BioTree>()); },
                      classid::GeneTree, classid::GeneTree, classid::GeneTree},
        // The new child is a SpeciesTree, the nodes below it are BioTree.
        CopyClassCase{
            "GeneTreeUnderSpeciesTree",
            [] { return under(std::make_unique<SpeciesTree>(), *sourceTree<GeneTree>()); },
            classid::SpeciesTree, classid::BioTree, classid::BioTree},
        CopyClassCase{"BioTreeUnderTree",
                      [] { return under(std::make_unique<Tree>(), *sourceTree<BioTree>()); },
                      classid::Tree, classid::Tree, classid::Tree},
        CopyClassCase{"SpeciesTreeClone",
                      [] { return std::unique_ptr<Tree>(sourceTree<SpeciesTree>()->clone()); },
                      classid::SpeciesTree, classid::BioTree, classid::BioTree},
        CopyClassCase{
            "SpeciesTreeCopyConstructed",
            [] { return std::unique_ptr<Tree>(new SpeciesTree(*sourceTree<SpeciesTree>())); },
            classid::SpeciesTree, classid::BioTree, classid::BioTree},
        CopyClassCase{"SpeciesTreeAssigned",
                      [] {
                        // Assigning into an existing SpeciesTree root gives x and c class
                        // SpeciesTree, while b one level lower is BioTree. Cloning and copy
                        // construction make x and c BioTree instead.
                        auto t = std::make_unique<SpeciesTree>();
                        *t = *sourceTree<SpeciesTree>();
                        return std::unique_ptr<Tree>(std::move(t));
                      },
                      classid::SpeciesTree, classid::SpeciesTree, classid::BioTree},
        CopyClassCase{"GeneTreeClone",
                      [] { return std::unique_ptr<Tree>(sourceTree<GeneTree>()->clone()); },
                      classid::GeneTree, classid::GeneTree, classid::GeneTree},
        CopyClassCase{"BioTreeClone",
                      [] { return std::unique_ptr<Tree>(sourceTree<BioTree>()->clone()); },
                      classid::BioTree, classid::BioTree, classid::BioTree}),
    [](const ::testing::TestParamInfo<CopyClassCase>& info) { return info.param.description; });

// Leaves created with addChild(name) take the parent's class. The SpeciesTree leaf starts with
// length 1.0.
TEST(ClassOfCopies, NewLeavesTakeTheClassOfTheReceivingNode) {
  BioTree bio;
  GeneTree gene;
  SpeciesTree species;
  bio.addChild(String("a"));
  gene.addChild(String("a"));
  species.addChild(String("a"));
  EXPECT_EQ(bio.child(0).isA(), classid::BioTree);
  EXPECT_EQ(gene.child(0).isA(), classid::GeneTree);
  EXPECT_EQ(species.child(0).isA(), classid::SpeciesTree);
  EXPECT_DOUBLE_EQ(static_cast<const BioTree&>(species.child(0)).length, 1.0);
}

// Each kind answers only its own predicate, and nameOf returns the bare class name.
TEST(BioTreeKinds, AnswerWhatTheyAre) {
  BioTree bio;
  GeneTree gene;
  SpeciesTree species;
  EXPECT_FALSE(bio.isGeneTree());
  EXPECT_FALSE(bio.isSpeciesTree());
  EXPECT_TRUE(gene.isGeneTree());
  EXPECT_FALSE(gene.isSpeciesTree());
  EXPECT_FALSE(species.isGeneTree());
  EXPECT_TRUE(species.isSpeciesTree());
  EXPECT_STREQ(bio.nameOf(), "BioTree");
  EXPECT_STREQ(gene.nameOf(), "GeneTree");
  EXPECT_STREQ(species.nameOf(), "SpeciesTree");
}

}  // namespace
