// The evolutionary-events trees: file names, the two scenarios, the gains
// and the losses share, on the data set of AnalysisData.h.
//
// Losses per species node before any removal (duplications + omissions):
//   tree 1: R 2, AB 1, CD 2;  tree 2: AB 2, CD 2;  summed at R: 9.
// Without A2 tree 1 becomes ((A1,B1),(C1,D1)) and costs nothing: R sums to 4.
// Without A1 instead it becomes ((C1,(D1,A2)),B1): R 2, AB 2, CD 2, so R sums to 10.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/AnalysisData.h"
#include "analysis/EvolutionaryEvents.h"
#include "analysis/GeneWithCost.h"
#include "analysis/InjectionAnalysis.h"
#include "output/LogFile.h"
#include "settings/GlobalSettings.h"
#include "support/DefaultSettingsTest.h"
#include "support/InEnglish.h"
#include "support/ScratchDir.h"
#include "support/StreamCapture.h"

namespace {

using namespace analysis_test;

// The search resumes one character after each match, so overlapping matches count: "aa" occurs
// twice in "aaa".
int occurrences(const std::string& text, const std::string& pattern) {
  int n = 0;
  for (size_t p = text.find(pattern); p != std::string::npos; p = text.find(pattern, p + 1)) ++n;
  return n;
}

// Only a dot after the last slash starts an extension: "dir.x/Result" has none. Both outputs start
// as "junk", so each case also checks that an empty extension overwrites them.
TEST(EventTreeFileNamesTest, BaseAndExtensionSplitAtTheLastDotOfTheFileName) {
  const struct {
    const char* name;
    const char* base;
    const char* extension;
  } cases[] = {
      {"Result.ph", "Result", ".ph"},
      {"Result", "Result", ""},
      {"dir.x/Result", "dir.x/Result", ""},
      {"a/b.c/d.e", "a/b.c/d", ".e"},
      {"out/run.tree.ph", "out/run.tree", ".ph"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    String base("junk");
    String extension("junk");
    splitFileName(String(c.name), base, extension);
    EXPECT_EQ(base, c.base);
    EXPECT_EQ(extension, c.extension);
  }
}

// The seven suffixes go between the base and the extension, in the order the files are written.
// When the name has no extension, the dot in "a.b" stays in the directory and the names end with
// the suffix.
TEST(EventTreeFileNamesTest, SevenSuffixesInWritingOrder) {
  const std::vector<String> names = eventTreeFileNames(String("dir.x/Result.ph"));
  const char* expected[] = {
      "dir.x/Result-1a-non-gain-dup.ph",
      "dir.x/Result-1b-non-gain-sum-dup.ph",
      "dir.x/Result-1c-non-gain-losses.ph",
      "dir.x/Result-2a-gain-dup.ph",
      "dir.x/Result-2b-gain-sum-dup.ph",
      "dir.x/Result-2c-gain-losses.ph",
      "dir.x/Result-3-gains.ph",
  };
  ASSERT_EQ(names.size(), 7u);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(names[i], expected[i]);
  EXPECT_EQ(eventTreeFileNames(String("a.b/Result"))[6], "a.b/Result-3-gains");
}

// Sends the report, the events table, the seven event trees and the log into a scratch directory.
// The fixture holds the two hand-worked gene trees and the four-species tree.
class EvolutionaryEventsTest : public DefaultSettingsTest {
 protected:
  void SetUp() override {
    DefaultSettingsTest::SetUp();
    params.badGenesFileName = dir.file("BadGenes.html").c_str();
    params.resultFileName = dir.file("Result.ph").c_str();  // the events table beside it
    // The names come from the same Result.ph as the result file, so eventFile can rebuild them as
    // "Result" + suffix + ".ph".
    params.eventTreeFileNames = eventTreeFileNames(dir.file("Result.ph").c_str());
    params.evolutionaryEvents = true;
    set("LogAllowed = true");
    // tlog is not a fixture member, so it is opened here for each test and closed again in
    // TearDown.
    tlog.open(dir.file("run.log"));
    ASSERT_TRUE(tlog.is_open());
    addGeneTree(trees, kFirstTree);
    addGeneTree(trees, kSecondTree);
  }
  // logText may already have closed tlog, hence the check. clear() resets the stream's flags so
  // the next test opens it in a good state.
  void TearDown() override {
    if (tlog.is_open())
      tlog.close();
    tlog.clear();
    DefaultSettingsTest::TearDown();
  }
  std::string eventFile(const char* suffix) {
    return readWholeFile(dir.file(std::string("Result") + suffix + ".ph"));
  }
  // Closing tlog first pushes any buffered log lines into run.log before it is read.
  std::string logText() {
    tlog.close();
    return readWholeFile(dir.file("run.log"));
  }
  // A record that passes the default anomaly thresholds.
  static GeneWithCost anomalous(const char* gene, const char* species, int tree) {
    GeneWithCost g(String(gene), String(species), tree, String(""), -50.0, 1.0);
    g.dispersion = 5.0;
    g.costDeltaPValue = 0.01;
    g.dispersionPValue = 0.01;
    return g;
  }
  // Prints every gene tree followed by ';'. Comparing this before and after a run shows whether
  // the caller's trees were changed.
  std::string printedTrees() {
    std::ostringstream os;
    for (int i = 0; i < trees.size(); ++i) os << *trees[i] << ';';
    return os.str();
  }

  ScratchDir dir;
  AnalysisParameters params;  // the analysis prices with its own ratio, 0.1
  SpeciesTree species = speciesTree(kSpecies);
  ClArray trees;
  GenesTable table = genesTableOf({"A", "B", "C", "D"});
};

TEST_F(EvolutionaryEventsTest, RemovingTheAnomalousGeneWritesSevenTreesAndTheShare) {
  params.radius = 3;
  params.thresholds.dispersion = 1.5;
  params.thresholds.costDeltaPValue = 0.2;
  params.thresholds.dispersionPValue = 0.2;
  const std::string before = printedTrees();
  StreamCapture out(std::cout);
  ASSERT_EQ(analyseInjections(trees, species, table, params), 0);
  // The share is the losses summed at R before the removal minus those after, per removed gene: (9
  // - 4) / 1 = 5.
  EXPECT_EQ(out.text(), "(5) ");
  EXPECT_EQ(eventFile("-1a-non-gain-dup"), "((A,B)AB,(C,D)CD)R_2_;\n");
  EXPECT_EQ(eventFile("-1b-non-gain-sum-dup"), "((A,B)AB,(C,D)CD)R_2_;\n");
  // Summed over both trees: AB 1 + 2 = 3, CD 2 + 2 = 4, and R adds every node, 2 + 1 + 2 + 2 + 2 =
  // 9.
  EXPECT_EQ(eventFile("-1c-non-gain-losses"), "((A,B)AB_3_,(C,D)CD_4_)R_9_;\n");
  // Without A2 neither tree has a duplication, so the gain-scenario duplication trees carry no
  // counts.
  EXPECT_EQ(eventFile("-2a-gain-dup"), "((A,B)AB,(C,D)CD)R;\n");
  EXPECT_EQ(eventFile("-2b-gain-sum-dup"), "((A,B)AB,(C,D)CD)R;\n");
  // Tree 1 without A2 costs nothing, so only tree 2's losses remain: AB 2, CD 2, R 4.
  EXPECT_EQ(eventFile("-2c-gain-losses"), "((A,B)AB_2_,(C,D)CD_2_)R_4_;\n");
  // One gain at A and at each of its ancestors.
  EXPECT_EQ(eventFile("-3-gains"), "((A_1_,B)AB_1_,(C,D)CD)R_1_;\n");
  // The caller's gene trees keep A2.
  EXPECT_EQ(printedTrees(), before);

  const std::string log = logText();
  const std::string lossesTree = "((A,B)AB_3_,(C,D)CD_4_)R_9_;\n";
  // The log must hold the heading and the first tree together and in this order, in the default
  // language.
  EXPECT_NE(log.find(" * Пишу деревья со статистикой в соответствующие файлы.\n\n"
                     " * Non-Gain сценарий:\n 1) Дерево дупликаций:\n((A,B)AB,(C,D)CD)R_2_;\n"),
            std::string::npos);
  EXPECT_NE(log.find(" 3) Дерево сумм потерь:\n" + lossesTree), std::string::npos);
  // The removal message, with its count of one gene, must come right before the gain scenario
  // starts.
  EXPECT_NE(log.find("\n * Удаляю аномальные гены.\n * Аномальные гены удалены из ДдГ (1).\n\n"
                     " * Gain сценарий:\n"),
            std::string::npos);
  EXPECT_NE(log.find(" * Дерево приобретений:\n((A_1_,B)AB_1_,(C,D)CD)R_1_;\n"), std::string::npos);
  EXPECT_NE(log.find(" ! Доля потерь на 1 аномальный ген: 5\n"), std::string::npos);
  EXPECT_EQ(occurrences(log, "' успешно открыт на запись.\n"), 8);  // report + 7 trees
}

// Every "#name" link of the report has its anchor.
void expectLinksResolve(const std::string& html) {
  // Captures the target of each internal link. An anchor counts whether it is written as name='x'
  // or as name=x>.
  const std::regex href("href='#([^']*)'");
  for (std::sregex_iterator it(html.begin(), html.end(), href), end; it != end; ++it) {
    const std::string target = (*it)[1];
    EXPECT_TRUE(html.find("name='" + target + "'") != std::string::npos ||
                html.find("name=" + target + ">") != std::string::npos)
        << target;
  }
}

// The first run writes the report without pictures. The second run has the same data and directory
// and overwrites it with pictures on, so any difference comes from that flag alone.
TEST_F(EvolutionaryEventsTest, ReportPicturesShowTheHistogramsAndBothTrees) {
  params.radius = 3;
  params.thresholds.dispersion = 1.5;
  params.thresholds.costDeltaPValue = 0.2;
  params.thresholds.dispersionPValue = 0.2;
  StreamCapture out(std::cout);
  ASSERT_EQ(analyseInjections(trees, species, table, params), 0);
  const std::string plain = readWholeFile(dir.file("BadGenes.html"));
  EXPECT_EQ(occurrences(plain, "<svg "), 0);

  params.pictures = true;
  ASSERT_EQ(analyseInjections(trees, species, table, params), 0);
  const std::string html = readWholeFile(dir.file("BadGenes.html"));
  EXPECT_EQ(occurrences(html, "<svg "), 2 + 2);  // a histogram per gene tree, two trees
  EXPECT_EQ(occurrences(html, "<a href='#speciesTree'>"), 1);
  EXPECT_NE(html.find("<h3>Без аномальных генов (удалено 1)</h3>"), std::string::npos);
  // The species-tree picture must come before section part7 of the report.
  EXPECT_LT(html.find("<a name='speciesTree'>"), html.find("<a name='part7'>"));
  expectLinksResolve(html);
  // The tables of the histograms give way to the charts; the rest is the same report.
  EXPECT_EQ(occurrences(html, "bgcolor='#4080C0'"), 0);
  // No picture may appear before section part6.
  EXPECT_EQ(html.substr(0, html.find("<a name='part6'>")).find("<svg"), std::string::npos);
}

// In English the log, the report with its pictures and the events table hold
// no Russian byte; the trees and the table's columns are the same as in Russian.
TEST_F(EvolutionaryEventsTest, EnglishLogReportAndEventsTable) {
  params.radius = 3;
  params.thresholds.dispersion = 1.5;
  params.thresholds.costDeltaPValue = 0.2;
  params.thresholds.dispersionPValue = 0.2;
  params.pictures = true;
  // Kept for the whole test, so every message of the run below is written in English.
  const InEnglish english;
  StreamCapture out(std::cout);
  ASSERT_EQ(analyseInjections(trees, species, table, params), 0);
  EXPECT_EQ(out.text(), "(5) ");
  EXPECT_EQ(eventFile("-3-gains"), "((A_1_,B)AB_1_,(C,D)CD)R_1_;\n");

  const std::string html = readWholeFile(dir.file("BadGenes.html"));
  // npos means every byte of the report is ASCII.
  EXPECT_EQ(firstNonAscii(html), std::string::npos);
  EXPECT_NE(html.find("<h3>Without the anomalous genes (1 removed)</h3>"), std::string::npos);
  EXPECT_NE(html.find(">D</tspan> - duplications on the branch, "), std::string::npos);

  const std::string events = readWholeFile(dir.file("Result-events.tsv"));
  // Only the header row is compared. Its columns are fixed names that do not depend on the
  // language.
  EXPECT_EQ(events.substr(0, events.find('\n')),
            "node\tparent\tname\tspecies\tduplications\tomissions\tlosses\t"
            "duplications_without_anomalous\tomissions_without_anomalous\t"
            "losses_without_anomalous\tgains");
  EXPECT_EQ(firstNonAscii(events), std::string::npos);

  const std::string log = logText();
  EXPECT_NE(log.find(" * Writing the trees with their event counts to their files.\n\n"
                     " * Non-gain scenario:\n 1) Duplications tree:\n((A,B)AB,(C,D)CD)R_2_;\n"),
            std::string::npos);
  EXPECT_NE(log.find("\n * Removing the anomalous genes.\n"
                     " * Anomalous genes removed from the gene trees (1).\n\n"
                     " * Gain scenario:\n"),
            std::string::npos);
  EXPECT_NE(log.find(" * Gains tree:\n((A_1_,B)AB_1_,(C,D)CD)R_1_;\n"), std::string::npos);
  EXPECT_NE(log.find(" ! Losses per anomalous gene: 5\n"), std::string::npos);
  // The one Russian line left is the file-opening message, which is not the analysis's own.
  const std::string analysisPart = log.substr(log.find(" * Analysing the injections."));
  std::string withoutOpening;
  std::istringstream lines(analysisPart);
  // Lines naming the scratch directory are the file-opening messages. They are dropped, and every
  // other line must be ASCII.
  for (std::string line; std::getline(lines, line);) {
    if (line.find(dir.file("")) == std::string::npos)
      withoutOpening += line + "\n";
  }
  EXPECT_EQ(firstNonAscii(withoutOpening), std::string::npos) << withoutOpening;
}

// Tree 1 has no leaf Q9, so the removal fails and the pass returns -1 with the English message.
TEST_F(EvolutionaryEventsTest, EnglishMessageForAGeneThatCannotBeRemoved) {
  SrtArray genes;
  genes.add(anomalous("Q9", "A", 1));
  const InEnglish english;
  StreamCapture err(std::cerr);
  EXPECT_EQ(analyseEvolutionaryEvents(trees, species, genes, params), -1);
  EXPECT_EQ(err.text(), "Cannot remove gene 'Q9' from its gene tree.\n");
}

// Under the default thresholds no gene is anomalous, so nothing is printed and none of the four
// gain files is created.
TEST_F(EvolutionaryEventsTest, WithoutAnomalousGenesOnlyTheNonGainTreesAreWritten) {
  StreamCapture out(std::cout);
  ASSERT_EQ(analyseInjections(trees, species, table, params), 0);
  EXPECT_EQ(out.text(), "");
  EXPECT_EQ(eventFile("-1c-non-gain-losses"), "((A,B)AB_3_,(C,D)CD_4_)R_9_;\n");
  for (const char* suffix : {"-2a-gain-dup", "-2b-gain-sum-dup", "-2c-gain-losses", "-3-gains"})
    EXPECT_FALSE(std::ifstream(dir.file(std::string("Result") + suffix + ".ph")).good()) << suffix;
  EXPECT_NE(logText().find("\n * Ни один из генов не был признан аномальным.\n"),
            std::string::npos);
}

// Removing A1 adds a loss (9 before, 10 after): the share is -1, where an
// unsigned difference would have wrapped to 4294967295.
TEST_F(EvolutionaryEventsTest, LossesRisingAfterTheRemovalGiveANegativeShare) {
  SrtArray genes;
  genes.add(anomalous("A1", "A", 1));
  StreamCapture out(std::cout);
  ASSERT_EQ(analyseEvolutionaryEvents(trees, species, genes, params), 0);
  // 9 losses before and 10 after give (9 - 10) / 1 = -1.
  EXPECT_EQ(out.text(), "(-1) ");
  EXPECT_EQ(eventFile("-2c-gain-losses"), "((A,B)AB_4_,(C,D)CD_4_)R_10_;\n");
  EXPECT_NE(logText().find(" ! Доля потерь на 1 аномальный ген: -1\n"), std::string::npos);
}

// A2 is filed under species Z, which the species tree lacks. Its gain is reported with both names
// and skipped, while D1 still adds a gain at D, CD and R.
TEST_F(EvolutionaryEventsTest, AGainAtASpeciesMissingFromTheTreeIsReportedAndSkipped) {
  SrtArray genes;
  genes.add(anomalous("A2", "Z", 1));
  genes.add(anomalous("D1", "D", 1));
  StreamCapture out(std::cout);
  StreamCapture err(std::cerr);
  ASSERT_EQ(analyseEvolutionaryEvents(trees, species, genes, params), 0);
  EXPECT_NE(err.text().find("'A2'"), std::string::npos) << err.text();
  EXPECT_NE(err.text().find("'Z'"), std::string::npos) << err.text();
  EXPECT_EQ(eventFile("-3-gains"), "((A,B)AB,(C,D_1_)CD_1_)R_1_;\n");
  // Tree 1 loses both genes before it is injected again: ((A1,B1),C1) leaves one
  // omission at CD; (9 - 5) / 2 losses per removed gene.
  EXPECT_EQ(eventFile("-2c-gain-losses"), "((A,B)AB_2_,(C,D)CD_3_)R_5_;\n");
  EXPECT_EQ(out.text(), "(2) ");
}

TEST_F(EvolutionaryEventsTest, AGeneThatCannotBeRemovedFailsThePass) {
  SrtArray genes;
  genes.add(anomalous("Q9", "A", 1));
  StreamCapture err(std::cerr);
  EXPECT_EQ(analyseEvolutionaryEvents(trees, species, genes, params), -1);
  // The default-language message has the same form as the English one.
  EXPECT_EQ(err.text(), "Не удаётся удалить ген 'Q9' из дерева генов.\n");
}

// The missing subdirectory makes every tree file unopenable. The exact error text shows that the
// first file in writing order, 1a, is the only one reported and the pass stops with -1.
TEST_F(EvolutionaryEventsTest, ATreeFileThatCannotBeOpenedFailsThePass) {
  const std::string result = dir.file("missing/Result.ph");
  params.eventTreeFileNames = eventTreeFileNames(result.c_str());
  StreamCapture err(std::cerr);
  EXPECT_EQ(analyseInjections(trees, species, table, params), -1);
  EXPECT_EQ(err.text(), "Не удаётся открыть файл '" +
                            dir.file("missing/Result-1a-non-gain-dup.ph") + "' на запись.\n");
}

}  // namespace
