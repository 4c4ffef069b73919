/*
 * Tests SpeciesTreesArray, a cost-ordered list of species trees, and its Element, which pairs a
 * tree with a cost and a times-found count. An element prints as its tree text with the cost, plus
 * the count when above 1, appended to the root name. Elements compare by cost only and are equal
 * when tree and cost match, whatever the child order. The list stays sorted and puts an equal cost
 * after the existing ones. With a capacity, it drops the costliest element or refuses one that
 * would fall past the end.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "search/SpeciesTreesArray.h"
#include "support/TreeText.h"

namespace {

using Element = SpeciesTreesArray::Element;

// Renders any Object through its printOn.
std::string text(const Object& o) {
  std::ostringstream os;
  o.printOn(os);
  return os.str();
}

Element element(const char* tree, double cost) {
  return Element(*treeOf<SpeciesTree>(tree), cost);
}

// The costs in list order.
std::vector<double> costs(const SpeciesTreesArray& list) {
  std::vector<double> c;
  for (int i = 0; i < list.count(); ++i) c.push_back(list.element(i)->cost);
  return c;
}

// The cost is appended as "cost_", or as "_cost_" after an existing root name, with eight
// significant digits: 1234567.891 prints 1234567.9, and 0.000012345678912 prints 1.2345679e-05.
// "x<count>" appears only for a count above 1. Branch lengths are kept.
TEST(SpeciesTreesArrayElement, PrintsTreeCostAndCount) {
  struct Case {
    const char* tree;
    double cost;
    uint32_t times;
    const char* expected;
  };
  const Case cases[] = {
      {"((a,b),c)", 12.5, 3, "((a,b),c)cost_12.5x3;"},
      {"((a,b),c)", 12.5, 1, "((a,b),c)cost_12.5;"},
      {"((a,b),c)root", 7, 2, "((a,b),c)root_cost_7x2;"},
      {"((a:0.5,b)x:2,c)", 1234567.891, 1, "((a:0.5,b)x:2,c)cost_1234567.9;"},
      {"((a,b),c)", 0.000012345678912, 1, "((a,b),c)cost_1.2345679e-05;"},
  };
  for (const Case& c : cases) {
    Element e = element(c.tree, c.cost);
    e.timesFound = c.times;
    EXPECT_EQ(text(e), c.expected);
  }
}

// Two elements of equal cost are neither less nor greater than each other. Against an object that
// is not an element, all four comparisons give false.
TEST(SpeciesTreesArrayElement, OrderByCostOnlyAndNothingAgainstOtherClasses) {
  const Element cheap = element("((a,b),c)", 1);
  const Element dear = element("((a,c),b)", 2);
  const Element dearToo = element("((b,c),a)", 2);
  EXPECT_TRUE(cheap.isLessThan(dear));
  EXPECT_FALSE(dear.isLessThan(cheap));
  EXPECT_TRUE(dear.isGraiterThan(cheap));
  EXPECT_TRUE(dear.isNotLessThan(dearToo));
  EXPECT_TRUE(dear.isNotGraiterThan(dearToo));
  EXPECT_FALSE(dear.isLessThan(dearToo));
  const String other("x");
  EXPECT_FALSE(cheap.isLessThan(other));
  EXPECT_FALSE(cheap.isGraiterThan(other));
  EXPECT_FALSE(cheap.isNotLessThan(other));
  EXPECT_FALSE(cheap.isNotGraiterThan(other));
}

TEST(SpeciesTreesArrayElement, EqualWhenSameCostAndSameTreeWhateverTheChildOrder) {
  const Element e = element("((a,b),c)", 3);
  EXPECT_TRUE(e.isEqual(element("(c,(b,a))", 3)));
  EXPECT_FALSE(e.isEqual(element("((a,c),b)", 3)));
  EXPECT_FALSE(e.isEqual(element("((a,b),c)", 4)));
  // A bare tree is never equal to an element, even one holding the same tree.
  EXPECT_FALSE(e.isEqual(*treeOf<SpeciesTree>("((a,b),c)")));
}

// A clone resets timesFound to 1, here from 5. It still counts as equal to the original, since the
// count takes no part in equality.
TEST(SpeciesTreesArrayElement, CloneCountsAsFoundOnce) {
  Element e = element("((a,b),c)", 3);
  e.timesFound = 5;
  std::unique_ptr<Element> copy(e.clone());
  EXPECT_EQ(copy->timesFound, 1u);
  EXPECT_TRUE(copy->isEqual(e));
  EXPECT_EQ(copy->isA(), 19);
  EXPECT_STREQ(copy->nameOf(), "Element");
}

// add returns the index at which the element landed, or -1 when it is refused. Trace: 5 goes to 0,
// 3 goes to 0 and pushes 5 to index 1, then 4 goes to index 1 and the full list drops the 5. A 6
// would land at 2, past the end. A second 4 would land after the first 4, also at 2, so both are
// refused.
TEST(SpeciesTreesArray, FixedListKeepsTheBestAndRefusesWhatFallsOffTheEnd) {
  SpeciesTreesArray list(2);
  EXPECT_EQ(list.add(element("((a,b),c)", 5)), 0);
  EXPECT_EQ(list.add(element("((a,c),b)", 3)), 0);
  EXPECT_EQ(list.add(element("((b,c),a)", 4)), 1);  // the 5 is dropped
  EXPECT_EQ(costs(list), (std::vector<double>{3, 4}));
  EXPECT_EQ(list.add(element("(((a,b),c),d)", 6)), -1);
  EXPECT_EQ(list.add(element("(((a,c),b),d)", 4)), -1);  // equal to the last: after it, so refused
  EXPECT_EQ(costs(list), (std::vector<double>{3, 4}));
  EXPECT_EQ(list.lastElementIndex(), 1);
}

// The last tree, of cost 3, lands at index 2, after the two earlier elements of cost 3.
TEST(SpeciesTreesArray, UnlimitedListGrowsAndPutsEqualCostsAfterEarlierOnes) {
  SpeciesTreesArray list;
  for (double c : {5.0, 3.0, 4.0, 3.0, 6.0}) list.add(element("((a,b),c)", c));
  list.add(element("((a,c),b)", 3.0));
  EXPECT_EQ(costs(list), (std::vector<double>{3, 3, 3, 4, 5, 6}));
  EXPECT_EQ(text(*list.element(2)), "((a,c),b)cost_3;");
}

TEST(SpeciesTreesArray, FindsAnEqualTreeAmongEqualCosts) {
  SpeciesTreesArray list(3);
  list.add(element("((a,b),c)", 3));
  list.add(element("((a,c),b)", 3));
  const Element again = element("(b,(c,a))", 3);
  // (b,(c,a)) matches ((a,c),b) at index 1. An absent tree gives count(), not -1.
  EXPECT_EQ(list.firstIndexOf(static_cast<const Sortable&>(again)), 1);
  const Element absent = element("((b,c),a)", 3);
  EXPECT_EQ(list.firstIndexOf(static_cast<const Sortable&>(absent)), list.count());
}

TEST(SpeciesTreesArray, PrintsOneTreePerLine) {
  SpeciesTreesArray list(5);
  list.add(element("((a,b),c)", 12.5));
  list.add(element("((a,c),b)", 2));
  list.element(1)->timesFound = 3;
  // After sorting, index 1 holds the 12.5 tree, so the count 3 shows on the second line.
  EXPECT_EQ(text(list), "((a,c),b)cost_2;\n((a,b),c)cost_12.5x3;\n");
}

// Equality ignores capacity and child order but not the number of elements.
TEST(SpeciesTreesArray, EqualityIsThatOfItsElements) {
  SpeciesTreesArray a(3);
  SpeciesTreesArray b;
  a.add(element("((a,b),c)", 1));
  b.add(element("((b,a),c)", 1));
  EXPECT_TRUE(a.isEqual(static_cast<const Object&>(b)));
  b.add(element("((a,b),c)", 2));
  EXPECT_FALSE(a.isEqual(static_cast<const Object&>(b)));
  std::unique_ptr<SpeciesTreesArray> copy(a.clone());
  EXPECT_TRUE(copy->isEqual(static_cast<const Object&>(a)));
  EXPECT_EQ(copy->isA(), 18);
  EXPECT_STREQ(copy->nameOf(), "SpeciesTreesArray");
}

}  // namespace
