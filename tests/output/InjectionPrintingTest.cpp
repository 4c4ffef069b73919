// Layouts of injections: PHYLIP form with images, the one-node-per-line
// table and the full report with its switches, sorting and statistics.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "injection/DuplicationsTree.h"
#include "injection/TreeInjection.h"
#include "output/TreePrinter.h"
#include "support/InEnglish.h"
#include "support/InjectionTestData.h"
#include "support/StreamCapture.h"
#include "support/TreeChecks.h"

namespace {

// The single-byte mark the tables print in place of an empty node name or image name; under
// InEnglish the tests expect "*" instead.
const std::string kNoName = "\x94";
// Widths in the expected tables are built with this helper, so column padding can be read as a
// count.
std::string spaces(int n) {
  return std::string(static_cast<size_t>(n), ' ');
}

// Builds one injection per call and renders it as a table or in PHYLIP form, each time with a
// fresh TreePrinter.
class InjectionLayout : public DefaultSettingsTest {
 protected:
  // The gene tree injected into the species tree (not injected when species is empty).
  TreeInjection& injected(const std::string& gene, const std::string& speciesText) {
    injection = TreeInjection();
    injection = *treeOf<GeneTree>(gene);
    if (!speciesText.empty()) {
      // The species tree is held in the fixture rather than a local, so it stays alive while the
      // returned injection is printed with its images.
      species = treeOf<SpeciesTree>(speciesText);
      // A negative cost would mean the injection failed; the failed-injection report shows its
      // total as -1.
      EXPECT_GE(injection.injectTo(*species), 0.0L);
    }
    return injection;
  }
  std::string column(const TreeInjection& t) {
    std::ostringstream os;
    TreePrinter().columnPrint(t, os);
    return os.str();
  }
  std::string phylip(const TreeInjection& t) {
    std::ostringstream os;
    TreePrinter().phylipPrint(t, os);
    return os.str();
  }

