// The fixed log sections: what each writes, its switch, and silence without LogAllowed.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "foundation/SrtArray.h"
#include "injection/DuplicationsTree.h"
#include "output/LogSections.h"
#include "output/TreePrinter.h"
#include "support/InjectionTestData.h"

namespace {

// geneList is the numbered listing the two gene trees produce, and several sections below reuse
// it.
class LogSections : public LoggingTest {
 protected:
  ClArray genes = geneTreesOf({"(([A]a1,[B]b1),[C]c1)", "(([A]a2,[B]b2)x:2,[A]a3)"});
  std::unique_ptr<SpeciesTree> species = treeOf<SpeciesTree>("((A,B),C)");
  const std::string geneList = "1-е:\t(([A]a1,[B]b1),[C]c1);\n2-е:\t(([A]a2,[B]b2)x:2,[A]a3);\n";
};

TEST_F(LogSections, InitialTrees) {
  logOutInitialTrees(genes, *species);
  EXPECT_EQ(logText(), "\n*****   Исходные деревья генов.   *****\n" + geneList +
                           "\n*****   Исходное дерево  видов.   *****\n((A,B),C);\n\n");
}

// A default-constructed species tree makes the section leave out the species heading and its line.
// Only the blank line that ends the section remains.
TEST_F(LogSections, InitialTreesWithoutASpeciesTreeYet) {
  logOutInitialTrees(genes, SpeciesTree());
  EXPECT_EQ(logText(), "\n*****   Исходные деревья генов.   *****\n" + geneList + "\n");
}

// Counts of 0 and -1 both report that the trees are in order. LogOutCutGeneTrees does not affect
// this message, so both calls write the same two lines.
TEST_F(LogSections, CutResultsWhenNothingWasRemoved) {
  logOutCutResults(genes, 0);
  set("LogOutCutGeneTrees = false");
  logOutCutResults(genes, -1);
  const std::string twoLines =
      " * Проверка деревьев генов завершена.\n * Деревья генов -- в порядке.\n";
  EXPECT_EQ(logText(), twoLines + twoLines);
}

// A positive count adds the warning, and with the switch on it also adds the listing of the cut
// trees. After the switch is turned off, a count of 1 writes only the two head lines, so the
// switch governs only the listing.
TEST_F(LogSections, CutResultsWithTheCutTrees) {
  logOutCutResults(genes, 3);
  set("LogOutCutGeneTrees = false");
  logOutCutResults(genes, 1);
  const std::string head =
      " * Проверка деревьев генов завершена.\n ! Некоторые из деревьев генов были урезаны.\n";
  EXPECT_EQ(logText(), head + "\n*****  Урезанные деревья генов.   *****\n" + geneList + head);
}

// The names come out in string order: "a, g10, g2", with g10 before g2 because the comparison goes
// character by character. The heading gives 3 of 40. An empty array writes nothing, and so does a
// call with the switch off.
TEST_F(LogSections, AbsentGenes) {
  SrtArray absent;
  absent.add(String("g2"));
  absent.add(String("g10"));
  absent.add(String("a"));
  logOutAbsentGenes(absent, 40);
  logOutAbsentGenes(SrtArray(), 40);
  set("LogOutAbsentGenes = false");
  logOutAbsentGenes(absent, 40);
  EXPECT_EQ(logText(),
            "Список имён генов, отсутствующих в дереве видов (3 штук из 40):\na, g10, g2.\n");
}

TEST_F(LogSections, InjectionsCostOnlyByDefault) {
  logOutInitialInjections(genes, *species, 2.0);
  logOutOptimizedInjections(genes, *species, 1.5);
  EXPECT_EQ(logText(),
            "\nЦена вложения исходных деревьев : 2\n\n"
            "\nЦена вложения результирующих деревьев : 1.5\n\n");
}

// With the switches on, each call writes its heading, then the same report TreePrinter makes for
// these trees, then the cost line. The report names the species nodes (L_1_, SpecRoot), yet the
// caller's tree keeps its empty root name.
TEST_F(LogSections, InjectionsWithTheReport) {
  set("LogOutInitialInjections = true");
  set("LogOutOptimizedInjections = true");
  std::ostringstream report;
  TreePrinter().printInjections(genes, DuplicationsTree(*species), report);
  logOutInitialInjections(genes, *species, 2.0);
  logOutOptimizedInjections(genes, *species, 2.0);
  EXPECT_EQ(logText(), "\nВложения исходных деревьев :\n" + report.str() +
                           "Цена вложения исходных деревьев : 2\n\n" +
                           "\nВложения оптимизированных деревьев :\n" + report.str() +
                           "Цена вложения результирующих деревьев : 2\n\n");
  EXPECT_NE(report.str().find("Дерево дупликаций :\n((A,B)L_1_,C)SpecRoot;"), std::string::npos);
  EXPECT_EQ(species->name, "") << "the caller's species tree is not renamed";
}

// The printed try number is the argument plus one, so 0 gives 1 and 41 gives 42. The literal is
// split after the hex escape because a hex escape keeps taking hex digits. Without the split, the
// digit 1 would become part of the escape.
TEST_F(LogSections, TryHeaderCountsFromOne) {
  logOutNewTryHeader(0);
  logOutNewTryHeader(41);
  EXPECT_EQ(logText(),
            "\n\n########## Попытка \x98"
            "1 ##########\n\n"
            "\n\n########## Попытка \x98"
            "42 ##########\n\n");
}

// The second call, made with the switch off, writes nothing.
TEST_F(LogSections, RandomSpeciesTree) {
  logOutNewRandomSpeciesTree(*species);
  set("LogOutRandomSpeciesTrees = false");
  logOutNewRandomSpeciesTree(*species);
  EXPECT_EQ(logText(), "Порождено новое случайное дерево видов:\n((A,B),C);\n\n");
}

// With LogAllowed false, even a section whose own switch is on stays silent.
TEST_F(LogSections, NothingWithoutLogAllowed) {
  set("LogAllowed = false");
  set("LogOutInitialInjections = true");
  SrtArray absent;
  absent.add(String("g"));
  logOutInitialTrees(genes, *species);
  logOutCutResults(genes, 2);
  logOutAbsentGenes(absent, 5);
  logOutInitialInjections(genes, *species, 2.0);
  logOutOptimizedInjections(genes, *species, 2.0);
  logOutNewTryHeader(0);
  logOutNewRandomSpeciesTree(*species);
  EXPECT_EQ(logText(), "");
}

// This switch is on by default, and turning it off silences the whole section.
TEST_F(LogSections, InitialTreesHasItsSwitch) {
  set("LogOutInitialTrees = false");
  logOutInitialTrees(genes, *species);
  EXPECT_EQ(logText(), "");
}

}  // namespace
