// The HTML report written by analyseInjections, in both modes, on the data
// set of AnalysisData.h with thresholds under which only A2 of the first
// tree is anomalous.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <string>

#include "analysis/AnalysisData.h"
#include "analysis/AnalysisReport.h"
#include "analysis/EvolutionaryEvents.h"
#include "analysis/InjectionAnalysis.h"
#include "output/LogFile.h"
#include "settings/GlobalSettings.h"
#include "support/DefaultSettingsTest.h"
#include "support/InEnglish.h"
#include "support/ScratchDir.h"
#include "support/StreamCapture.h"

namespace {

using namespace analysis_test;

// The start of every report in the default language, a head declaring koi8-r. The tests expect one
// empty line right after it.
const std::string kPageHead =
    "<html>\n<head>\n<meta http-equiv='Content-Type' content='text/html; charset=koi8-r'>\n"
    "<title>Списки информации о генах и COG'ах</title>\n</head>\n<body>\n";
// Every report ends with this, with no newline after the closing tag.
const std::string kPageFoot = "\n</body>\n</html>";

// Each search restarts one byte past the previous hit, so overlapping matches count: "aa" occurs
// twice in "aaa".
int occurrences(const std::string& text, const std::string& pattern) {
  int n = 0;
  for (size_t p = text.find(pattern); p != std::string::npos; p = text.find(pattern, p + 1)) ++n;
  return n;
}

// The size check keeps the compare offset from wrapping below zero when the tail is longer than
// the text.
bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Each test gets a fresh scratch directory holding the report and event-tree paths, plus the two
// gene trees of AnalysisData.h. Tests that want A2 flagged call makeA2Anomalous before running the
// analysis.
class AnalysisReportTest : public DefaultSettingsTest {
 protected:
  void SetUp() override {
    DefaultSettingsTest::SetUp();
    reportPath = dir.file("BadGenes.html");
    params.badGenesFileName = reportPath.c_str();
    // Event trees are written inside the scratch directory too.
    params.eventTreeFileNames = eventTreeFileNames(dir.file("Result.ph").c_str());
    addGeneTree(trees, kFirstTree);
    addGeneTree(trees, kSecondTree);
  }
  void TearDown() override {
    // A test that opened the log but failed before logText still gets it closed here. clear resets
    // the stream's error flags for the next test.
    if (tlog.is_open())
      tlog.close();
    tlog.clear();
    DefaultSettingsTest::TearDown();
  }
  // Thresholds under which A2 (cost -100 %, dispersion 1.6, both p-values
  // 1/5) is the only anomalous gene.
  void makeA2Anomalous() {
    // A2's dispersion of 1.6 exceeds 1.5, and its p-values of 1/5 equal the 0.2 p-value
    // thresholds.
    params.radius = 3;
    params.thresholds.dispersion = 1.5;
    params.thresholds.costDeltaPValue = 0.2;
    params.thresholds.dispersionPValue = 0.2;
  }
  std::string runAnalysis() {
    // EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a function that returns a
    // value. On failure, whatever file exists is still read.
    EXPECT_EQ(analyseInjections(trees, species, table, params), 0);
    return readWholeFile(reportPath);
  }
  void openLog() {
    // Logging must be allowed in the settings before the log is opened.
    globalSettings.set(String("LogAllowed = true"));
    tlog.open(dir.file("run.log"));
    // A failing ASSERT only returns from this helper; the calling test carries on.
    ASSERT_TRUE(tlog.is_open());
  }
  std::string logText() {
    // Closing flushes the log before it is read back.
    tlog.close();
    return readWholeFile(dir.file("run.log"));
  }

