// The analysis records: their order, equality, copies and report cells.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "analysis/GTreeWithInfo.h"
#include "analysis/GeneWithCost.h"
#include "analysis/InjectionByCost.h"
#include "analysis/Neighbour.h"
#include "foundation/SrtArray.h"
#include "injection/TreeInjector.h"
#include "support/InjectionTestData.h"

namespace {

// Captures whatever a record's printOn writes in a string, so that a test can compare a record's
// whole row of report cells at once.
template <class T>
std::string printed(const T& record) {
  std::ostringstream os;
  record.printOn(os);
  return os.str();
}

// Builds a gene record with species HUMAN, tree number 1, tree name T and a fixed sixth argument
// of 1.0, so that only the name, the cost delta and the dispersion differ. The dispersion is set
// after construction because the constructor takes no dispersion.
GeneWithCost geneRecord(const char* name, double costDelta, double dispersion) {
  GeneWithCost gene(String(name), String("HUMAN"), 1, String("T"), costDelta, 1.0);
  gene.dispersion = dispersion;
  return gene;
}

// Stand-ins put the injections in the very order that copies of them take in
// a sorted array, equal costs included, and stand for their own injection only.
TEST(InjectionByCostTest, OrdersTheInjectionsAsCopiesOfThemAreOrdered) {
  const std::unique_ptr<SpeciesTree> species = treeOf<SpeciesTree>(kLadder);
  // Costs 0, 2 and 1 with repeats, so that ties fall at both ends and between.
  const ClArray geneTrees =
      geneTreesOf({"(([A]a1,[B]b1),[C]c1)", "(([A]a2,[A]a3),[C]c2)", "(([A]a4,[B]b2),[C]c3)",
                   "(([A]a5,[A]a6),[C]c4)", "(([A]a7,[B]b3),[D]d1)", "(([A]a8,[B]b4),[C]c5)",
                   "(([A]a9,[A]a10),[C]c6)"});
  TreeInjector injector(geneTrees, *species);
  // Injections can be read only after inject has run, and a negative cost here fails the test
  // first.
  ASSERT_GE(injector.inject(), 0.0L);
  SrtArray copies;
  // Assigning to a sorted array puts copies of the injections in that array's order. This gives
  // the reference order that the InjectionByCost records must match place by place.
  copies = injector.injections();
  SrtArray places;
  // One record per injection is added in index order, and the sorted array then places each one by
  // the cost of the injection it holds.
  for (int i = 0; i < injector.count(); ++i) places.add(InjectionByCost(injector.injection(i)));
  ASSERT_EQ(places.count(), copies.count());
  for (int k = 0; k < copies.count(); ++k) {
    const TreeInjection& copy = *copies.at<TreeInjection>(k);
    const TreeInjection& placed = places.at<InjectionByCost>(k)->injection();
    // Comparing the name as well as the cost at each place shows that tied costs also end up in
    // the same relative order as the copies.
    EXPECT_EQ(copy.cost(), placed.cost()) << "place " << k;
    EXPECT_EQ(copy.name, placed.name) << "place " << k;
  }
  const InjectionByCost first(injector.injection(0));
  EXPECT_TRUE(first.isEqual(InjectionByCost(injector.injection(0))));
  // Injection 2 comes from a gene tree of the same shape as injection 0, so a false result here
  // shows that equality follows the injection held and not the cost alone.
  EXPECT_FALSE(first.isEqual(InjectionByCost(injector.injection(2))));
  // Against a record of another kind, such as a String, the order test answers false.
  EXPECT_FALSE(first.isLessThan(String("a")));
}

TEST(GeneWithCostTest, OrderPutsScatteredGenesFirstThenLargerDropsThenNames) {
  SrtArray genes;
  genes.add(geneRecord("b", -5.0, 1.0));
  genes.add(geneRecord("c", -50.0, 1.0));
  genes.add(geneRecord("a", -5.0, 1.0));
  genes.add(geneRecord("z", 10.0, 3.0));
  // z comes first on its larger dispersion of 3, although its cost delta is positive. c's drop of
  // 50 comes ahead of the drops of 5. a and b tie on both values and are placed by name, not in
  // the order they were added.
  const char* expected[] = {"z", "c", "a", "b"};
  ASSERT_EQ(genes.count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(genes.at<GeneWithCost>(i)->geneName, expected[i]);
}

TEST(GeneWithCostTest, EqualityLooksOnlyAtTheCostIncrement) {
  const GeneWithCost a = geneRecord("a", -5.0, 1.0);
  // The name and the dispersion differ, yet the records are equal, because only the cost delta is
  // compared. A delta of -5 against -6 is unequal.
  EXPECT_TRUE(a.isEqual(geneRecord("other", -5.0, 9.0)));
  EXPECT_FALSE(a.isEqual(geneRecord("a", -6.0, 1.0)));
  // Records sharing class number -1 are told apart by their names.
  EXPECT_FALSE(a.isEqual(Neighbour(1, 1, -5.0)));
  // Neither kind of record orders before the other, so a gene is not less than a neighbour with
  // the same value.
  EXPECT_FALSE(a.isLessThan(Neighbour(1, 1, -5.0)));
  EXPECT_FALSE(a.isEqual(String("a")));
}

TEST(GeneWithCostTest, RowCellsShowValuesLinksAndNeighbours) {
  // The tree number 3 becomes the link #treeNo3 on the tree name, and the species gives the link
  // #spec_HUMAN.
  GeneWithCost gene(String("g1"), String("HUMAN"), 3, String("COG7"), -12.345678, 0.8);
  gene.dispersion = 2.5;
  gene.deviation = -1.23456;
  gene.costDeltaPValue = 0.25;
  gene.dispersionPValue = 1.0 / 3;
  gene.addNeighbour(Neighbour(4, 6, 0.0));
  // The neighbours are added as 4/6 and then 2/2, but the last cell lists them as 2/2, 4/6,
  // because the neighbour list is kept sorted by its first number.
  gene.addNeighbour(Neighbour(2, 2, 0.0));
  // Traced values: -12.345678 prints as -12.346%, 1/3 as 0.33, and -1.23456 as -1.23 with a sigma
  // sign. The sixth constructor argument appears as the sixth cell.
  EXPECT_EQ(printed(gene),
            "<td nowrap>g1 </td>"
            "<td nowrap align='center'><a href='#spec_HUMAN'>HUMAN</a> </td>"
            "<td nowrap><a href='#treeNo3'>COG7</a> </td>"
            "<td nowrap>-12.346% </td>"
            "<td nowrap align='center'>0.25 </td>"
            "<td nowrap>0.8 </td>"
            "<td nowrap align='center'>2.5 </td>"
            "<td nowrap align='center'>0.33 </td>"
            "<td nowrap>-1.23&sigma; </td>"
            "<td><font size='2'>2/2, 4/6</font> </td>");
}

TEST(GeneWithCostTest, CloneCopiesEveryFieldAndTheNeighbours) {
  GeneWithCost gene(String("g1"), String("HUMAN"), 3, String("COG7"), -12.5, 0.8);
  gene.dispersion = 2.5;
  gene.deviation = -1.5;
  gene.costDeltaPValue = 0.25;
  gene.dispersionPValue = 0.5;
  gene.addNeighbour(Neighbour(2, 2, 1.0));
  std::unique_ptr<GeneWithCost> copy(gene.clone());
  // The 3/3 neighbour is added only after cloning and is absent from the copy's last cell, so the
  // clone keeps a neighbour list of its own.
  gene.addNeighbour(Neighbour(3, 3, 1.0));
  EXPECT_EQ(printed(*copy),
            "<td nowrap>g1 </td>"
            "<td nowrap align='center'><a href='#spec_HUMAN'>HUMAN</a> </td>"
            "<td nowrap><a href='#treeNo3'>COG7</a> </td>"
            "<td nowrap>-12.5% </td>"
            "<td nowrap align='center'>0.25 </td>"
            "<td nowrap>0.8 </td>"
            "<td nowrap align='center'>2.5 </td>"
            "<td nowrap align='center'>0.5 </td>"
            "<td nowrap>-1.5&sigma; </td>"
            "<td><font size='2'>2/2</font> </td>");
}

TEST(NeighbourTest, CloserFirstAndEqualDistancesKeepInsertionOrder) {
  SrtArray neighbours;
  neighbours.add(Neighbour(5, 1, 0.0));
  neighbours.add(Neighbour(2, 7, 0.0));
  neighbours.add(Neighbour(5, 0, 0.0));
  std::ostringstream os;
  for (int i = 0; i < neighbours.count(); ++i) os << *neighbours[i] << ';';
  // Records sort by their first number alone. The two 5s keep their insertion order, 5/1 before
  // 5/0, even though 0 is smaller.
  EXPECT_EQ(os.str(), "2/7;5/1;5/0;");
  EXPECT_TRUE(Neighbour(1, 2, 0.5).isEqual(Neighbour(1, 2, 0.5)));
  // Equality compares all three values, so a change in only the third or only the second value
  // makes the records unequal.
  EXPECT_FALSE(Neighbour(1, 2, 0.5).isEqual(Neighbour(1, 2, 0.25)));
  EXPECT_FALSE(Neighbour(1, 2, 0.5).isEqual(Neighbour(1, 3, 0.5)));
}

TEST(GTreeWithInfoTest, OrderEqualityAndRowCells) {
  SrtArray trees;
  trees.add(GTreeWithInfo(String("b"), 1, -5.0, 1.0));
  trees.add(GTreeWithInfo(String("a"), 2, -5.0, 1.0));
  trees.add(GTreeWithInfo(String("c"), 3, -20.0, 1.0));
  trees.add(GTreeWithInfo(String("d"), 4, 0.0, 2.0));
  // d comes first on its larger fourth argument of 2.0, despite a zero delta. Then c's -20 comes
  // ahead of the two -5s. Of those, a (tree 2) comes before b (tree 1), so the tie is broken
  // neither by ascending tree number nor by insertion order.
  const int expected[] = {4, 3, 2, 1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(trees.at<GTreeWithInfo>(i)->treeNumber, expected[i]);

  // Records with the same tree number are equal whatever their names and values, and different
  // tree numbers make them unequal.
  EXPECT_TRUE(
      GTreeWithInfo(String("x"), 7, 1.0, 1.0).isEqual(GTreeWithInfo(String("y"), 7, 2.0, 3.0)));
  EXPECT_FALSE(
      GTreeWithInfo(String("x"), 7, 1.0, 1.0).isEqual(GTreeWithInfo(String("x"), 8, 1.0, 1.0)));

  GTreeWithInfo tree(String("COG1"), 12, -3.14159265, 1.23456);
  tree.meanCostDeltaPValue = 0.5;
  tree.meanDispersionPValue = 0.125;
  // Traced values: 1.23456 prints as 1.23, 0.125 as 0.12, and -3.14159265 as -3.1416. The fourth
  // constructor argument fills the third cell and the third argument fills the fifth cell.
  EXPECT_EQ(printed(tree),
            "<td nowrap>12 </td>"
            "<td nowrap><a href='#treeNo12'>COG1</a> </td>"
            "<td nowrap align='center'>1.23 </td>"
            "<td nowrap align='center'>0.12 </td>"
            "<td nowrap align='center'>-3.1416 </td>"
            "<td nowrap align='center'>0.5 </td>");
}

}  // namespace
