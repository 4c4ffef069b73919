/*
 * Tests the free walk functions over Tree and the common-ancestor climb. namesIn runs a walk with
 * a visitor that records node names, and joined makes them one space-separated string, so each
 * visiting order is compared as text. Other tests check early stopping in searches, edits made
 * during a walk, a 20000-level tree, and climbToCommonAncestor's edge bound and below output.
 */
#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "trees/CommonAncestor.h"
#include "trees/GeneTree.h"
#include "support/TreeText.h"
#include "trees/TreeWalk.h"

namespace {

// Inner nodes named, so every order can be read off the names.
constexpr const char* kWalked = "((a,b)x,c,(d,(e,f)z)y)r";

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : " ") + n;
  return text;
}

// Walk is any callable taking the tree and a visitor, so each order is wrapped in a lambda whose
// auto parameter receives the recording visitor.
template <class Walk>
std::string namesIn(const Tree& tree, Walk walk) {
  std::vector<std::string> names;
  walk(tree, [&names](const Tree& n) { names.emplace_back(n.name.c_str()); });
  return joined(names);
}

TEST(TreeWalkOrders, EachOrderVisitsEveryNodeOnce) {
  Tree tree;
  readTree(tree, kWalked);
  // Pre-order lists a node before its children, post-order after them, by-levels row by row (r; x
  // c y; a b d z; e f), and forEachLeaf skips inner nodes.
  EXPECT_EQ(namesIn(tree, [](const Tree& t, auto v) { forEachNode(t, v); }), "r x a b c y d z e f");
  EXPECT_EQ(namesIn(tree, [](const Tree& t, auto v) { forEachNodePostOrder(t, v); }),
            "a b x c d e f z y r");
  EXPECT_EQ(namesIn(tree, [](const Tree& t, auto v) { forEachNodeByLevels(t, v); }),
            "r x c y a b d z e f");
  EXPECT_EQ(namesIn(tree, [](const Tree& t, auto v) { forEachLeaf(t, v); }), "a b c d e f");
  // A walk of a subtree stays inside it.
  EXPECT_EQ(namesIn(tree.child(2), [](const Tree& t, auto v) { forEachNode(t, v); }), "y d z e f");
  EXPECT_EQ(namesIn(tree.child(1), [](const Tree& t, auto v) { forEachNodeByLevels(t, v); }), "c");
}

TEST(TreeWalkOrders, EnterBetweenAndLeaveFrameEveryChild) {
  Tree tree;
  readTree(tree, kWalked);
  std::string text;
  // Writing "(" on entering an inner node, "," between two children and ")" plus the name on
  // leaving rebuilds exactly what printOn writes.
  walkSubtree(
      static_cast<const Tree&>(tree), [&](const Tree& n) { text += n.isLeaf() ? "" : "("; },
      [&](const Tree&, unsigned) { text += ","; },
      [&](const Tree& n) { text += (n.isLeaf() ? "" : ")") + std::string(n.name.c_str()); });
  std::ostringstream printed;
  tree.printOn(printed);
  EXPECT_EQ(text, printed.str());
}

TEST(TreeWalkSearch, StopsAtTheFirstMatchInPreOrder) {
  Tree tree;
  readTree(tree, "((a,k)x,(k,b)k)r");
  int visits = 0;
  // The inner node k and the later leaf k are never visited.
  Tree* found = findInPreOrder(tree, [&visits](Tree& n) {
    ++visits;
    return n.name == "k";
  });
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found, &tree.child(0).child(1));
  EXPECT_EQ(visits, 4) << "r, x, a, then the k it returns";
  EXPECT_EQ(findLeaf(tree, [](Tree& n) { return n.name == "b"; }), &tree.child(1).child(1));
  EXPECT_EQ(findLeaf(tree, [](Tree& n) { return n.name == "x"; }), nullptr) << "x is inner";
}

TEST(TreeWalkSearch, NonConstWalksMayChangeTheNodesTheyVisit) {
  GeneTree tree;
  readTree(tree, "(([A]a,[B]b)x,[C]c)r");
  // Leaves get "1" first, so c is already c1 when the next walk adds new under it.
  forEachLeaf(static_cast<Tree&>(tree), [](Tree& leaf) { leaf.name += "1"; });
  // A visit may add children to the node it is given: they are walked too.
  forEachNode(static_cast<Tree&>(tree), [](Tree& n) {
    if (n.name == "c1")
      n.addChild(String("new"));
    else if (n.name == "new")
      n.name = "new+walked";
  });
  std::ostringstream printed;
  tree.printOn(printed);
  EXPECT_EQ(printed.str(), "(([A]a1,[B]b1)x,[C](new+walked)c1)r");
}