  ScratchDir dir;
  AnalysisParameters params;
  std::string reportPath;
  SpeciesTree species = speciesTree(kSpecies);
  ClArray trees;
  GenesTable table = genesTableOf({"C", "A", "D", "B"});
};

// The single row A2 gets in each gene list. Its species and tree cells link to the anchors spec_A
// and treeNo1 of sections 3 and 2.
const char* const kA2Row =
    "  <tr bgcolor='#FFFFFF'><td nowrap>A2 </td>"
    "<td nowrap align='center'><a href='#spec_A'>A</a> </td>"
    "<td nowrap><a href='#treeNo1'>first</a> </td>"
    "<td nowrap>-100% </td>"
    "<td nowrap align='center'>0.2 </td>"
    "<td nowrap>1 </td>"
    "<td nowrap align='center'>1.6 </td>"
    "<td nowrap align='center'>0.2 </td>"
    "<td nowrap>-1.59&sigma; </td>"
    "<td><font size='2'>2/4, 3/4</font> </td></tr>\n";

TEST_F(AnalysisReportTest, NormalModeHasTitleContentsPartsAndAppendix) {
  makeA2Anomalous();
  const std::string text = runAnalysis();
  // ASSERT, because with a wrong head the rest is not worth checking. The message shows the first
  // 300 bytes.
  ASSERT_EQ(text.compare(0, kPageHead.size() + 1, kPageHead + "\n"), 0) << text.substr(0, 300);
  EXPECT_TRUE(endsWith(text, "</ul>\n" + kPageFoot));
  EXPECT_NE(text.find("\n<a name='begining'></a>\n<center><h1>" + reportPath +
                      "</h1></center>\n"
                      "<p>Это - выходной файл программы Morvex, содержащий различные сведения "
                      "о соответствии отдельных генов и деревьев генов вложению вцелом.</p>\n"
                      "<center><h2><a name='contents'>Содержание</a></h2></center>\n<ul>\n"
                      "  <li><a href='#part0'>Раздел 0. Средние величины ПпЦВ внутри ДдГ.</a>\n"),
            std::string::npos);
  const char* titles[] = {
      "Раздел 0. Средние величины ПпЦВ внутри ДдГ.",
      "Раздел 1. &quot;Сквозной&quot; список ПпЦВ.",
      "Раздел 2. Список ПпЦВ, сгруппированых по ДдГ.",
      "Раздел 3. Список ПпЦВ, сгруппированых по видам.",
      "Раздел 4. Статистика по ценам вложения ДдГ.",
      "Раздел 5. Статистика по ПпЦВ и рассеиванию в разных ДдГ.",
      "Раздел 6. Гистограммы распределения ЦВ в ДГ.",
      "Приложение A. Условные обозначения и сокращения.",
  };
  size_t last = 0;
  // Each of the eight titles must appear once in the contents and once as a part heading that
  // links back to the contents.
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    const std::string k_ = std::to_string(k);
    EXPECT_EQ(occurrences(text, "  <li><a href='#part" + k_ + "'>" + titles[k] + "</a>\n"), 1);
    const size_t part = text.find("\n<p><hr><a name='part" + k_ +
                                  "'></a>\n"
                                  "<center><h2><a href='#contents'>" +
                                  titles[k] + "</a></h2></center>\n");
    ASSERT_NE(part, std::string::npos);
    EXPECT_GT(part, last);  // parts in order
    last = part;
  }
}

TEST_F(AnalysisReportTest, AnomalousGeneAppearsInTheThreeGeneLists) {
  makeA2Anomalous();
  const std::string text = runAnalysis();
  // Three rows: one in each of sections 1, 2 and 3.
  EXPECT_EQ(occurrences(text, kA2Row), 3);
  EXPECT_EQ(occurrences(text, "<td nowrap>A1 </td>"), 0);
  // Section 2: one heading row per tree, anchoring the tree links.
  EXPECT_NE(text.find("  <tr><th colspan='10' bgcolor='#E0E0E0'><a name='treeNo1'></a>"
                      "1-е ДГ: &laquo;first&raquo; </th></tr>\n" +
                      std::string(kA2Row) +
                      "  <tr><th colspan='10' bgcolor='#E0E0E0'><a name='treeNo2'></a>"
                      "2-е ДГ: &laquo;second&raquo; </th></tr>\n</table>\n"),
            std::string::npos);
  // Section 3: species in table order, unquoted anchors for the gene links.
  EXPECT_NE(text.find("  <tr><th colspan='10' bgcolor='#E0E0E0'><a name=spec_A></a>"
                      "Вид &laquo;A&raquo; </th></tr>\n" +
                      std::string(kA2Row) +
                      "  <tr><th colspan='10' bgcolor='#E0E0E0'><a name=spec_B></a>"
                      "Вид &laquo;B&raquo; </th></tr>\n"),
            std::string::npos);
  // Every species of the table gets exactly one anchor, whether or not it has anomalous genes.
  for (const char* s : {"A", "B", "C", "D"})
    EXPECT_EQ(occurrences(text, std::string("<a name=spec_") + s + "></a>"), 1) << s;
}

