// The histogram of cost increments: bins, copies and its HTML bars.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

#include "analysis/Gistogram.h"

namespace {

// Counts overlapping matches, as in the events test.
int occurrences(const std::string& text, const std::string& pattern) {
  int n = 0;
  for (size_t p = text.find(pattern); p != std::string::npos; p = text.find(pattern, p + 1)) ++n;
  return n;
}

// Captures the HTML that printOn writes, so the tests can search it.
std::string html(const Gistogram& histogram) {
  std::ostringstream os;
  histogram.printOn(os);
  return os.str();
}

// The range -16 to 0 is cut into 16 bins of width 1, with bin = floor((x - min) / width). For
// example -14.5 gives 1.5, so bin 1, and -7.5 gives 8.5, so bin 8. The maximum 0 would give 16 and
// is kept in bin 15.
TEST(GistogramTest, AddValuePicksEqualWidthBins) {
  Gistogram histogram(-16.0, 0.0);
  const struct {
    double x;
    int bin;
  } cases[] = {
      {-16.0, 0},
      {-15.5, 0},
      {-14.5, 1},
      {-7.5, 8},
      {-0.5, 15},
      {0.0, 15},  // the maximum stays in the last bin
      {-16.5, -1},
      {0.25, -1},
      {std::numeric_limits<double>::quiet_NaN(), -1},
      {-std::numeric_limits<double>::infinity(), -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(histogram.addValue(c.x), c.bin);
  }
  // Only the six values in range are counted: bin 0 holds -16 and -15.5, and bin 15 holds -0.5 and
  // 0.
  EXPECT_EQ(histogram.numberOfValues, 6);
  EXPECT_EQ(histogram.binCount(0), 2);
  EXPECT_EQ(histogram.binCount(15), 2);
  EXPECT_EQ(histogram.maxBinCount, 2);
}

TEST(GistogramTest, OutOfRangeValuesChangeNothing) {
  Gistogram histogram(0.0, 1.0);
  histogram.addValue(0.5);
  EXPECT_EQ(histogram.addValue(1.5), -1);
  EXPECT_EQ(histogram.addValue(-0.1), -1);
  EXPECT_EQ(histogram.numberOfValues, 1);
  int total = 0;
  for (int k = 0; k < 16; ++k) total += histogram.binCount(k);
  EXPECT_EQ(total, 1);
}

// A range of zero width must not divide by zero. Every value equal to the bound lands in bin 0.
TEST(GistogramTest, ARangeOfOneValueCollectsEverythingInTheFirstBin) {
  Gistogram histogram(-5.0, -5.0);
  EXPECT_EQ(histogram.addValue(-5.0), 0);
  EXPECT_EQ(histogram.addValue(-5.0), 0);
  EXPECT_EQ(histogram.binCount(0), 2);
}

TEST(GistogramTest, AWideRangeStillKeepsItsMaximumInTheLastBin) {
  // The 1e-12 is lost in rounding here; the bin must not run past the end.
  Gistogram histogram(-1e10, 0.0);
  EXPECT_EQ(histogram.addValue(0.0), 15);
}

TEST(GistogramTest, FlushAndCopies) {
  Gistogram histogram(0.0, 16.0);
  histogram.addValue(3.5);
  histogram.addValue(3.6);
  // The copy keeps its counts after the original is flushed, so the two share no bins.
  std::unique_ptr<Gistogram> copy(histogram.clone());
  histogram.flush();
  EXPECT_EQ(histogram.numberOfValues, 0);
  EXPECT_EQ(histogram.maxBinCount, 0);
  EXPECT_EQ(histogram.binCount(3), 0);
  EXPECT_EQ(copy->binCount(3), 2);
  EXPECT_EQ(copy->maxBinCount, 2);
  EXPECT_EQ(copy->numberOfValues, 2);
  EXPECT_FALSE(copy->isEqual(*copy));
}

// Bar width is count / maxBinCount: 4 / 4 = 100 % and 1 / 4 = 25 %. The rest of the row, 0 % or 75
// %, is the empty cell. The label reads "count X bin centre".
TEST(GistogramTest, BarsAreScaledToTheFullestBinWithTheLabelBesideOrInside) {
  Gistogram histogram(-16.0, 0.0);
  for (int i = 0; i < 4; ++i) histogram.addValue(-15.5);  // bin 0, centre -15.5
  histogram.addValue(-0.5);                               // bin 15, centre -0.5
  const std::string text = html(histogram);
  // A full bar carries its label inside, a short one beside it.
  EXPECT_NE(text.find("      <td width='100%' align='right' bgcolor='#4080C0'><font size='1'><b>"
                      "4 X -15.5</b></font></td>\n"
                      "      <td width='0%'><font size='1'><b>&nbsp;</b></font></td>\n"),
            std::string::npos);
  EXPECT_NE(text.find("      <td width='25%' align='right' bgcolor='#4080C0'><font size='1'><b>"
                      "&nbsp;</b></font></td>\n"
                      "      <td width='75%'><font size='1'><b>1 X -0.5</b></font></td>\n"),
            std::string::npos);
  EXPECT_NE(text.find("    N=5, min=-16, max=0.\n  </td></tr>\n</table>\n"), std::string::npos);
  EXPECT_EQ(occurrences(text, "<font size='2'>0</font>"), 2);  // scale above and below
  EXPECT_EQ(occurrences(text, "<font size='2'>90</font>"), 2);
}

// Bin 15 holds 1 of a maximum of 2, so its bar is 50 % wide. At that width the label still goes
// inside the bar, while at 25 % it went beside it.
TEST(GistogramTest, AHalfWidthBarShowsItsLabelInTheBar) {
  Gistogram histogram(0.0, 16.0);
  histogram.addValue(0.5);
  histogram.addValue(0.5);
  histogram.addValue(15.5);
  const std::string text = html(histogram);
  EXPECT_NE(text.find("<td width='50%' align='right' bgcolor='#4080C0'><font size='1'><b>"
                      "1 X 15.5</b></font></td>\n"
                      "      <td width='50%'><font size='1'><b>&nbsp;</b></font></td>\n"),
            std::string::npos);
}

// With no values, maxBinCount is 0, yet every bar must come out 0 % wide with no "nan" from 0 / 0.
// The tables must also stay balanced.
TEST(GistogramTest, AnEmptyHistogramIsAWellFormedTableOfEmptyBars) {
  const std::string text = html(Gistogram(-3.0, 0.0));
  EXPECT_EQ(occurrences(text, "<table"), occurrences(text, "</table>"));
  EXPECT_EQ(occurrences(text, "<td width='0%' align='right'"), 16);
  EXPECT_EQ(occurrences(text, "<td width='100%'><font size='1'><b></b>"), 16);
  EXPECT_EQ(text.find("nan"), std::string::npos);
  EXPECT_NE(text.find("    N=0, min=-3, max=0.\n"), std::string::npos);
}

}  // namespace