TEST(TreeWalkDepth, ACaterpillarThousandsOfLevelsDeepIsWalkedWithoutRecursion) {
  constexpr int kDepth = 20000;
  Tree tree;
  Tree* node = &tree;
  // Each step gives the current node a leaf and an unnamed inner child, then moves into the
  // latter: 2 nodes per level plus the root, and kDepth leaves plus the unnamed bottom node.
  for (int i = 0; i < kDepth; ++i) {
    node->addChild(String("leaf"));
    node = &node->child(static_cast<unsigned>(node->addChild(String())));
  }
  int nodes = 0;
  forEachNodePostOrder(static_cast<const Tree&>(tree), [&nodes](const Tree&) { ++nodes; });
  EXPECT_EQ(nodes, 2 * kDepth + 1);
  int leaves = 0;
  forEachLeaf(static_cast<const Tree&>(tree), [&leaves](const Tree&) { ++leaves; });
  EXPECT_EQ(leaves, kDepth + 1);
  EXPECT_EQ(tree.height(), kDepth);
  int edges = 0;
  // The bottom node is kDepth edges below the root and tree.child(0) one edge, so they meet at the
  // root after kDepth + 1 edges.
  EXPECT_EQ(climbToCommonAncestor(node, &tree.child(0), INT_MAX, edges), &tree);
  EXPECT_EQ(edges, kDepth + 1);
}

struct ClimbCase {
  const char* a;
  const char* b;
  // Bound on the total edges climbed from both nodes; edges and below are checked only when an
  // ancestor is found.
  int maxEdges;
  const char* ancestor;  // "" for none
  int edges;             // when an ancestor is found
};

class CommonAncestorClimb : public ::testing::TestWithParam<ClimbCase> {};

TEST_P(CommonAncestorClimb, FindsTheLowestCommonAncestorWithinTheBound) {
  const ClimbCase& c = GetParam();
  Tree tree;
  readTree(tree, "((a,b)x,(c,(d,e)z)y)r");
  auto named = [&tree](const char* name) {
    return findInPreOrder(static_cast<const Tree&>(tree),
                          [name](const Tree& n) { return n.name == name; });
  };
  int edges = -1;
  const Tree* below = nullptr;
  const Tree* found = climbToCommonAncestor(named(c.a), named(c.b), c.maxEdges, edges, &below);
  if (*c.ancestor == '\0') {
    EXPECT_EQ(found, nullptr);
    return;
  }
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->name, c.ancestor);
  EXPECT_EQ(edges, c.edges);
  if (found == named(c.a)) {
    EXPECT_EQ(below, nullptr);
  } else {
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below->parent(), found) << "the node on a's side just below the ancestor";
    EXPECT_TRUE(below->contains(*named(c.a)));
  }
}

// d to a takes 3 edges up to r and 2 back, 5 in all: a bound of 5 finds r, 4 finds nothing. A
// bound of 0 still allows c with itself, while -1 fails.
INSTANTIATE_TEST_SUITE_P(
    Pairs, CommonAncestorClimb,
    ::testing::Values(ClimbCase{"a", "b", INT_MAX, "x", 2}, ClimbCase{"d", "a", INT_MAX, "r", 5},
                      ClimbCase{"a", "d", INT_MAX, "r", 5}, ClimbCase{"e", "y", INT_MAX, "y", 2},
                      ClimbCase{"y", "e", INT_MAX, "y", 2}, ClimbCase{"c", "c", 0, "c", 0},
                      ClimbCase{"d", "a", 5, "r", 5}, ClimbCase{"d", "a", 4, "", 0},
                      ClimbCase{"e", "y", 1, "", 0}, ClimbCase{"c", "c", -1, "", 0}));

TEST(CommonAncestorClimbAcrossTrees, NodesOfTwoTreesOrNoNodeHaveNone) {
  Tree one;
  Tree two;
  readTree(one, "((a,b),c)");
  readTree(two, "((a,b),c)");
  // commonAncestor takes no bound or count; it returns null for nodes of two trees or a null
  // argument.
  EXPECT_EQ(commonAncestor(&one.child(0).child(0), &two.child(0).child(1)), nullptr);
  EXPECT_EQ(commonAncestor(&one.child(1), &two), nullptr);
  EXPECT_EQ(commonAncestor(nullptr, &one), nullptr);
  EXPECT_EQ(commonAncestor(&one.child(0).child(1), &one.child(1)), &one);
}

}  // namespace