TEST_F(AnalysisReportTest, TreeStatisticsRows) {
  makeA2Anomalous();
  const std::string text = runAnalysis();
  // Section 0.
  EXPECT_NE(text.find("<th>No. </th><th>имя ДГ </th><th>среднее<br>ПЦВ </th><th>СКО<br>ПпЦВ </th>"
                      "</tr>\n"
                      "  <tr bgcolor='#FFFFFF'><td align='right'>1 </td><td>first </td>"
                      "<td>-26.087% </td><td>46.5238% </td></tr>\n"
                      "  <tr bgcolor='#FFFFFF'><td align='right'>2 </td><td>second </td>"
                      "<td>250% </td><td>0% </td></tr>\n</table>\n"),
            std::string::npos);
  // Section 4: costs 2.3 and 0.4, normalized 0.46 and 0.1; tree 2 is the cheaper.
  EXPECT_NE(text.find("  <tr><td>Средняя ЦВ ДдГ: </td><td>1.35 </td></tr>\n"), std::string::npos);
  // (0.46 + 0.1) / 2 = 0.28, just as the mean cost above is (2.3 + 0.4) / 2 = 1.35.
  EXPECT_NE(text.find("  <tr><td>Средняя нормированная ЦВ ДдГ: </td><td>0.28 </td></tr>\n"),
            std::string::npos);
  // Tree 1 ranks 2 behind the cheaper tree 2. Its cost 2.3 divided by the 5 in the next column
  // gives the normalized 0.46.
  EXPECT_NE(text.find("  <tr bgcolor='#FFFFFF'><td nowrap align='right'>1. </td>"
                      "<th nowrap><a href='#treeNo1'>first</a> </th>"
                      "<td nowrap align='right'>2 </td><td nowrap>2.3 </td>"
                      "<td nowarp align='right'>5 </td><td nowarp>0.46 </td>"
                      "<td nowrap>0.18 </td><td nowrap>0.707107 </td><td nowrap>1.16 </td></tr>\n"),
            std::string::npos);
  // Tree 2's row: rank 1, cost 0.4, and 0.4 / 4 = 0.1.
  EXPECT_NE(text.find("<td nowrap align='right'>1 </td><td nowrap>0.4 </td>"
                      "<td nowarp align='right'>4 </td>"),
            std::string::npos);
  // Section 5: the tree with the more scattered genes first.
  EXPECT_NE(text.find("  <tr><td>Среднее (среднего рассеивания) по всем ДдГ: </td><td>1.58 </td>"
                      "</tr>\n"),
            std::string::npos);
  // Tree 2, with mean dispersion 2, comes before tree 1 with 1.16. Their mean, (2 + 1.16) / 2 =
  // 1.58, is the line checked above.
  EXPECT_NE(text.find("  <tr bgcolor='#FFFFFF'><td nowrap>2 </td>"
                      "<td nowrap><a href='#treeNo2'>second</a> </td>"
                      "<td nowrap align='center'>2 </td><td nowrap align='center'>0.5 </td>"
                      "<td nowrap align='center'>250 </td><td nowrap align='center'>1 </td></tr>\n"
                      "  <tr bgcolor='#FFFFFF'><td nowrap>1 </td>"),
            std::string::npos);
}

