/*
 * Checks SpeciesTree lookups by leaf name, which ignore inner names and still work on a clone
 * whose lower nodes are BioTree. It also checks which lengths survive when nodes are added under a
 * SpeciesTree, and that assignment between SpeciesTrees keeps them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "support/TreeChecks.h"
#include "support/TreeText.h"
#include "trees/SpeciesTree.h"

namespace {

TEST(SpeciesTreeLookups, FindLeavesByName) {
  SpeciesTree tree;
  readTree(tree, "((HUMAN,MOUSE)mammals,(FLY,HUMAN)x)");
  EXPECT_TRUE(tree.hasSpecies("MOUSE"));
  EXPECT_FALSE(tree.hasSpecies("YEAST"));
  EXPECT_FALSE(tree.hasSpecies("mammals"));  // inner names are not species
  // HUMAN occurs twice, and the first leaf in pre-order is returned.
  EXPECT_EQ(&tree.species("HUMAN"), &tree.child(0).child(0));
  EXPECT_EQ(&tree.species("YEAST"), &nullTree);
}

TEST(SpeciesTreeLookups, WorkOnACloneWhoseNodesAreBioTrees) {
  SpeciesTree tree;
  readTree(tree, "((HUMAN,MOUSE:0.5)mammals,FLY)");
  std::unique_ptr<SpeciesTree> copy(tree.clone());
  ASSERT_TRUE(treeIsConsistent(*copy));
  EXPECT_EQ(copy->isA(), classid::SpeciesTree);
  EXPECT_EQ(copy->child(0).child(1).isA(), classid::BioTree);
  EXPECT_TRUE(copy->hasSpecies("MOUSE"));
  EXPECT_EQ(&copy->species("MOUSE"), &copy->child(0).child(1));
  EXPECT_EQ(treeText(*copy), "((HUMAN,MOUSE:0.5)mammals,FLY)");
}

// The BioTree keeps 0.25. The plain Tree has no length, so it prints bare. Either copy becomes a
// SpeciesTree child.
TEST(SpeciesTreeCopies, KeepLengthsOfAnyTreeButAPlainOne) {
  SpeciesTree root;
  BioTree bio("b", 0.25);
  Tree plain("p");
  root.addChild(bio);
  root.addChild(plain);
  EXPECT_EQ(treeText(root), "(b:0.25,p)");
  EXPECT_EQ(root.child(0).isA(), classid::SpeciesTree);
}

TEST(SpeciesTreeAssignment, FromASpeciesTreeKeepsTheLengths) {
  SpeciesTree source("s", 2.0);
  readTree(source, "((a:0.5,b),c)s");
  SpeciesTree target;
  target = source;
  EXPECT_DOUBLE_EQ(target.length, 2.0);
  EXPECT_EQ(treeText(target), "((a:0.5,b),c)s");
  EXPECT_TRUE(treeIsConsistent(target));
}

}  // namespace
