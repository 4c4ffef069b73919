/*
 * Tests Tree itself: the growing array of children, copying and adopting subtrees, assignment and
 * cloning, structure queries, equality and printing. Trees are read from text; after each change
 * treeText checks the shape and treeIsConsistent checks the parent and level links. Copies take
 * the receiving node's class, with one std::cerr warning when a subclass tree goes under a plain
 * Tree, while adoptChild keeps the given object and its class.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/StreamCapture.h"
#include "support/TreeChecks.h"
#include "support/TreeText.h"
#include "trees/BioTree.h"
#include "trees/GeneTree.h"
#include "trees/Tree.h"

namespace {

// Compared whole against the captured std::cerr text, so any change in wording or in the trailing
// newline fails the test.
const char* const kTypeWarningBioUnderTree =
    "Предупреждение: тип поддерева (BioTree) отличен от типа дерева (Tree).\n";

// ---- children array -------------------------------------------------------

struct GrowthCase {
  unsigned delta;
  std::vector<unsigned> capacityAfterEachAdd;     // counts 1, 2, 3, ...
  std::vector<unsigned> capacityAfterEachRemove;  // counts n-1, n-2, ..., 0
};

class ChildrenArrayGrowth : public ::testing::TestWithParam<GrowthCase> {};

// Every expected capacity is the child count rounded up to a multiple of delta, while adding and
// while removing: with delta 3, four children need 6 slots, three need 3, and none need 0.
TEST_P(ChildrenArrayGrowth, GrowsByDeltaAndShrinksToExactCount) {
  const GrowthCase& c = GetParam();
  Tree node("n", c.delta);
  EXPECT_EQ(node.capacity(), 0u);
  for (std::size_t k = 0; k < c.capacityAfterEachAdd.size(); ++k) {
    node.addChild(String(std::to_string(k).c_str()));
    EXPECT_EQ(node.capacity(), c.capacityAfterEachAdd[k]) << "after adding child " << k;
    ASSERT_TRUE(treeIsConsistent(node));
  }
  for (std::size_t k = 0; k < c.capacityAfterEachRemove.size(); ++k) {
    node.removeChild(static_cast<int>(node.childCount()) - 1);
    EXPECT_EQ(node.capacity(), c.capacityAfterEachRemove[k]) << "at count " << node.childCount();
    ASSERT_TRUE(treeIsConsistent(node));
  }
  EXPECT_TRUE(node.isLeaf());
}

INSTANTIATE_TEST_SUITE_P(Deltas, ChildrenArrayGrowth,
                         ::testing::Values(GrowthCase{2, {2, 2, 4, 4, 6}, {4, 4, 2, 2, 0}},
                                           GrowthCase{3, {3, 3, 3, 6, 6}, {6, 3, 3, 3, 0}},
                                           GrowthCase{1, {1, 2, 3}, {2, 1, 0}},
                                           // A zero step could never grow; it is taken as 1.
                                           GrowthCase{0, {1, 2}, {1, 0}}));

TEST(TreeBase, WideNodeKeepsItsChildrenThroughGrowingAndShrinking) {
  // The slots behind the reported capacity double and halve; the children
  // must survive every move in their order.
  Tree node("n", 3);
  // 100000 is not a multiple of 3, so the capacity rounds up to 33334 * 3 = 100002.
  const unsigned wide = 100000;
  for (unsigned i = 0; i < wide; ++i) node.addChild(String(std::to_string(i).c_str()));
  EXPECT_EQ(node.capacity(), 100002u);
  ASSERT_TRUE(treeIsConsistent(node));
  EXPECT_EQ(node.child(wide - 1).name, std::to_string(wide - 1).c_str());
  // Removing from the middle shifts, from the back shrinks.
  EXPECT_EQ(node.removeChild(50000), static_cast<int>(wide - 1));
  EXPECT_EQ(node.child(50000).name, "50001");
  while (node.childCount() > 5) node.removeChild(static_cast<int>(node.childCount()) - 1);
  EXPECT_EQ(node.capacity(), 6u);
  EXPECT_EQ(treeText(node), "(0,1,2,3,4)n");
  node.addChild(String("x"));
  EXPECT_EQ(treeText(node), "(0,1,2,3,4,x)n");
  EXPECT_TRUE(treeIsConsistent(node));
}

// A default-built node reports capacity 2 once atAdd has made its first slot, at index 0; atRemove
// drops the last slot and does nothing on an empty node.
TEST(TreeBase, AtAddAndAtRemoveFollowTheSameSteps) {
  Tree node;
  EXPECT_EQ(node.atAdd(), 0u);
  EXPECT_EQ(node.capacity(), 2u);
  node.atRemove();
  EXPECT_EQ(node.childCount(), 0u);
  EXPECT_EQ(node.capacity(), 0u);
  node.atRemove();  // nothing left to drop
  EXPECT_EQ(node.childCount(), 0u);
}

TEST(TreeBase, AtRemoveDestroysAChildStillInTheSlot) {
  Tree node;
  readTree(node, "(a,(b,c))");
  node.atRemove();  // would leak (b,c) if the slot were merely dropped
  EXPECT_EQ(treeText(node), "(a)");
  EXPECT_TRUE(treeIsConsistent(node));
}

// Indexes below 0, or at or past the count, return -1 and change nothing; a valid removal shifts
// later children down and returns the new count.
TEST(TreeBase, RemoveChildClosesTheGapAndRejectsBadIndexes) {
  Tree node;
  readTree(node, "(a,b,c)");
  EXPECT_EQ(node.removeChild(5), -1);
  EXPECT_EQ(node.removeChild(-1), -1);
  EXPECT_EQ(node.removeChild(3), -1);
  EXPECT_EQ(treeText(node), "(a,b,c)");
  EXPECT_EQ(node.removeChild(1), 2);
  EXPECT_EQ(treeText(node), "(a,c)");
  EXPECT_TRUE(treeIsConsistent(node));
  EXPECT_EQ(node.removeChild(0), 1);
  EXPECT_EQ(treeText(node), "(c)");
}

// removeChildPtr detaches child 1 and returns the new count, 2; the caller then owns the root,
// here through unique_ptr. Its levels restart at 0, so b under y is at level 2, and index 2 is
// past the two remaining children.
TEST(TreeBase, RemoveChildPtrHandsOverADetachedRoot) {
  Tree node;
  readTree(node, "(a,((b,c)y,d)x,e)");
  Tree* x = &node.child(1);
  EXPECT_EQ(node.removeChildPtr(1), 2);
  std::unique_ptr<Tree> owned(x);
  EXPECT_EQ(treeText(node), "(a,e)");
  EXPECT_EQ(owned->parent(), nullptr);
  EXPECT_TRUE(treeIsConsistent(*owned));  // levels renumbered from 0
  EXPECT_EQ(owned->child(0).child(0).level(), 2);
  EXPECT_TRUE(treeIsConsistent(node));
  EXPECT_EQ(node.removeChildPtr(2), -1);
}

TEST(TreeBase, FlushDestroysAllChildrenAndFreesTheArray) {
  Tree node;
  readTree(node, "((a,b),(c,(d,e)),f)");
  node.flush();
  EXPECT_TRUE(node.isLeaf());
  EXPECT_EQ(node.capacity(), 0u);
  EXPECT_EQ(treeText(node), "");
}

// Given a Tree, childNumber matches by identity, so an outside node named b is not found; given a
// String, it returns the first child with that name, 0 for the repeated a.
TEST(TreeBase, ChildNumberFindsTheVeryObjectOrTheFirstName) {
  Tree node;
  readTree(node, "(a,b,a)");
  Tree lookalike("b");
  EXPECT_EQ(node.childNumber(node.child(2)), 2);
  EXPECT_EQ(node.childNumber(lookalike), -1);
  EXPECT_EQ(node.childNumber(String("a")), 0);
  EXPECT_EQ(node.childNumber(String("b")), 1);
  EXPECT_EQ(node.childNumber(String("z")), -1);
}

// ---- copying --------------------------------------------------------------

TEST(TreeAddChild, CopiesTheSubtreeAndRenumbersItsLevels) {
  // addChild appends a deep copy and returns its index, 1 after q; levels follow the new place, so
  // a is at 4 via r, s, x. Changing or shrinking source later leaves the copy intact.
  Tree source;
  readTree(source, "((a,b)x,c)s");
  Tree target;
  readTree(target, "(p,(q)r)");
  Tree& r = target.child(1);
  int index = r.addChild(source);
  EXPECT_EQ(index, 1);
  EXPECT_TRUE(treeIsConsistent(target));
  EXPECT_EQ(r.child(1).level(), 2);
  EXPECT_EQ(r.child(1).child(0).child(0).level(), 4);
  source.child(0).name = "changed";
  source.removeChild(1);
  EXPECT_EQ(treeText(target), "(p,(q,((a,b)x,c)s)r)");
}

// A node refuses itself and any ancestor, returning -1 with the tree unchanged; a descendant, as
// the next test shows, may be copied.
TEST(TreeAddChild, RefusesTheNodeItselfAndItsAncestors) {
  Tree root;
  readTree(root, "((a,b)x,c)");
  Tree& x = root.child(0);
  EXPECT_EQ(x.addChild(x), -1);
  EXPECT_EQ(x.addChild(root), -1);
  EXPECT_EQ(x.child(0).addChild(root), -1);
  EXPECT_EQ(treeText(root), "((a,b)x,c)");
  EXPECT_TRUE(treeIsConsistent(root));
}

TEST(TreeAddChild, CopiesADescendantOfTheSameNode) {
  Tree root;
  readTree(root, "((a,b)x,c)");
  EXPECT_EQ(root.addChild(root.child(0)), 2);
  EXPECT_EQ(treeText(root), "((a,b)x,c,(a,b)x)");
  EXPECT_TRUE(treeIsConsistent(root));
}

// The capture is read while err is still in scope. One warning line covers the whole copied
// subtree, and every copied node, down to leaf a, becomes a plain Tree.
TEST(TreeAddChild, WarnsOnceWhenASubclassTreeGoesUnderAPlainTree) {
  BioTree bio("x");
  readTree(bio, "((a,b),c)x");
  Tree root("r");
  std::string warnings;
  {
    StreamCapture err(std::cerr);
    EXPECT_EQ(root.addChild(bio), 0);
    warnings = err.text();
  }
  EXPECT_EQ(warnings, kTypeWarningBioUnderTree);
  EXPECT_EQ(root.child(0).isA(), classid::Tree);
  EXPECT_EQ(root.child(0).child(0).child(0).isA(), classid::Tree);
  EXPECT_EQ(treeText(root), "(((a,b),c)x)r");
}

TEST(TreeAddChild, NoWarningForMatchingClassesOrAPlainTreeUnderASubclass) {
  Tree plain;
  readTree(plain, "(a,b)");
  BioTree bio;
  Tree root;
  StreamCapture err(std::cerr);
  root.addChild(plain);
  root.addChild(String("leaf"));
  bio.addChild(plain);
  bio.addChild(String("leaf"));
  EXPECT_EQ(err.text(), "");
}

// Assignment replaces name and children with a copy of source but keeps x's parent and its level
// 1, from which the copied nodes take their levels.
TEST(TreeAssignment, CopiesNameAndSubtreeButKeepsPlaceAndLevel) {
  Tree root;
  readTree(root, "((old,older)x,c)");
  Tree source;
  readTree(source, "((a,b),(d,e)f)s");
  Tree& x = root.child(0);
  x = source;
  EXPECT_EQ(treeText(root), "(((a,b),(d,e)f)s,c)");
  EXPECT_EQ(x.parent(), &root);
  EXPECT_EQ(x.level(), 1);
  EXPECT_TRUE(treeIsConsistent(root));
  source.name = "changed";
  EXPECT_EQ(x.name, "s");
}

TEST(TreeAssignment, SelfAssignmentChangesNothing) {
  Tree root;
  readTree(root, "((a,b)x,c)r");
  Tree& same = root;
  root = same;
  EXPECT_EQ(treeText(root), "((a,b)x,c)r");
}

// The plain "flush, then copy" order would destroy the source first.
TEST(TreeAssignment, AssigningOwnDescendantOrAncestorCopiesItFirst) {
  Tree root;
  readTree(root, "((a,(b,c)y)x,d)r");
  Tree& x = root.child(0);
  x = x.child(1);
  EXPECT_EQ(treeText(root), "((b,c)y,d)r");
  EXPECT_TRUE(treeIsConsistent(root));

  // Leaf a takes a copy of the whole tree as it stood before the assignment, so the root's text
  // appears again at a's place.
  Tree other;
  readTree(other, "((a,b)x,c)r");
  Tree& a = other.child(0).child(0);
  a = other;
  EXPECT_EQ(treeText(other), "((((a,b)x,c)r,b)x,c)r");
  EXPECT_TRUE(treeIsConsistent(other));
}

// clone returns a parentless root owned by the caller; the copy constructor on an inner node
// likewise yields a root whose levels start at 0.
TEST(TreeClone, IsAnIndependentRootOfTheSameClass) {
  Tree root;
  readTree(root, "((a,b)x,c)r");
  std::unique_ptr<Tree> copy(root.child(0).clone());
  EXPECT_EQ(copy->isA(), classid::Tree);
  EXPECT_EQ(copy->parent(), nullptr);
  EXPECT_EQ(treeText(*copy), "(a,b)x");
  EXPECT_TRUE(treeIsConsistent(*copy));
  Tree constructed(root.child(0));
  EXPECT_EQ(treeText(constructed), "(a,b)x");
  EXPECT_TRUE(treeIsConsistent(constructed));
}

// ---- structure queries ----------------------------------------------------

TEST(TreeQueries, ContainsAndRootFollowTheParentLinks) {
  // contains is true for the node itself and its descendants only, never for a node of another
  // tree; root() returns the topmost ancestor, or the node itself.
  Tree root;
  readTree(root, "((a,b)x,(c)y)");
  Tree& x = root.child(0);
  Tree& b = x.child(1);
  Tree& c = root.child(1).child(0);
  EXPECT_TRUE(root.contains(b));
  EXPECT_TRUE(x.contains(b));
  EXPECT_TRUE(b.contains(b));
  EXPECT_FALSE(x.contains(c));
  EXPECT_FALSE(b.contains(x));
  Tree elsewhere;
  readTree(elsewhere, "((p,q),r)");
  EXPECT_FALSE(root.contains(elsewhere.child(0).child(0)));
  EXPECT_EQ(&b.root(), &root);
  EXPECT_EQ(&root.root(), &root);
}

// subtrees counts every node, root included; power is the largest child count; height counts edges
// on the longest path down. Each size is 37 per node plus name characters plus 4 per child link:
// ((A,B),C) has 5 nodes, 3 characters and 4 links.
struct StatisticsCase {
  const char* text;
  int subtrees, leaves, power, height, size;
};

class TreeStatistics : public ::testing::TestWithParam<StatisticsCase> {};

TEST_P(TreeStatistics, CountOverTheWholeSubtree) {
  const StatisticsCase& c = GetParam();
  Tree root;
  readTree(root, c.text);
  EXPECT_EQ(root.numberOfSubtrees(), c.subtrees);
  EXPECT_EQ(root.numberOfLeaves(), c.leaves);
  EXPECT_EQ(root.maximumPower(), c.power);
  EXPECT_EQ(root.height(), c.height);
  EXPECT_EQ(root.sizeInMemory(), c.size);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TreeStatistics,
    ::testing::Values(StatisticsCase{"abc", 1, 1, 0, 0, 37 + 3},
                      StatisticsCase{"((A,B),C)", 5, 3, 2, 2, 5 * 37 + 3 + 4 * 4},
                      StatisticsCase{"(a,(b,c,d,e)x,((f)))", 10, 6, 4, 3, 10 * 37 + 7 + 4 * 9}));

// Counts start at ((b,c,d),e): 6 nodes, leaves b, c, d and e, height 2 and power 3, with a and the
// root left out.
TEST(TreeQueries, StatisticsOfASubtreeIgnoreTheRestOfTheTree) {
  Tree root;
  readTree(root, "(a,((b,c,d),e))");
  const Tree& inner = root.child(1);
  EXPECT_EQ(inner.numberOfSubtrees(), 6);
  EXPECT_EQ(inner.numberOfLeaves(), 4);
  EXPECT_EQ(inner.height(), 2);
  EXPECT_EQ(inner.maximumPower(), 3);
}

// ---- equality -------------------------------------------------------------

struct EqualityCase {
  const char* left;
  const char* right;
  bool equal;
};

class TreeEquality : public ::testing::TestWithParam<EqualityCase> {};

// Checked both ways. Children match as multisets in any order and inner names are ignored, but
// leaf names and one-child nodes count, so (A,(B)) differs from (A,B) and (A) from A.
TEST_P(TreeEquality, IgnoresChildOrderAndInnerNames) {
  const EqualityCase& c = GetParam();
  Tree left, right;
  readTree(left, c.left);
  readTree(right, c.right);
  EXPECT_EQ(left.isEqual(right), c.equal);
  EXPECT_EQ(right.isEqual(left), c.equal);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, TreeEquality,
    ::testing::Values(
        EqualityCase{"((A,B),C)", "(C,(B,A))", true}, EqualityCase{"(A,B)", "(A,C)", false},
        EqualityCase{"((A,B)x,C)r", "((A,B)y,C)s", true},
        EqualityCase{"((A,B),(C,D))", "((A,C),(B,D))", false},
        EqualityCase{"(A,A,B)", "(A,B,B)", false},
        EqualityCase{"((A,B),(A,B),C)", "(C,(B,A),(A,B))", true},
        EqualityCase{"((A,B),C)", "((A,B,C))", false}, EqualityCase{"(A,(B))", "(A,B)", false},
        EqualityCase{"A", "A", true}, EqualityCase{"A", "B", false},
        EqualityCase{"(A)", "A", false},
        EqualityCase{"(((A,B),(C,D)),((E,F),(G,H)))", "(((H,G),(F,E)),((D,C),(B,A)))", true},
        EqualityCase{"(((A,B),(C,D)),((E,F),(G,H)))", "(((H,G),(F,E)),((D,C),(B,B)))", false}));

// Through an Object reference isEqual also needs the same class, so a BioTree with the same leaves
// is unequal; through a Tree reference only structure counts, and a String never matches.
TEST(TreeEqualityAsObject, RequiresTheSameClassNumber) {
  Tree plain;
  readTree(plain, "(A,B)");
  BioTree bio;
  readTree(bio, "(B,A)");
  Tree other;
  readTree(other, "(B,A)");
  const Object& asObject = other;
  EXPECT_TRUE(plain.isEqual(asObject));
  EXPECT_FALSE(plain.isEqual(static_cast<const Object&>(bio)));
  EXPECT_TRUE(plain.isEqual(static_cast<const Tree&>(bio)));  // structure alone
  EXPECT_FALSE(plain.isEqual(static_cast<const Object&>(String("(A,B)"))));
}

// ---- printing and the empty tree -----------------------------------------

TEST(TreePrinting, BracketsChildrenAndWritesNamesAfterThem) {
  Tree root;
  readTree(root, "((A,B),C)");
  EXPECT_EQ(treeText(root), "((A,B),C)");
  Tree named;
  readTree(named, "((A,B)x,(C)y)r");
  EXPECT_EQ(treeText(named), "((A,B)x,(C)y)r");
  EXPECT_EQ(treeText(Tree("leaf")), "leaf");
}

// Failed gene and species lookups return nullTree itself, checked by address, so callers can test
// for it by identity.
TEST(NullTree, IsAnEmptyLeafReturnedByFailedSearches) {
  EXPECT_EQ(nullTree.name, "");
  EXPECT_TRUE(nullTree.isLeaf());
  EXPECT_EQ(nullTree.parent(), nullptr);
  GeneTree gene;
  readTree(gene, "([A]a,[B]b)");
  EXPECT_EQ(&gene.gene("zzz"), &nullTree);
  EXPECT_EQ(&gene.species("C"), &nullTree);
}

}  // namespace

namespace {

TEST(TreeAdoptChild, TakesOverADetachedSubtreeWithoutCopying) {
  Tree root;
  readTree(root, "(a,(b)x)");
  auto subtree = std::make_unique<GeneTree>();
  readTree(*subtree, "(c,(d,e)y)z");
  Tree* raw = subtree.get();
  Tree& x = root.child(1);
  // adoptChild takes the pointer, leaves it null, and links that same object as x's last child at
  // index 1, keeping its GeneTree class under a plain Tree.
  EXPECT_EQ(x.adoptChild(std::move(subtree)), 1);
  EXPECT_EQ(subtree, nullptr);
  EXPECT_EQ(&x.child(1), raw);
  EXPECT_EQ(raw->isA(), classid::GeneTree);  // no conversion to the parent's class
  EXPECT_EQ(treeText(root), "(a,(b,(c,(d,e)y)z)x)");
  EXPECT_TRUE(treeIsConsistent(root));
}

TEST(TreeAdoptChild, RefusesAndLeavesOwnershipWithTheCaller) {
  Tree root;
  readTree(root, "(a,(b)x)");
  std::unique_ptr<Tree> none;
  // Each refusal returns -1 and leaves the pointer with the caller.
  EXPECT_EQ(root.adoptChild(std::move(none)), -1);
  // A node that still has a parent belongs to its tree.
  std::unique_ptr<Tree> attached(&root.child(0));
  EXPECT_EQ(root.child(1).adoptChild(std::move(attached)), -1);
  EXPECT_EQ(attached.get(), &root.child(0));
  // root still owns child 0, so release() keeps the unique_ptr from deleting it at scope end.
  attached.release();
  // A root cannot go below one of its own nodes.
  auto top = std::make_unique<Tree>();
  readTree(*top, "((a,b)x,c)");
  Tree& inner = top->child(0);
  EXPECT_EQ(inner.adoptChild(std::move(top)), -1);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(treeText(*top), "((a,b)x,c)");
  EXPECT_TRUE(treeIsConsistent(*top));
  EXPECT_EQ(treeText(root), "(a,(b)x)");
}

}  // namespace
