/*
 * Checks the report's SVG pictures: a histogram of gene counts per bin and a species tree with
 * event counts on its branches. Each test writes a picture into a string stream and searches for
 * exact fragments of elements, colours and labels. expectBalanced confirms that the few element
 * kinds used open and close in pairs. The texts are Russian unless an InEnglish object exists, and
 * a ReportTexts argument selects UTF-8 output.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "analysis/ReportPictures.h"
#include "support/InEnglish.h"

namespace {

// Each search starts one character after the previous match, so overlapping matches count: "aa"
// appears twice in "aaa".
int occurrences(const std::string& text, const std::string& pattern) {
  int n = 0;
  for (size_t p = text.find(pattern); p != std::string::npos; p = text.find(pattern, p + 1)) ++n;
  return n;
}

// Every element opened is closed: the picture is well formed as far as the
// report's few element kinds go.
void expectBalanced(const std::string& svg) {
  EXPECT_EQ(occurrences(svg, "<svg "), 1);
  EXPECT_EQ(occurrences(svg, "</svg>"), 1);
  EXPECT_EQ(occurrences(svg, "<text "), occurrences(svg, "</text>"));
  EXPECT_EQ(occurrences(svg, "<tspan "), occurrences(svg, "</tspan>"));
}

TEST(HistogramSvg, BarsCarryTheirCountsAndBinsTheirCentres) {
  // The range -10 to 0 is split into 4 bins of width 2.5. The values -9 and -9.5 fall in the first
  // bin and -1 falls in the last, giving bars of 2 and 1 and centres -8.75, -6.25, -3.75 and
  // -1.25.
  Gistogram h(-10.0, 0.0, 4);
  for (double x : {-9.0, -9.5, -1.0}) h.addValue(x);
  std::ostringstream os;
  writeHistogramSvg(os, h);
  const std::string svg = os.str();
  expectBalanced(svg);
  // The bar fill colour appears once per non-empty bin, so the two empty bins draw no bar.
  EXPECT_EQ(occurrences(svg, "fill='#4080C0'"), 2);  // two bins hold values
  EXPECT_NE(svg.find("font-weight='bold'>2</text>"), std::string::npos);
  EXPECT_NE(svg.find("font-weight='bold'>1</text>"), std::string::npos);
  for (const char* centre : {">-8.75</text>", ">-6.25</text>", ">-3.75</text>", ">-1.25</text>"})
    EXPECT_NE(svg.find(centre), std::string::npos) << centre;
  EXPECT_NE(svg.find(">Число генов</text>"), std::string::npos);
  EXPECT_NE(svg.find("Приращение цены вложения при удалении гена"), std::string::npos);
  // The note about having no genes appears only when every bin is empty.
  EXPECT_EQ(svg.find("нет генов"), std::string::npos);
}

TEST(HistogramSvg, AnEmptyHistogramSaysSoAndDrawsNoBar) {
  // With 16 bins and no value added, every bin is empty.
  Gistogram h(-10.0, 0.0, 16);
  std::ostringstream os;
  writeHistogramSvg(os, h);
  expectBalanced(os.str());
  EXPECT_EQ(occurrences(os.str(), "fill='#4080C0'"), 0);
  // The "<=" of the note is escaped as &lt; inside the SVG text.
  EXPECT_NE(os.str().find("нет генов с ПЦВ &lt;= 0"), std::string::npos);
}

// ((A,B)x&y,C<1>) with counts on the branches of x&y and C.
SpeciesEvents smallTree() {
  SpeciesEvents events;
  auto node = [&events](int parent, int depth, const char* name) {
    SpeciesNodeEvents n;
    // Ids are the position in the vector plus one, and a parent is given by its id. So the root is
    // 1, x&y is 2 and C<1> is 5, and parent 0 marks the root.
    n.id = static_cast<int>(events.nodes.size()) + 1;
    n.parent = parent;
    n.depth = depth;
    n.name = name;
    events.nodes.push_back(n);
    return &events.nodes.back();
  };
  node(0, 0, "");
  node(1, 1, "x&y");
  node(2, 2, "A");
  node(2, 2, "B");
  node(1, 1, "C<1>");
  // Index 1 is x&y and index 4 is C<1>. Slot [0] holds the counts of scenario 0 and slot [1] those
  // of scenario 1; the last argument of writeSpeciesTreeSvg chooses between them.
  events.nodes[1].duplications[0] = 7;
  events.nodes[1].omissions[1] = 3;
  events.nodes[4].omissions[0] = 12;
  return events;
}

TEST(SpeciesTreeSvg, DrawsEveryBranchWithTheCountsOfTheChosenScenario) {
  const SpeciesEvents events = smallTree();
  std::ostringstream all, without;
  writeSpeciesTreeSvg(all, events, 0);
  writeSpeciesTreeSvg(without, events, 1);
  for (const std::string& svg : {all.str(), without.str()}) {
    expectBalanced(svg);
    // Five nodes give five branch lines, and the two inner nodes, the root and x&y, get one extra
    // line each.
    EXPECT_EQ(occurrences(svg, "<line "), 5 + 2);  // a branch per node, a bar per inner node
    EXPECT_NE(svg.find(">A</text>"), std::string::npos);
    // Names are written with <, > and & escaped.
    EXPECT_NE(svg.find(">C&lt;1&gt;</text>"), std::string::npos);
    EXPECT_NE(svg.find(">x&amp;y</text>"), std::string::npos);
  }
  EXPECT_NE(all.str().find("fill='#C03020'>Д 7</text>"), std::string::npos);
  EXPECT_NE(all.str().find("fill='#2050B0'>П 12</text>"), std::string::npos);
  // The omission count of 3 is stored only for scenario 1, so scenario 0 must not show it.
  EXPECT_EQ(all.str().find(">П 3</text>"), std::string::npos);
  EXPECT_NE(without.str().find("fill='#2050B0'>П 3</text>"), std::string::npos);
  // In scenario 1 the duplication count of x&y is zero and is still drawn, in the grey fill.
  EXPECT_NE(without.str().find("fill='#B0B0B0'>Д 0</text>"), std::string::npos);
}

TEST(SpeciesTreeSvg, LeavesTakeRowsInOrderAndAParentSitsBetweenItsChildren) {
  std::ostringstream os;
  writeSpeciesTreeSvg(os, smallTree(), 0);
  const std::string svg = os.str();
  // Leaf name y positions (text is drawn 4 below the branch): rows of 34.
  auto yOfLabel = [&svg](const std::string& label) {
    // The search finds the label's text element, and the last y=' before it is that element's own
    // y attribute. stod then reads the number that follows, stopping at the quote.
    const size_t at = svg.rfind("y='", svg.find(">" + label + "</text>"));
    return std::stod(svg.substr(at + 3));
  };
  const double a = yOfLabel("A"), b = yOfLabel("B"), c = yOfLabel("C&lt;1&gt;");
  // Each leaf takes a row 34 units below the previous one, in the order the leaves were added.
  EXPECT_DOUBLE_EQ(b - a, 34);
  EXPECT_DOUBLE_EQ(c - b, 34);
  // x&y is written 5 above its branch, which lies midway between A and B.
  EXPECT_DOUBLE_EQ(yOfLabel("x&amp;y") + 5, (a + b) / 2 - 4);
}

TEST(ReportPicturesInEnglish, AxesLegendAndBranchCounts) {
  const InEnglish english;
  std::ostringstream histogram, empty, tree;
  Gistogram h(-10.0, 0.0, 4);
  h.addValue(-9.0);
  writeHistogramSvg(histogram, h);
  writeHistogramSvg(empty, Gistogram(-10.0, 0.0, 4));
  writeSpeciesTreeSvg(tree, smallTree(), 0);
  for (const std::string& svg : {histogram.str(), empty.str(), tree.str()}) {
    expectBalanced(svg);
    // With English texts and ASCII names, no byte of any of the three pictures lies outside ASCII.
    EXPECT_EQ(firstNonAscii(svg), std::string::npos);
  }
  EXPECT_NE(histogram.str().find(">Number of genes</text>"), std::string::npos);
  EXPECT_NE(empty.str().find(">no gene with CI &lt;= 0</text>"), std::string::npos);
  // In English the branch marks D and L replace the Russian marks used for duplications and
  // omissions.
  EXPECT_NE(tree.str().find("fill='#C03020'>D 7</text>"), std::string::npos);
  EXPECT_NE(tree.str().find("fill='#2050B0'>L 12</text>"), std::string::npos);
}

// Under UTF-8 the Russian letters of the pictures are converted; the names are not.
TEST(ReportPicturesInUtf8, RussianMarksAreConverted) {
  std::ostringstream tree;
  // The fourth argument selects UTF-8 output. The mark is then compared against a u8 literal, and
  // the names stay escaped as before.
  writeSpeciesTreeSvg(tree, smallTree(), 0, ReportTexts(TextEncoding::Utf8));
  EXPECT_NE(tree.str().find(u8"fill='#C03020'>Д 7</text>"), std::string::npos);
  EXPECT_NE(tree.str().find(">x&amp;y</text>"), std::string::npos);
}

}  // namespace