// The rank is the first sorted position holding a tree equal to this one
// (same leaves and shape, in any child order): the head, or one of the same cost.
TEST_F(AnalysisReportTest, TreeRanksPointAtTheFirstEqualTreeOfTheSameCost) {
  addGeneTree(trees, "((B1,D1),(A1,C1))third");   // equal to "second", cost 0.4
  addGeneTree(trees, "((A2,C2),(B2,D2))fourth");  // cost 0.4, other genes
  addGeneTree(trees, "((A3,B3),(C3,D3))zero");    // cost 0: the head
  const std::string text = runAnalysis();
  // Sorted by cost, zero comes first and first comes last at 2.3. Positions 2 and 3 hold second
  // and third at 0.4, so third takes second's rank 2 as an equal tree. Fourth, also at 0.4 but
  // with other genes, keeps its own position 4.
  const struct {
    int tree;
    const char* name;
    int rank;
  } cases[] = {
      {1, "first", 5}, {2, "second", 2}, {3, "third", 2}, {4, "fourth", 4}, {5, "zero", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string n = std::to_string(c.tree);
    EXPECT_NE(text.find("<td nowrap align='right'>" + n + ". </td><th nowrap><a href='#treeNo" + n +
                        "'>" + c.name + "</a> </th><td nowrap align='right'>" +
                        std::to_string(c.rank) + " </td>"),
              std::string::npos);
  }
}

TEST_F(AnalysisReportTest, HistogramsOnePerTreeAndTheSortedAbbreviations) {
  const std::string text = runAnalysis();
  // Each histogram is framed by a table titled with the tree's label.
  EXPECT_NE(text.find("<center><table width='90%' bgcolor='#E0E0E0'><tr><th>\n"
                      "1-е ДГ: &laquo;first&raquo;</th></tr>\n<tr><td>\n<table width='100%'"),
            std::string::npos);
  // Tree 2 has no cut that lowers its cost: an empty histogram.
  EXPECT_NE(text.find("    N=0, min=-100, max=-4.348.\n"), std::string::npos);
  // Tree 1's histogram holds three values, printed with the same range.
  EXPECT_NE(text.find("    N=3, min=-100, max=-4.348.\n"), std::string::npos);
  // Even the empty histogram must print no NaN anywhere on the page.
  EXPECT_EQ(text.find("nan"), std::string::npos);
  // The appendix lists the abbreviations in sorted order and closes the page.
  EXPECT_NE(text.find("<ul>\n"
                      "  <li>ЦцВв - цены вложений</li>\n"
                      "  <li>ЦВ - цена вложения</li>\n"
                      "  <li>ДдГ - деревья генов (белков)</li>\n"
                      "  <li>ДдВ - деревья видов</li>\n"
                      "  <li>ДГ - дерево генов (белков)</li>\n"
                      "  <li>ДВ - дерево видов</li>\n"
                      "  <li>ПпЦВ - приращения цены вложения</li>\n"
                      "  <li>ПЦВ - приращение цены вложения</li>\n"
                      "  <li>СКО - среднеквадратичное отклонение</li>\n"
                      "</ul>\n" +
                      kPageFoot),
            std::string::npos);
}

// With the default thresholds no gene is flagged, yet the headings stay. That leaves two tree
// anchors, four species anchors and the header row of each of the three gene lists.
TEST_F(AnalysisReportTest, WithoutAnomalousGenesTheListsHoldOnlyHeadings) {
  const std::string text = runAnalysis();
  EXPECT_EQ(occurrences(text, "  <tr bgcolor='#FFFFFF'><td nowrap>A"), 0);
  EXPECT_EQ(occurrences(text, "<a name='treeNo"), 2);
  EXPECT_EQ(occurrences(text, "<a name=spec_"), 4);
  EXPECT_EQ(occurrences(text, "<th>имя гена</th>"), 3);
}

TEST_F(AnalysisReportTest, SimpleModeIsTwoBareTables) {
  makeA2Anomalous();
  params.simpleOutput = true;
  // The whole page is compared. A2's -100% increment appears negated as 100%. Table 2 shows each
  // tree's section 0 mean negated (250% as -250, -26.087% as 26.087) and orders trees by mean
  // dispersion, 2 before 1.16.
  EXPECT_EQ(runAnalysis(),
            kPageHead + "\n" +
                "\n<h2>Таблица 1. Распределение артефактных генов по КОГам</h2>\n"
                "<table border>\n"
                "  <tr><th>КОГ </th><th>ген </th><th>вид </th><th>-F<sub>g</sub> </th>"
                "<th>R<sub>g</sub> </th></tr>\n"
                "  <tr><td>first </td><td>A2 </td><td>A </td><td>100% </td><td>1.6 </td></tr>\n"
                "</table>\n"
                "\n<h2>Таблица 2. КОГи в порядке убывания &lt;R<sub>g</sub>&gt;</h2>\n"
                "<table border>\n"
                "  <tr><th>No. ДГ </th><th>имя ДГ </th><th>-&lt;F<sub>g</sub>&gt; </th>"
                "<th>&lt;R<sub>g</sub>&gt; </th></tr>\n"
                "  <tr><td>2 </td><td>second </td><td>-250 </td><td>2 </td></tr>\n"
                "  <tr><td>1 </td><td>first </td><td>26.087 </td><td>1.16 </td></tr>\n"
                "</table>\n" +
                kPageFoot);
}

TEST_F(AnalysisReportTest, TreeLabels) {
  EXPECT_EQ(treeLabel(1, String("COG1")), "1-е ДГ: &laquo;COG1&raquo;");
  // An empty name leaves only the ordinal part of the label.
  EXPECT_EQ(treeLabel(12, String("")), "12-е ДГ");
}

// The analysis prices with its own ratio and leaves the user's setting alone.
TEST_F(AnalysisReportTest, LogLinesAndTheCostRatioIsLeftAlone) {
  openLog();
  EXPECT_EQ(analyseInjections(trees, species, table, params), 0);
  const std::string log = logText();
  EXPECT_NE(log.find("\n * Начинаю анализ вложений.\n * Коэффициент стоимости заменён на 0.1.\n"),
            std::string::npos);
  EXPECT_NE(log.find(" * Файл '" + reportPath +
                     "' успешно открыт на запись.\n"
                     " * Пишу список ПпЦВ в файл \"" +
                     reportPath + "\".\n"),
            std::string::npos);
  // The setting still reads 1.0 even though the log reports 0.1.
  EXPECT_DOUBLE_EQ(globalSettings.getRealSettingValue("CostRatio"), 1.0);
}

TEST_F(AnalysisReportTest, NoReplacementLineWhenTheRatiosAgree) {
  // Set to the ratio the analysis puts in place, so no replacement is logged.
  params.searchCostRatio = 0.1;
  openLog();
  EXPECT_EQ(analyseInjections(trees, species, table, params), 0);
  EXPECT_EQ(logText().find("Коэффициент стоимости"), std::string::npos);
}

TEST_F(AnalysisReportTest, AReportThatCannotBeOpenedFailsTheAnalysis) {
  const std::string path = dir.file("missing/BadGenes.html");
  params.badGenesFileName = path.c_str();
  // err collects what is written to std::cerr while it lives.
  StreamCapture err(std::cerr);
  EXPECT_EQ(analyseInjections(trees, species, table, params), -1);
  EXPECT_EQ(err.text(), "Не удаётся открыть файл '" + path + "' на запись.\n");
  // The setting stays at 1.0 on this failure path as well.
  EXPECT_DOUBLE_EQ(globalSettings.getRealSettingValue("CostRatio"), 1.0);
}

TEST_F(AnalysisReportTest, AFailedInjectionWritesNoReport) {
  addGeneTree(trees, "((A1,E1),B1)");  // species E is not in the species tree
  StreamCapture err(std::cerr);
  EXPECT_EQ(analyseInjections(trees, species, table, params), -1);
  // Only the empty lines each failing level adds.
  EXPECT_FALSE(err.text().empty());
  EXPECT_EQ(err.text().find_first_not_of('\n'), std::string::npos);
  // No report file is left behind.
  EXPECT_FALSE(std::ifstream(reportPath).good());
}

TEST_F(AnalysisReportTest, EnglishReportHasEnglishHeadingsAndNoKoi8Byte) {
  makeA2Anomalous();
  const InEnglish english;
  const std::string text = runAnalysis();
  // On failure, the message shows up to 80 bytes before the first non-ASCII byte. The min keeps
  // the start from going below zero.
  EXPECT_EQ(firstNonAscii(text), std::string::npos)
      << text.substr(firstNonAscii(text) - std::min<size_t>(firstNonAscii(text), 80), 120);
  const std::string head =
      "<html>\n<head>\n<meta http-equiv='Content-Type' content='text/html; charset=koi8-r'>\n"
      "<title>Genes and COGs: how well each fits the injection</title>\n</head>\n";
  // Only the title is translated; the head still declares koi8-r.
  EXPECT_EQ(text.compare(0, head.size(), head), 0) << text.substr(0, 200);
  EXPECT_NE(text.find("<center><h2><a name='contents'>Contents</a></h2></center>\n<ul>\n"
                      "  <li><a href='#part0'>Section 0. Mean cost increments within each gene "
                      "tree.</a>\n"),
            std::string::npos);
  EXPECT_NE(text.find("  <tr bgcolor='#C0C0C0'><th>gene</th><th>species</th><th>GT name</th>"
                      "<th>CI (%)</th>"),
            std::string::npos);
  // The row cells hold no translated words, so the same kA2Row follows the English headings.
  EXPECT_NE(text.find("<a name='treeNo1'></a>Gene tree 1: &laquo;first&raquo; </th></tr>\n" +
                      std::string(kA2Row)),
            std::string::npos);
  EXPECT_NE(
      text.find("<a name=spec_A></a>Species &laquo;A&raquo; </th></tr>\n" + std::string(kA2Row)),
      std::string::npos);
  // The same mean of 1.35 as in the Russian report.
  EXPECT_NE(text.find("  <tr><td>Mean IC of the GTs: </td><td>1.35 </td></tr>\n"),
            std::string::npos);
  // The abbreviations in the English byte order.
  EXPECT_NE(text.find("<ul>\n  <li>CI - cost increment"), std::string::npos);
  // ST sorts before STs, since a prefix comes first in byte order.
  EXPECT_NE(text.find("  <li>ST - species tree</li>\n  <li>STs - species trees</li>\n</ul>\n"),
            std::string::npos);
}

TEST_F(AnalysisReportTest, EnglishSimpleTables) {
  makeA2Anomalous();
  params.simpleOutput = true;
  const InEnglish english;
  const std::string text = runAnalysis();
  EXPECT_EQ(firstNonAscii(text), std::string::npos);
  // Table 1's row is byte for byte the one in the Russian simple report.
  EXPECT_NE(
      text.find("\n<h2>Table 1. Artefact genes by COG</h2>\n<table border>\n"
                "  <tr><th>COG </th><th>gene </th><th>species </th><th>-F<sub>g</sub> </th>"
                "<th>R<sub>g</sub> </th></tr>\n"
                "  <tr><td>first </td><td>A2 </td><td>A </td><td>100% </td><td>1.6 </td></tr>\n"),
      std::string::npos);
  EXPECT_NE(text.find("  <tr><th>GT No. </th><th>GT name </th><th>-&lt;F<sub>g</sub>&gt; </th>"),
            std::string::npos);
}

TEST_F(AnalysisReportTest, EnglishLogLines) {
  const InEnglish english;
  openLog();
  EXPECT_EQ(analyseInjections(trees, species, table, params), 0);
  const std::string log = logText();
  EXPECT_NE(log.find("\n * Analysing the injections.\n * The cost ratio is replaced by 0.1.\n"),
            std::string::npos);
  EXPECT_NE(log.find(" * Writing the cost increments to the file \"" + reportPath + "\".\n"),
            std::string::npos);
}

// True when every byte sequence of `text` is a well-formed UTF-8 character.
bool isUtf8(const std::string& text) {
  // The lead byte sets the sequence length: below 0x80 gives one byte, 110xxxxx two, 1110xxxx
  // three, 11110xxx four, and anything else gives 0. For example, 0xD1 >> 5 == 6 gives a two-byte
  // sequence.
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    // A lead byte of no known kind, or a sequence cut off by the end of the text, fails.
    if (length == 0 || i + length > text.size())
      return false;
    for (size_t k = 1; k < length; ++k) {
      // Each byte after the lead must have the form 10xxxxxx.
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
        return false;
    }
    i += length;
  }
  return true;
}

