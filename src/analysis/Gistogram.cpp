/*
 * Implements the histogram. The constructor turns a non-positive bin count into one bin and zeroes
 * the counts. addValue maps a value linearly onto a bin while keeping the total and the tallest
 * bin's count. printOn draws each bin as a bar scaled against that tallest bin. The copy
 * constructor allocates its own count array, so copies never share bins.
 */
#include "analysis/Gistogram.h"

#include <cmath>
#include <ostream>

#include "foundation/String.h"

Gistogram::Gistogram(double minValue, double maxValue, int numberOfBins)
    : numberOfBins(numberOfBins > 0 ? numberOfBins : 1),
      minValue(minValue),
      maxValue(maxValue),
      bins(new int[this->numberOfBins]()) {}

Gistogram::Gistogram(const Gistogram& other)
    : Clonable(other),
      numberOfBins(other.numberOfBins),
      minValue(other.minValue),
      maxValue(other.maxValue),
      bins(new int[other.numberOfBins]),
      numberOfValues(other.numberOfValues),
      maxBinCount(other.maxBinCount) {
  for (int k = 0; k < numberOfBins; ++k) bins[k] = other.bins[k];
}

void Gistogram::flush() {
  for (int k = 0; k < numberOfBins; ++k) bins[k] = 0;
  numberOfValues = 0;
  maxBinCount = 0;
}

int Gistogram::addValue(double x) {
  if (!(x >= minValue && x <= maxValue))
    return -1;  // also refuses NaN
  // The 1e-12 keeps x == maxValue inside the last bin.
  double position = numberOfBins * (x - minValue) / (maxValue - minValue + 1e-12);
  // An infinite range gives no position; a range so wide that the 1e-12 is
  // lost in rounding would put maxValue one bin too far.
  if (std::isnan(position))
    return -1;
  // With range 0 to 10 and 16 bins, x = 3 lands at position 4.8, which is bin 4; the first branch
  // catches positions rounded up to numberOfBins.
  int k = position >= numberOfBins ? numberOfBins - 1 : static_cast<int>(std::floor(position));
  if (k < 0)
    k = 0;
  ++bins[k];
  ++numberOfValues;
  if (bins[k] > maxBinCount)
    maxBinCount = bins[k];
  return k;
}

namespace {

void writeScaleRow(std::ostream& os) {
  os << "  <tr><th><table width='100%' cellpadding='0' cellspacing='1' border='0' "
        "bgcolor='black'><tr>\n";
  // Ten header cells, labelled 0 to 90 in steps of ten, each take a tenth of the width.
  for (int v = 0; v < 100; v += 10)
    os << "    <td width='10%' bgcolor='#B0C0D0' align='left'><font size='2'>" << v
       << "</font></td>\n";
  os << "  </tr></table></th></tr>\n";
  os << "  <tr><td>\n";
}

}  // namespace

void Gistogram::printOn(std::ostream& os) const {
  // With no value counted every bar has width 0 instead of a division by zero.
  const double scale = maxBinCount > 0 ? 100.0 / maxBinCount : 0.0;
  os << "<table width='100%' cellpadding='0' cellspacing='1' border='0' bgcolor='#D0E0F0'>\n";
  writeScaleRow(os);
  for (int k = 0; k < numberOfBins; ++k) {
    // Bar width in percent of the tallest bin: a count of 3 against a maximum of 12 gives 25.
    const long w = std::lround(bins[k] * scale);
    String label;
    if (bins[k] != 0) {
      // Midpoint of bin k: with range 0 to 10 and 16 bins, bin 4 is centred at 2.8125.
      const double center = minValue + (maxValue - minValue) / numberOfBins * (k + 0.5);
      label = String(bins[k]);
      label += " X ";
      label += String(center, 3);
    }
    os << "    <table width='100%' cellpadding='0' cellspacing='1' border='0' "
          "bgcolor='#D0E0F0'><tr>\n";
    os << "      <td width='" << w << "%' align='right' bgcolor='#4080C0'><font size='1'><b>";
    // The label sits inside the bar when the bar takes at least half the width and beside it
    // otherwise; since w is whole, exactly one of the two cells shows it.
    if (w > 49)
      os << label;
    else
      os << "&nbsp;";
    os << "</b></font></td>\n";
    os << "      <td width='" << 100 - w << "%'><font size='1'><b>";
    if (w < 50)
      os << label;
    else
      os << "&nbsp;";
    os << "</b></font></td>\n";
    os << "    </tr></table>\n";
  }
  os << "  </td></tr>\n";
  writeScaleRow(os);
  os << "    N=" << numberOfValues << ", min=" << String(minValue, 4)
     << ", max=" << String(maxValue, 4) << ".\n";
  os << "  </td></tr>\n";
  os << "</table>\n";
}
