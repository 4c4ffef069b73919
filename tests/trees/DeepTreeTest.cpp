// Trees as deep as users have them: a 5,000-leaf caterpillar and a 10,000
// level chain. Every whole-tree operation must get through them without
// running out of stack (frames are large under AddressSanitizer).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/TreeChecks.h"
#include "trees/GeneTree.h"
#include "trees/SpeciesTree.h"
#include "trees/TreeManipulator.h"

namespace {

// With 5000 leaves the caterpillar has 2*5000-1 = 9999 nodes and height 4999.
constexpr int kLeaves = 5000;
constexpr int kChainDepth = 10000;

std::string leafName(int i) {
  return "g" + std::to_string(i);
}

// (g0,(g1,(g2,...(gN-2,gN-1)...))): every inner node has a leaf and the rest.
template <class T>
std::unique_ptr<T> caterpillar(int leaves, const char* species = nullptr) {
  auto root = std::make_unique<T>();
  Tree* node = root.get();
  auto label = [&](Tree& n) {
    if (GeneTree* gene = dynamic_cast<GeneTree*>(&n); gene != nullptr && species != nullptr) {
      gene->speciesLabel = species;
    }
  };
  // Each round adds leaf gi and a new unnamed inner node, then steps into that node. After
  // leaves-1 rounds the last inner node is renamed and becomes the final leaf. For leaves=3 this
  // gives root(g0,(g1,g2)). Only leaves get the species, and only on GeneTree nodes when one is
  // passed.
  for (int i = 0; i < leaves - 1; ++i) {
    label(node->child(static_cast<unsigned>(node->addChild(String(leafName(i).c_str())))));
    node = &node->child(static_cast<unsigned>(node->addChild(String())));
  }
  node->name = String(leafName(leaves - 1).c_str());
  label(*node);
  return root;
}

// For 3 leaves the loop writes "(g0,(g1," and then "g2" and "))", giving "(g0,(g1,g2))".
std::string caterpillarText(int leaves) {
  std::string text;
  for (int i = 0; i < leaves - 1; ++i) text += "(" + leafName(i) + ",";
  text += leafName(leaves - 1);
  text += std::string(static_cast<std::size_t>(leaves - 1), ')');
  return text;
}

// The same caterpillar with every pair of children swapped.
std::unique_ptr<Tree> mirroredCaterpillar(int leaves) {
  auto root = std::make_unique<Tree>();
  Tree* node = root.get();
  for (int i = 0; i < leaves - 1; ++i) {
    // The inner node is added before the leaf, so it is child 0 and each pair appears in the
    // reverse order from caterpillar.
    Tree* inner = &node->child(static_cast<unsigned>(node->addChild(String())));
    node->addChild(String(leafName(i).c_str()));
    node = inner;
  }
  node->name = String(leafName(leaves - 1).c_str());
  return root;
}

// Uses a cursor rather than recursion and always takes the last child. In a caterpillar that child
// is the inner one, so the walk ends at the last leaf.
Tree& deepestNode(Tree& root) {
  TreeManipulator cursor(root);
  while (!cursor.node().isLeaf())
    cursor.goToChild(static_cast<int>(cursor.node().childCount()) - 1);
  return cursor.node();
}

TEST(DeepCaterpillar, CopiesPrintsComparesAndCounts) {
  auto tree = caterpillar<Tree>(kLeaves);
  ASSERT_TRUE(treeIsConsistent(*tree));
  const std::string expected = caterpillarText(kLeaves);
  EXPECT_EQ(treeText(*tree), expected);

  std::unique_ptr<Tree> cloned(tree->clone());
  Tree constructed(*tree);
  Tree assigned;
  assigned = *tree;
  Tree holder("h");
  // holder receives a copy one level down, so the deepest leaf sits at level 5000 instead of 4999.
  holder.addChild(*tree);
  for (const Tree* copy : {cloned.get(), &constructed, &assigned}) {
    EXPECT_TRUE(treeIsConsistent(*copy));
    EXPECT_EQ(treeText(*copy), expected);
    EXPECT_TRUE(copy->isEqual(*tree));
  }
  EXPECT_TRUE(treeIsConsistent(holder));
  EXPECT_EQ(treeText(holder), "(" + expected + ")h");

  // isEqual accepts the mirrored tree, so child order is not part of equality here.
  EXPECT_TRUE(mirroredCaterpillar(kLeaves)->isEqual(*tree));
  // Only the clone is renamed. The original still has the old name, which makes the trees unequal.
  deepestNode(*cloned).name = "other";
  EXPECT_FALSE(cloned->isEqual(*tree));

  // Every inner node has exactly two children, so the maximum branching is 2.
  EXPECT_EQ(tree->numberOfSubtrees(), 2 * kLeaves - 1);
  EXPECT_EQ(tree->numberOfLeaves(), kLeaves);
  EXPECT_EQ(tree->height(), kLeaves - 1);
  EXPECT_EQ(tree->maximumPower(), 2);
  EXPECT_EQ(deepestNode(holder).level(), kLeaves);
}

// The clone is a SpeciesTree only at the root and BioTree at depth, yet hasSpecies still finds the
// deepest leaf. A copy made under a GeneTree is GeneTree all the way down.
TEST(DeepCaterpillar, SpeciesTreeCopiesKeepTheirClassesAtEveryDepth) {
  auto tree = caterpillar<SpeciesTree>(kLeaves);
  std::unique_ptr<SpeciesTree> copy(tree->clone());
  ASSERT_TRUE(treeIsConsistent(*copy));
  EXPECT_EQ(copy->isA(), classid::SpeciesTree);
  EXPECT_EQ(deepestNode(*copy).isA(), classid::BioTree);
  EXPECT_TRUE(copy->hasSpecies(leafName(kLeaves - 1).c_str()));
  GeneTree gene;
  gene.addChild(*tree);
  EXPECT_EQ(deepestNode(gene).isA(), classid::GeneTree);
  EXPECT_TRUE(gene.child(0).isEqual(*tree));
}

TEST(DeepCaterpillar, CursorWalksAndMovesAcrossTheWholeDepth) {
  auto tree = caterpillar<Tree>(kLeaves);
  TreeManipulator walker(*tree);
  walker.goToFirstLeaf();
  int visited = 0;
  bool inOrder = true;
  do {
    inOrder = inOrder && walker.node().name == leafName(visited).c_str();
    ++visited;
  } while (walker.goToNextLeaf() == 0);
  EXPECT_EQ(visited, kLeaves);
  EXPECT_TRUE(inOrder);

  Tree& deepest = deepestNode(*tree);
  TreeManipulator meet(deepest);
  // Meeting the deepest leaf with g0 is expected to give kLeaves and to leave the cursor on the
  // root, their common ancestor.
  EXPECT_EQ(meet.goToCA(TreeManipulator(tree->child(0))), kLeaves);
  EXPECT_EQ(&meet.node(), tree.get());

  // Hang the whole deep part one level lower, then back.
  Tree other;
  other.addChild(String("x"));
  TreeManipulator target(other.child(0));
  // This moves child 1 of the root, the whole inner chain, under x, which pushes the deepest leaf
  // one level lower. The second move puts the chain back.
  ASSERT_EQ(target.takeChildFrom(TreeManipulator(*tree, 1)), 0);
  EXPECT_TRUE(treeIsConsistent(other));
  EXPECT_EQ(deepest.level(), kLeaves);
  TreeManipulator back(*tree);
  ASSERT_EQ(back.takeChildFrom(target), 0);
  EXPECT_TRUE(treeIsConsistent(*tree));
  EXPECT_EQ(deepest.level(), kLeaves - 1);

  // Swap the deepest leaf with the top leaf.
  Tree& first = tree->child(0);
  // top points at g0, child 0 of the root, and bottom at the deepest leaf, child 1 of its parent.
  // Swapping them sends g0 to level 4999 and brings the deepest leaf up to level 1.
  TreeManipulator top(*tree, 0);
  TreeManipulator bottom(*deepest.parent(), 1);
  ASSERT_EQ(top.interchangeChildren(bottom), 0);
  EXPECT_TRUE(treeIsConsistent(*tree));
  EXPECT_EQ(first.level(), kLeaves - 1);
  EXPECT_EQ(deepest.level(), 1);
}

TEST(DeepCaterpillar, NamingGivesEveryInnerNodeItsPath) {
  auto tree = caterpillar<Tree>(kLeaves);
  // Each unnamed inner node is named by its path, one R per step down. The deepest inner node is
  // at level 4998 and gets 4998 Rs. The root and the leaves keep their names.
  TreeManipulator(*tree).nameUntitledSubtrees("", "");
  Tree& deepestInner = *deepestNode(*tree).parent();
  EXPECT_EQ(tree->name, "");
  EXPECT_EQ(tree->child(1).name, "R");
  EXPECT_EQ(std::string(deepestInner.name.c_str()), std::string(kLeaves - 2, 'R'));
  EXPECT_EQ(tree->child(0).name, "g0");
}

// Every g is cut, so each inner node is left with one child and collapses. x was the last of the
// 4999 inner nodes: its own 1 plus 4998 collapsed lengths of 1 gives 4999. The root keeps x as its
// single child.
TEST(DeepGeneTree, CutGeneCollapsesEveryLevel) {
  // (g,(g,(g,...(g,x)))): each cut leaves a single child that moves up.
  auto tree = std::make_unique<GeneTree>();
  Tree* node = tree.get();
  for (int i = 0; i < kLeaves - 1; ++i) {
    node->addChild(String("g"));
    node = &node->child(static_cast<unsigned>(node->addChild(String())));
  }
  node->name = "x";
  tree->cutGene("g");
  EXPECT_TRUE(treeIsConsistent(*tree));
  // x's length gathered the lengths of all collapsed inner nodes.
  EXPECT_EQ(treeText(*tree), "(x:" + std::to_string(kLeaves - 1) + ")");
}

// Every leaf is labelled A, so merging collapses the whole caterpillar into one leaf whose name
// joins every leaf name with "+".
TEST(DeepGeneTree, MergeOfOneSpeciesReachesTheRoot) {
  auto tree = caterpillar<GeneTree>(kLeaves, "A");
  std::unique_ptr<GeneTree> copy(tree->clone());
  copy->mergeOneSpeciesSubrees();
  EXPECT_TRUE(copy->isLeaf());
  EXPECT_EQ(copy->speciesLabel, "A");
  std::string names = leafName(0);
  for (int i = 1; i < kLeaves; ++i) names += "+" + leafName(i);
  EXPECT_EQ(std::string(copy->name.c_str()), names);

  // Cutting one leaf of the unmerged tree leaves 4999 leaves and genes and a single species.
  tree->cutGene(leafName(kLeaves - 2).c_str());
  EXPECT_TRUE(treeIsConsistent(*tree));
  EXPECT_EQ(tree->numberOfLeaves(), kLeaves - 1);
  EXPECT_EQ(tree->geneList().count(), kLeaves - 1);
  EXPECT_EQ(tree->speciesList().count(), 1);
}

TEST(DeepChain, TenThousandNestedLevels) {
  Tree chain;
  Tree* node = &chain;
  for (int i = 0; i < kChainDepth; ++i)
    node = &node->child(static_cast<unsigned>(node->addChild(String())));
  node->name = "x";
  ASSERT_TRUE(treeIsConsistent(chain));
  const std::string expected = std::string(kChainDepth, '(') + "x" + std::string(kChainDepth, ')');
  EXPECT_EQ(treeText(chain), expected);
  std::unique_ptr<Tree> copy(chain.clone());
  EXPECT_TRUE(copy->isEqual(chain));
  EXPECT_EQ(copy->height(), kChainDepth);

  // Detaching renumbers the whole chain from 0; dropping it frees it all.
  Tree& top = chain.child(0);
  // removeChildPtr returns 0 and detaches the chain without freeing it, which is why the
  // unique_ptr can take ownership. After detaching, top counts as level 0, so the deepest node is
  // at 9999.
  ASSERT_EQ(chain.removeChildPtr(0), 0);
  std::unique_ptr<Tree> detached(&top);
  EXPECT_TRUE(treeIsConsistent(*detached));
  EXPECT_EQ(deepestNode(*detached).level(), kChainDepth - 1);
  detached.reset();
  // flush removes all 10000 levels of the copy and leaves its root a leaf.
  copy->flush();
  EXPECT_TRUE(copy->isLeaf());
}

}  // namespace