  // Replaced on each injected call that has species text; empty species text leaves the previous
  // tree in place but does not inject.
  std::unique_ptr<SpeciesTree> species;
  TreeInjection injection;
};

// Each node prints as name--image, indented two spaces per level, with branch lengths dropped (x:2
// gives "x--ab"); the unnamed root prints only "--ab".
TEST_F(InjectionLayout, PhylipFormShowsTheImages) {
  EXPECT_EQ(phylip(injected("(([A]a1,[B]b1)x:2,[A]a2:0.5)", kLadder)),
            "(\n  (\n    a1--A,\n    b1--B\n  )x--ab,\n  a2--A\n)--ab;\n");
}

// Without a species tree, only names appear. With (((A,B),C),D), the images of x and the root are
// unnamed inner nodes, and an empty image name drops the "--" part entirely.
TEST_F(InjectionLayout, PhylipFormWithoutImagesOrImageNames) {
  EXPECT_EQ(phylip(injected("(([A]a1,[B]b1)x:2,[A]a2:0.5)", "")),
            "(\n  (\n    a1,\n    b1\n  )x,\n  a2\n);\n");
  EXPECT_EQ(phylip(injected("(([A]a1,[B]b1)x,[C]c1)", "(((A,B),C),D)")),
            "(\n  (\n    a1--A,\n    b1--B\n  )x,\n  c1--C\n);\n");
}

// A row is the name padded to 20 columns, then " -( ", the first value with its comma padded to
// 13, the second value padded to 12, and ")-> " with the image. Only the root has 2 in its second
// field, matching the branch x:2.
TEST_F(InjectionLayout, TableColumns) {
  const std::string values0 = " -( 0," + spaces(11) + "0" + spaces(11) + ")-> ";
  EXPECT_EQ(column(injected("(([A]a1,[B]b1)x:2,[A]a2:0.5)", kLadder)),
            kNoName + spaces(20) + " -( 0," + spaces(11) + "2" + spaces(11) + ")-> ab\n" +  //
                "x" + spaces(19) + values0 + "ab\n" +                                       //
                "a1" + spaces(18) + values0 + "A\n" +                                       //
                "b1" + spaces(18) + values0 + "B\n" +                                       //
                "a2" + spaces(18) + values0 + "A\n");
}

// 0.666666666... rounds to 0.66666667, 8 significant digits. With its comma that is 11 characters,
// so 2 spaces keep the field at 13, as "0," plus 11 spaces does.
TEST_F(InjectionLayout, TableValuesHaveEightSignificantDigits) {
  const std::string text = column(injected("(([A]a1,[B]b1)x:0.333333333333,[E]e1)", kLadder));
  EXPECT_EQ(text.substr(0, text.find('\n')),
            kNoName + spaces(20) + " -( 0.66666667," + spaces(2) + "0" + spaces(11) + ")-> R");
}

// Names are never cut: the 25-character name runs past the 20-column field, and the 20-character
// one gets no padding. An image with no name shows the mark, like the unnamed root.
TEST_F(InjectionLayout, LongNamesAndUnnamedImages) {
  const std::string text = column(injected(
      "(([A]abcdefghijklmnopqrstuvwxy,[B]b1)abcdefghijklmnopqrst,[C]c1)", "(((A,B),C),D)"));
  const std::string values0 = " -( 0," + spaces(11) + "0" + spaces(11) + ")-> ";
  EXPECT_EQ(text, kNoName + spaces(20) + values0 + kNoName + "\n" +  //
                      "abcdefghijklmnopqrst" + values0 + kNoName + "\n" +
                      "abcdefghijklmnopqrstuvwxy" + values0 + "A\n" + "b1" + spaces(18) + values0 +
                      "B\n" + "c1" + spaces(18) + values0 + "C\n");
}

// Without an injection the value and image columns are dropped, and each row is the name alone.
TEST_F(InjectionLayout, NodesWithoutImagesShowOnlyTheirNames) {
  EXPECT_EQ(column(injected("(([A]a1,[B]b1)x:2,[A]a2:0.5)", "")), kNoName + "\nx\na1\nb1\na2\n");
}

// Two gene trees on ((A,B),C): the first costs nothing, the second has one
// duplication of branch length 2 at the node the report names L.
class InjectionReport : public DefaultSettingsTest {
 protected:
  // Prints the full report for all gene trees against a duplications tree built from the species
  // tree.
  std::string report(const ClArray& genes, const char* speciesText = "((A,B),C)") {
    std::ostringstream os;
    TreePrinter().printInjections(genes, DuplicationsTree(*treeOf<SpeciesTree>(speciesText)), os);
    return os.str();
  }