// Under UTF-8 the page says so, the program's Russian words are converted and
// a name that is UTF-8 already is written as it was read, not converted twice.
TEST_F(AnalysisReportTest, Utf8ReportConvertsTheTextsButNotTheNames) {
  makeA2Anomalous();
  params.encoding = TextEncoding::Utf8;
  params.pictures = true;
  // u8 literals hold the expected bytes in UTF-8, the encoding the report is written in.
  const std::string hedgehog = u8"\u0451\u0436";  // a tree name read from a UTF-8 file
  ClArray named;
  addGeneTree(named, std::string(kFirstTree) + "_" + hedgehog);
  addGeneTree(named, kSecondTree);
  ASSERT_EQ(analyseInjections(named, species, table, params), 0);
  const std::string text = readWholeFile(reportPath);
  // Under UTF-8 the head uses a meta charset element instead of the koi8-r http-equiv line.
  const std::string head = "<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
  EXPECT_EQ(text.compare(0, head.size(), head), 0) << text.substr(0, 100);
  EXPECT_EQ(text.find("charset=koi8-r"), std::string::npos);
  // Checks the whole page, both the converted words and the copied name.
  EXPECT_TRUE(isUtf8(text));
  EXPECT_NE(text.find(u8"<h2><a href='#contents'>Раздел 1. &quot;Сквозной&quot; список "
                      u8"ПпЦВ.</a></h2>"),
            std::string::npos);
  // The expected bytes are the name exactly as read, so a second conversion would make this search
  // fail.
  EXPECT_NE(text.find(u8"1-е ДГ: &laquo;first_" + hedgehog + "&raquo;"), std::string::npos);
  // The pictures' Russian labels are converted too.
  EXPECT_NE(text.find(u8">Число генов</text>"), std::string::npos);
}

}  // namespace
