/*
 * Exercises TreeManipulator, a cursor that stands on one node of a Tree and keeps a selected child
 * index, -1 on a leaf. Each test reads a tree from text, moves cursors with the goTo methods and
 * checks where they stop, what they return and which child ends selected. Later tests pair two
 * cursors: takeChildFrom and interchangeChildren move subtrees between their selected children.
 * After each move, treeText checks the shape and treeIsConsistent checks the parent and level
 * links.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TreeChecks.h"
#include "support/TreeText.h"
#include "trees/BioTree.h"
#include "trees/GeneTree.h"
#include "trees/TreeManipulator.h"

namespace {

// Leaf names met by goToFirstLeaf and repeated goToNextLeaf from the root.
std::vector<std::string> leafWalk(Tree& root) {
  std::vector<std::string> names;
  TreeManipulator cursor(root);
  cursor.goToFirstLeaf();
  // A do-while records the first leaf before goToNextLeaf is called, so a single-node tree yields
  // its own name; the loop ends on the first nonzero return.
  do {
    names.emplace_back(cursor.node().name.c_str());
  } while (cursor.goToNextLeaf() == 0);
  EXPECT_EQ(&cursor.node(), &root) << "a finished walk stands on the root";
  return names;
}

// On an inner node the cursor selects child 0, on a leaf -1; goToChild applies the same rule at
// the node it moves to.
TEST(CursorPosition, StartsOnTheFirstChildOrNoneOnALeaf) {
  Tree root;
  readTree(root, "((a,b)x,c)");
  EXPECT_EQ(TreeManipulator(root).selectedChild(), 0);
  EXPECT_EQ(TreeManipulator(root.child(1)).selectedChild(), -1);
  TreeManipulator cursor(root);
  cursor.goToChild(0);
  EXPECT_EQ(cursor.node().name, "x");
  EXPECT_EQ(cursor.selectedChild(), 0);
  cursor.goToChild(1);
  EXPECT_EQ(cursor.node().name, "b");
  EXPECT_EQ(cursor.selectedChild(), -1);
}

TEST(CursorOnASingleNode, HasNowhereToGo) {
  Tree single("only");
  TreeManipulator cursor(single);
  EXPECT_EQ(cursor.goToFirstLeaf(), 0);
  EXPECT_EQ(cursor.goToNextLeaf(), -1);
  EXPECT_EQ(cursor.goUpNLevels(1), -1);
  EXPECT_EQ(&cursor.node(), &single);
}

TEST(CursorLeafWalk, VisitsEveryLeafLeftToRight) {
  Tree balanced;
  readTree(balanced, "((A,B),(C,D))");
  EXPECT_EQ(leafWalk(balanced), (std::vector<std::string>{"A", "B", "C", "D"}));
  Tree ragged;
  // The ragged text mixes one-child chains like ((G)) with wider nodes; from E the walk climbs all
  // the way to the root before descending to F.
  readTree(ragged, "(((A),B,(C,(D,E))),F,((G)))");
  EXPECT_EQ(leafWalk(ragged), (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G"}));
}

// goToFirstLeaf returns the edges descended: root, ((A,B),C), (A,B), A gives 3; on a leaf there is
// nothing below, so it returns 0.
TEST(CursorLeafWalk, FirstLeafCountsTheLevelsDescended) {
  Tree root;
  readTree(root, "(((A,B),C),D)");
  TreeManipulator cursor(root);
  EXPECT_EQ(cursor.goToFirstLeaf(), 3);
  EXPECT_EQ(cursor.node().name, "A");
  EXPECT_EQ(cursor.selectedChild(), -1);
  EXPECT_EQ(cursor.goToFirstLeaf(), 0);
}

TEST(CursorLeafWalk, FromAnInnerNodeEntersTheSelectedChild) {
  Tree root;
  readTree(root, "((A,B),(C,D))");
  // The second argument selects child 1, and goToNextLeaf from an inner node descends into that
  // child, reaching C rather than A.
  TreeManipulator cursor(root, 1);
  EXPECT_EQ(cursor.goToNextLeaf(), 0);
  EXPECT_EQ(cursor.node().name, "C");
}

TEST(CursorClimbing, GoUpNLevelsClimbsAtLeastOneLevel) {
  Tree root;
  readTree(root, "(((A,B)y,C)x,D)");
  Tree& b = root.child(0).child(0).child(1);
  TreeManipulator cursor(b);
  // A request for 0 levels still climbs one, and each climb selects the child it came from: b is
  // index 1 of y, and x is index 0 of the root.
  EXPECT_EQ(cursor.goUpNLevels(0), 0);
  EXPECT_EQ(cursor.node().name, "y");
  EXPECT_EQ(cursor.selectedChild(), 1);
  EXPECT_EQ(cursor.goUpNLevels(2), 0);
  EXPECT_EQ(&cursor.node(), &root);
  EXPECT_EQ(cursor.selectedChild(), 0);
}

TEST(CursorClimbing, StopsAtTheRootWhenAskedForTooMuch) {
  Tree root;
  readTree(root, "((A,B)x,(C,D)y)");
  TreeManipulator cursor(root.child(1).child(0));
  // Only two levels exist above C, so the climb reaches the root and then reports -1 instead of
  // staying put.
  EXPECT_EQ(cursor.goUpNLevels(5), -1);
  EXPECT_EQ(&cursor.node(), &root);
  EXPECT_EQ(cursor.selectedChild(), 1);  // set by the last climb that succeeded
  cursor.goToChild(1);
  cursor.goToChild(1);
  // goToRoot also selects the root's child it climbed through, here y at index 1.
  cursor.goToRoot();
  EXPECT_EQ(&cursor.node(), &root);
  EXPECT_EQ(cursor.selectedChild(), 1);
}

// ---- common ancestor ------------------------------------------------------

struct CommonAncestorCase {
  const char* from;
  const char* to;
  int distance;
  const char* ancestor;  // name of the meeting node
  int selected;          // its selected child afterwards
};

class CursorCommonAncestor : public ::testing::TestWithParam<CommonAncestorCase> {};

// In (((A,B)x,C)y,(D,(E)z)w)r, A to D climbs 3 edges to r plus 2 from D, giving 5. The meeting
// node selects the child on from's side, w at 1 for E,C; when from is already the ancestor, as in
// r,E, it ends on 0 though E lies below child 1.
TEST_P(CursorCommonAncestor, ReturnsThePathLength) {
  const CommonAncestorCase& c = GetParam();
  Tree root;
  readTree(root, "(((A,B)x,C)y,(D,(E)z)w)r");
  TreeManipulator a(root);
  ASSERT_EQ(a.goToSubtree(c.from), 0);
  TreeManipulator b(root);
  ASSERT_EQ(b.goToSubtree(c.to), 0);
  Tree* bBefore = &b.node();
  EXPECT_EQ(a.goToCA(b), c.distance);
  EXPECT_EQ(a.node().name, c.ancestor);
  EXPECT_EQ(a.selectedChild(), c.selected);
  EXPECT_EQ(&b.node(), bBefore) << "the argument is a copy";
}

INSTANTIATE_TEST_SUITE_P(Pairs, CursorCommonAncestor,
                         ::testing::Values(CommonAncestorCase{"A", "D", 5, "r", 0},
                                           CommonAncestorCase{"A", "B", 2, "x", 0},
                                           CommonAncestorCase{"A", "A", 0, "A", -1},
                                           CommonAncestorCase{"E", "C", 5, "r", 1},
                                           CommonAncestorCase{"A", "y", 2, "y", 0},
                                           CommonAncestorCase{"y", "B", 2, "y", 0},
                                           CommonAncestorCase{"r", "E", 3, "r", 0}));

TEST(CursorCommonAncestorBalanced, MeetsAtTheRootFromOppositeLeaves) {
  Tree root;
  readTree(root, "((A,B),(C,D))");
  TreeManipulator a(root.child(0).child(0));
  TreeManipulator d(root.child(1).child(1));
  // Each leaf lies two edges below the root, giving 4; selection 0 is the side a started on.
  EXPECT_EQ(a.goToCA(d), 4);
  EXPECT_EQ(&a.node(), &root);
  EXPECT_EQ(a.selectedChild(), 0);
}

TEST(CursorCommonAncestorBalanced, NodesOfTwoTreesHaveNone) {
  Tree one, two;
  readTree(one, "((A,B),C)");
  readTree(two, "((A,B),C)");
  TreeManipulator a(one.child(0).child(0));
  EXPECT_EQ(a.goToCA(TreeManipulator(two.child(0).child(1))), -1);
  TreeManipulator c(one.child(1));
  EXPECT_EQ(c.goToCA(TreeManipulator(two)), -1);
}

TEST(CursorSearch, GoToSubtreeFindsTheFirstNodeInPreOrder) {
  Tree root;
  readTree(root, "((A,B)x,(x,C)y)r");
  TreeManipulator cursor(root);
  // goToSubtree searches only the cursor's own subtree, in pre-order, so the inner x wins over the
  // leaf x under y; a miss leaves the cursor where it was.
  EXPECT_EQ(cursor.goToSubtree("r"), 0);
  EXPECT_EQ(&cursor.node(), &root);
  EXPECT_EQ(cursor.goToSubtree("x"), 0);
  EXPECT_EQ(&cursor.node(), &root.child(0));
  EXPECT_EQ(cursor.selectedChild(), 0);
  EXPECT_EQ(cursor.goToSubtree("C"), -1);  // not below x
  EXPECT_EQ(&cursor.node(), &root.child(0));
  cursor.goToRoot();
  EXPECT_EQ(cursor.goToSubtree("C"), 0);
  EXPECT_EQ(cursor.selectedChild(), -1);
}

// ---- moving subtrees ------------------------------------------------------

TEST(CursorTakeChild, MovesTheSameNodesAndRenumbersTheirLevels) {
  Tree root;
  readTree(root, "((A,(B,(C,D)u)v)x,E)r");
  Tree& u = root.child(0).child(1).child(1);
  TreeManipulator from(root.child(0).child(1), 1);  // on v, u selected
  TreeManipulator to(root);
  // v's child u moves as the same object to the end of the root's children and is selected there;
  // its children drop from level 4 to level 2.
  EXPECT_EQ(to.takeChildFrom(from), 0);
  EXPECT_EQ(treeText(root), "((A,(B)v)x,E,(C,D)u)r");
  EXPECT_TRUE(treeIsConsistent(root));
  EXPECT_EQ(&root.child(2), &u);
  EXPECT_EQ(u.child(0).level(), 2);
  EXPECT_EQ(to.selectedChild(), 2);
  EXPECT_EQ(&from.node(), &root.child(0).child(1));
  EXPECT_EQ(from.selectedChild(), 1) << "the other cursor is not changed";

  // from still selects 1 though v now has only B; deep takes u back through to's selection 2,
  // putting D again at level 4 via r, x, v, u.
  TreeManipulator deep(root.child(0).child(1));  // on v, its only child B selected
  EXPECT_EQ(deep.takeChildFrom(to), 0);
  EXPECT_EQ(treeText(root), "((A,(B,(C,D)u)v)x,E)r");
  EXPECT_TRUE(treeIsConsistent(root));
  EXPECT_EQ(u.child(1).level(), 4);
}

TEST(CursorTakeChild, WithinOneNodeMovesTheChildToTheEnd) {
  Tree root;
  readTree(root, "(a,b,c)");
  TreeManipulator cursor(root, 0);
  // One cursor is both ends: child 0 is detached and appended to its own node, and the selection
  // follows a to index 2.
  EXPECT_EQ(cursor.takeChildFrom(cursor), 0);
  EXPECT_EQ(treeText(root), "(b,c,a)");
  EXPECT_EQ(cursor.selectedChild(), 2);
  EXPECT_EQ(root.child(static_cast<unsigned>(cursor.selectedChild())).name, "a");
  EXPECT_TRUE(treeIsConsistent(root));
}

TEST(CursorTakeChild, BetweenTwoTrees) {
  Tree one, two;
  readTree(one, "((a,b)x,c)");
  readTree(two, "(d,e)");
  TreeManipulator to(two.child(1));
  EXPECT_EQ(to.takeChildFrom(TreeManipulator(one, 0)), 0);
  EXPECT_EQ(treeText(one), "(c)");
  EXPECT_EQ(treeText(two), "(d,((a,b)x)e)");
  EXPECT_TRUE(treeIsConsistent(one));
  EXPECT_TRUE(treeIsConsistent(two));
}

TEST(CursorTakeChild, RefusesWithoutASelectedChildOrIntoItself) {
  Tree root;
  readTree(root, "((a,b)x,c)");
  TreeManipulator leaf(root.child(1));
  TreeManipulator top(root);
  // A leaf source has selection -1, and 7 is past the root's two children; both are refused.
  EXPECT_EQ(top.takeChildFrom(leaf), -1);
  TreeManipulator stale(root, 7);
  EXPECT_EQ(top.takeChildFrom(stale), -1);
  // x would hang below its own leaf a and leave the tree.
  TreeManipulator inside(root.child(0).child(0));
  EXPECT_EQ(inside.takeChildFrom(TreeManipulator(root, 0)), -1);
  EXPECT_EQ(treeText(root), "((a,b)x,c)");
  EXPECT_TRUE(treeIsConsistent(root));
}

TEST(CursorInterchange, SwapsSubtreesAtDifferentLevels) {
  Tree root;
  readTree(root, "((a,(b,c)y)x,(d,e)z)r");
  Tree& y = root.child(0).child(1);
  Tree& z = root.child(1);
  TreeManipulator deep(root.child(0), 1);
  TreeManipulator high(root, 1);
  // The swap moves the objects themselves: y becomes root.child(1), z drops a level so d goes from
  // 2 to 3, and b rises from 3 to 2.
  EXPECT_EQ(deep.interchangeChildren(high), 0);
  EXPECT_EQ(treeText(root), "((a,(d,e)z)x,(b,c)y)r");
  EXPECT_TRUE(treeIsConsistent(root));
  EXPECT_EQ(&root.child(1), &y);
  EXPECT_EQ(z.child(0).level(), 3);
  EXPECT_EQ(y.child(0).level(), 2);
}

TEST(CursorInterchange, SwapsBetweenTreesAndWithinOneNode) {
  Tree one, two;
  readTree(one, "(a,(b,c))");
  readTree(two, "((d,e),f)");
  EXPECT_EQ(TreeManipulator(one, 0).interchangeChildren(TreeManipulator(two, 0)), 0);
  EXPECT_EQ(treeText(one), "((d,e),(b,c))");
  EXPECT_EQ(treeText(two), "(a,f)");
  EXPECT_TRUE(treeIsConsistent(one));
  EXPECT_TRUE(treeIsConsistent(two));
  // Selections 0 and 1 of one node trade places; choosing the same child on both sides is accepted
  // and changes nothing.
  EXPECT_EQ(TreeManipulator(one, 0).interchangeChildren(TreeManipulator(one, 1)), 0);
  EXPECT_EQ(treeText(one), "((b,c),(d,e))");
  EXPECT_EQ(TreeManipulator(one, 1).interchangeChildren(TreeManipulator(one, 1)), 0);
  EXPECT_EQ(treeText(one), "((b,c),(d,e))");
  EXPECT_TRUE(treeIsConsistent(one));
}

TEST(CursorInterchange, RefusesMissingSelectionsAndNestedPositions) {
  Tree root;
  readTree(root, "((a,(b,c)y)x,d)");
  TreeManipulator leaf(root.child(1));
  EXPECT_EQ(TreeManipulator(root, 0).interchangeChildren(leaf), -1);
  EXPECT_EQ(leaf.interchangeChildren(TreeManipulator(root, 0)), -1);
  // y lies inside x: a swap would make x its own descendant.
  EXPECT_EQ(TreeManipulator(root, 0).interchangeChildren(TreeManipulator(root.child(0), 1)), -1);
  EXPECT_EQ(TreeManipulator(root.child(0), 1).interchangeChildren(TreeManipulator(root, 0)), -1);
  EXPECT_EQ(treeText(root), "((a,(b,c)y)x,d)");
  EXPECT_TRUE(treeIsConsistent(root));
}

// ---- adding and naming ----------------------------------------------------

TEST(CursorAddChildren, CopiesEveryTreeInAsTheNodesOwnClass) {
  GeneTree root;
  readTree(root, "(a)");
  ClArray trees;
  Tree first;
  readTree(first, "(b,c)x");
  BioTree second("d", 0.5);
  trees.addAt(first, 0);
  trees.addAt(second, 2);  // slot 1 stays blank
  trees.addAt(String("not a tree"), 3);
  TreeManipulator cursor(root);
  // Only the Tree and the BioTree become children, copied after a as GeneTree nodes down to their
  // leaves; the return equals the new selection, 2, the last index added.
  EXPECT_EQ(cursor.addChildren(trees), 2);
  EXPECT_EQ(cursor.selectedChild(), 2);
  EXPECT_EQ(treeText(root), "(a,(b,c)x,d:0.5)");
  EXPECT_EQ(root.child(1).child(0).isA(), classid::GeneTree);
  EXPECT_EQ(root.child(2).isA(), classid::GeneTree);
  EXPECT_TRUE(treeIsConsistent(root));
  first.name = "changed";
  EXPECT_EQ(root.child(1).name, "x");
}

TEST(CursorAddChildren, LeavesTheSelectionWhenNothingIsAdded) {
  Tree root;
  readTree(root, "(a,b)");
  ClArray empty;
  TreeManipulator cursor(root, 1);
  // Nothing usable is added, so the tree is unchanged and the existing selection, 1, comes back.
  EXPECT_EQ(cursor.addChildren(empty), 1);
  ClArray noTrees;
  noTrees.addAt(String("x"), 1);  // slot 0 blank, slot 1 not a tree
  EXPECT_EQ(cursor.addChildren(noTrees), 1);
  EXPECT_EQ(treeText(root), "(a,b)");
}

TEST(CursorNaming, NamesUntitledNodesByTheirPath) {
  Tree root;
  readTree(root, "(,,,)");
  TreeManipulator cursor(root);
  // Each unnamed node becomes prefix + path + suffix, with one mark per step down from the cursor:
  // L for child 0, R for child 1, the index from 2 on. The cursor's own node has an empty path,
  // giving PS.
  EXPECT_EQ(cursor.nameUntitledSubtrees("P", "S"), 0);
  EXPECT_EQ(treeText(root), "(PLS,PRS,P2S,P3S)PS");
}

TEST(CursorNaming, KeepsNamesButExtendsThePathBelowThem) {
  Tree root;
  readTree(root, "((,(,)keep),)");
  TreeManipulator cursor(root);
  // Named nodes keep their names but still extend the path, so keep, child 1 of L, has children
  // LRL and LRR; with empty prefix and suffix the root stays unnamed.
  cursor.nameUntitledSubtrees("", "");
  EXPECT_EQ(treeText(root), "((LL,(LRL,LRR)keep)L,R)");
  Tree other;
  readTree(other, "((,),x)");
  TreeManipulator fresh(other.child(0));
  // Paths start at the cursor's node, which becomes Q_; x and the unnamed root outside that
  // subtree are untouched.
  fresh.nameUntitledSubtrees("Q", "_");
  EXPECT_EQ(treeText(other), "((QL_,QR_)Q_,x)");
}

}  // namespace