  const std::string values0 = " -( 0," + spaces(11) + "0" + spaces(11) + ")-> ";
  // In the report, the gene root is named GeneRoot_ with a mark and its position, the species root
  // is SpecRoot and the inner species node is L. The unnamed inner gene node shows as L, like its
  // image. The omission line is count * CostRatio.
  const std::string first =
      "Табличная запись:\n"
      "GeneRoot_\x98"
      "1" +
      spaces(9) + values0 + "SpecRoot\n" +   //
      "L" + spaces(19) + values0 + "L\n" +   //
      "a1" + spaces(18) + values0 + "A\n" +  //
      "b1" + spaces(18) + values0 + "B\n" +  //
      "c1" + spaces(18) + values0 + "C\n" +  //
      "Запись в PHYLIP-формате:\n"
      "(\n  (\n    a1--A,\n    b1--B\n  )L--L,\n  c1--C\n)GeneRoot_\x98"
      "1--SpecRoot;\n"
      "Цена вложения      : 0\n"
      "За счёт пропусков  : 0 * 1\n"
      "За счёт дупликаций : 0\n"
      "\n";
  // The duplication of length 2 sits in the root's second field and makes both the cost and its
  // duplication part 2.
  const std::string second =
      "Табличная запись:\n"
      "GeneRoot_\x98"
      "2" +
      spaces(9) + " -( 0," + spaces(11) + "2" + spaces(11) + ")-> L\n" +  //
      "x" + spaces(19) + values0 + "L\n" +                                //
      "a2" + spaces(18) + values0 + "A\n" +                               //
      "b2" + spaces(18) + values0 + "B\n" +                               //
      "a3" + spaces(18) + values0 + "A\n" +                               //
      "Запись в PHYLIP-формате:\n"
      "(\n  (\n    a2--A,\n    b2--B\n  )x--L,\n  a3--A\n)GeneRoot_\x98"
      "2--L;\n"
      "Цена вложения      : 2\n"
      "За счёт пропусков  : 0 * 1\n"
      "За счёт дупликаций : 2\n"
      "\n";
  // Costs 0 and 2 give mean 1. The deviation divides by n - 1: ((0-1)^2 + (2-1)^2) / 1 = 2, and
  // sqrt 2 = 1.41421. L_1_ marks the one duplication at L.
  const std::string statistics =
      "\nДерево дупликаций :\n((A,B)L_1_,C)SpecRoot;\n\n"
      "***** Статистика вложения *****\n"
      "Среднее качество вложения : 1\n"
      "Среднее цена пропусков    : 0 * 1\n"
      "Среднее цена дупликаций   : 1\n"
      "Стандартное отклонение качества вложения : 1.41421\n"
      "Стандартное отклонение цены пропусков    : 0 * 1\n"
      "Стандартное отклонение цены дупликаций   : 1.41421\n"
      "\n";
  // The first tree costs 0 and the second costs 2, so the total is 2.
  ClArray genes = geneTreesOf({"(([A]a1,[B]b1),[C]c1)", "(([A]a2,[B]b2)x:2,[A]a3)"});
};

TEST_F(InjectionReport, EverySectionByDefault) {
  EXPECT_EQ(report(genes), "1-е вложение.\n" + first + "2-е вложение.\n" + second +
                               "Суммарная цена вложения : 2\n" + statistics);
  // The report renames copies; the caller's trees keep their own names.
  EXPECT_EQ(treeText(*genes.at<Tree>(0)), "(([A]a1,[B]b1),[C]c1)")
      << "the caller's trees are not renamed";
}

TEST_F(InjectionReport, EnglishReportWithItsNumbersAndStatistics) {
  set("SortInjections = true");
  set("NormalizeGeneTrees = true");
  const InEnglish english;
  const std::string text = report(genes);
  // Under InEnglish the whole report is ASCII, so the root becomes GeneRoot_1. That is 10 bytes
  // and gets 10 spaces, where the Russian form's 11 bytes get 9: the padding counts bytes.
  EXPECT_EQ(firstNonAscii(text), std::string::npos) << text;
  EXPECT_EQ(
      text.substr(0, text.find("L" + spaces(19))),
      "Injection 1 (gene tree 1).\nAs a table:\nGeneRoot_1" + spaces(10) + values0 + "SpecRoot\n");
  EXPECT_NE(text.find("In PHYLIP format:\n(\n  (\n    a1--A,"), std::string::npos);
  EXPECT_NE(text.find("Injection cost      : 0\nFrom omissions      : 0 * 1\n"
                      "From duplications   : 0\n\nInjection 2 (gene tree 2).\n"),
            std::string::npos);
  // The duplication of length 2 in a tree of three genes weighs 2/3.
  EXPECT_NE(text.find("Total injection cost : 0.666667\n\nDuplications tree :\n"),
            std::string::npos);
  // Normalized costs are 0 and 2/3: mean 0.333333, and sample deviation sqrt(2 * (1/3)^2 / 1) =
  // 0.471405.
  EXPECT_NE(text.find("***** Injection statistics *****\n"
                      "(NormalizeGeneTrees is on: \"large\" gene trees weigh less.)\n"
                      "Mean injection cost   : 0.333333\n"),
            std::string::npos);
  EXPECT_NE(text.find("Standard deviation of the duplication cost : 0.471405\n\n"),
            std::string::npos);
}

// In English the empty-name mark becomes "*", for the unnamed root and for every unnamed image.
TEST_F(InjectionLayout, EnglishMarkForAnEmptyName) {
  const InEnglish english;
  const std::string values0 = " -( 0," + spaces(11) + "0" + spaces(11) + ")-> ";
  EXPECT_EQ(column(injected("(([A]a1,[B]b1)x,[C]c1)", "(((A,B),C),D)")),
            "*" + spaces(20) + values0 + "*\n" +       //
                "x" + spaces(19) + values0 + "*\n" +   //
                "a1" + spaces(18) + values0 + "A\n" +  //
                "b1" + spaces(18) + values0 + "B\n" +  //
                "c1" + spaces(18) + values0 + "C\n");
}

// Sorting puts the cost-0 tree first. Each header gives the new position, then the gene-tree
// position in brackets, and the number in GeneRoot_ follows the new position. The marked number
// appears twice in each block, in the table and in the PHYLIP line, so each is replaced twice.
TEST_F(InjectionReport, SortedByCostWithThePositionInGeneTreeOrder) {
  set("SortInjections = true");
  ClArray reversed = geneTreesOf({"(([A]a2,[B]b2)x:2,[A]a3)", "(([A]a1,[B]b1),[C]c1)"});
  std::string expectedFirst = first;
  std::string expectedSecond = second;
  // Numbered by their new positions.
  expectedFirst.replace(expectedFirst.find("\x98"
                                           "1"),
                        2,
                        "\x98"
                        "2");
  expectedFirst.replace(expectedFirst.find("\x98"
                                           "1"),
                        2,
                        "\x98"
                        "2");
  expectedSecond.replace(expectedSecond.find("\x98"
                                             "2"),
                         2,
                         "\x98"
                         "1");
  expectedSecond.replace(expectedSecond.find("\x98"
                                             "2"),
                         2,
                         "\x98"
                         "1");
  EXPECT_EQ(report(reversed), "1-е (2-е) вложение.\n" + expectedFirst + "2-е (1-е) вложение.\n" +
                                  expectedSecond + "Суммарная цена вложения : 2\n" + statistics);
}

// The third tree counts as equal to the first, so it shows position 1, not 3. Between the two
// cost-2 trees the input order is kept, and the fourth tree keeps its own position 4.
TEST_F(InjectionReport, SortedEqualGeneTreesShareTheFirstOnesPosition) {
  set("SortInjections = true");
  set("ShowInjections = false");
  set("ShowInjectionsInfo = false");
  // The third tree is the first with its children swapped and other inner
  // names; the fourth has the same size and leaf names but another shape.
  ClArray repeated = geneTreesOf({"(([A]a2,[B]b2)x:2,[A]a3)", "(([A]a1,[B]b1),[C]c1)",
                                  "([A]a3,([B]b2,[A]a2)y:2)", "(([A]a2,[C]a3)x,[B]b2:5)"});
  const std::string text = report(repeated);
  EXPECT_EQ(text.substr(0, text.find("\n\n")),
            "1-е (2-е) вложение.\n2-е (1-е) вложение.\n3-е (1-е) вложение.\n"
            "4-е (4-е) вложение.")
      << text;
}

// With trees and information off, each table is followed by an empty line and the total stays.
// Turning the tables off too leaves only the headers and the total.
TEST_F(InjectionReport, TablesTreesAndInformationHaveTheirSwitches) {
  set("ShowInjectionTrees = false");
  set("ShowInjectionsInfo = false");
  set("ShowInjectionStatistics = false");
  const std::string text = report(genes);
  EXPECT_EQ(text, "1-е вложение.\n" + first.substr(0, first.find("Запись")) + "\n" +
                      "2-е вложение.\n" + second.substr(0, second.find("Запись")) + "\n" +
                      "Суммарная цена вложения : 2\n");
  set("ShowInjectionTables = false");
  EXPECT_EQ(report(genes), "1-е вложение.\n\n2-е вложение.\n\nСуммарная цена вложения : 2\n");
}

TEST_F(InjectionReport, InformationWithoutTheInjections) {
  set("ShowInjections = false");
  set("ShowInjectionStatistics = false");
  // With the injections off, each block keeps only the three cost lines after its header.
  EXPECT_EQ(report(genes), "1-е вложение.\n" + first.substr(first.find("Цена вложения")) +
                               "2-е вложение.\n" + second.substr(second.find("Цена вложения")) +
                               "Суммарная цена вложения : 2\n");
}

TEST_F(InjectionReport, OnlyStatisticsStillGivesTheTotal) {
  set("ShowInjections = false");
  set("ShowInjectionsInfo = false");
  // With the injections and information off, only the headers, the total and the statistics
  // remain.
  EXPECT_EQ(report(genes),
            "1-е вложение.\n2-е вложение.\n\nСуммарная цена вложения : 2\n" + statistics);
}

TEST_F(InjectionReport, NothingWithoutInjectionsInformationOrStatistics) {
  set("ShowInjections = false");
  set("ShowInjectionsInfo = false");
  set("ShowInjectionStatistics = false");
  // The total is printed only when at least one of these sections is on.
  EXPECT_EQ(report(genes), "");
}

// With one tree the sample deviation divides 0 by n - 1 = 0, which gives nan.
TEST_F(InjectionReport, OneGeneTreeHasNoDeviation) {
  set("ShowInjections = false");
  set("ShowInjectionsInfo = false");
  ClArray one = geneTreesOf({"(([A]a2,[B]b2)x:2,[A]a3)"});
  const std::string text = report(one);
  const size_t deviation = text.find("Стандартное отклонение качества вложения : ");
  ASSERT_NE(deviation, std::string::npos);
  EXPECT_NE(text.find("nan", deviation), std::string::npos) << text;
}

// The second tree has 3 leaves, so its duplication of 2 weighs 2/3.
TEST_F(InjectionReport, NormalizationScalesTheCopiesAndSaysSo) {
  set("NormalizeGeneTrees = true");
  set("ShowInjections = false");
  const std::string text = report(genes);
  // The second tree has 3 leaves: its duplication branch 2 becomes 2/3.
  EXPECT_NE(text.find("2-е вложение.\nЦена вложения      : 0.666667\n"), std::string::npos) << text;
  EXPECT_NE(
      text.find(
          "***** Статистика вложения *****\n(Включено подавление \"больших\" деревьев генов.)\n"
          "Среднее качество вложения : 0.333333\n"),
      std::string::npos)
      << text;
  // The scaling applies to copies, so the caller's branch keeps its length of 2.
  EXPECT_EQ(genes.at<GeneTree>(1)->child(0).length, 2.0);
}

// The total is omissions times ratio plus duplications: 2 * 3 + 2 = 8.
TEST_F(InjectionReport, CostRatioAppearsBesideTheOmissions) {
  set("CostRatio = 3");
  set("ShowInjections = false");
  set("ShowInjectionStatistics = false");
  // x maps to SpecRoot and shares that image with the root, which gives the duplication of 2; a1
  // and b1 each lie two levels below their parent's image, for one omission each.
  ClArray skipping = geneTreesOf({"(([A]a1,[C]c1)x:2,[B]b1)"});
  // x -> SpecRoot, shared by the root (duplication 2); a1 and b1 lie two
  // levels below their parents' image (1 x 1 omission each).
  EXPECT_EQ(report(skipping),
            "1-е вложение.\n"
            "Цена вложения      : 8\n"
            "За счёт пропусков  : 2 * 3\n"
            "За счёт дупликаций : 2\n"
            "\n"
            "Суммарная цена вложения : 8\n");
}

// Leaf Z has no species in ((A,B),C), so the injection fails. Stdout gets only the total of -1,
// and stderr gets just two line ends.
TEST_F(InjectionReport, FailedInjectionPrintsOnlyTheFailedTotal) {
  ClArray missing = geneTreesOf({"(([A]a1,[Z]z1),[C]c1)"});
  StreamCapture err(std::cerr);
  EXPECT_EQ(report(missing), "Суммарная цена вложения : -1\n");
  EXPECT_EQ(err.text(), "\n\n");
}

}  // namespace
