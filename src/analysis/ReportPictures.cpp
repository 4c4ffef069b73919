/*
 * Writes the report's two SVG pictures to a stream as text: a histogram bar chart and a
 * species-tree cladogram. Each picture fixes its margins and spacing in pixels, derives its size
 * from the data, and then writes the background, the drawing and the labels in that order, so
 * later elements are drawn over earlier ones. Only tree names are escaped.
 */
#include "analysis/ReportPictures.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "foundation/String.h"

namespace {

// Replaces the five characters that have meaning in XML with entity references, so a name such as
// "a<b" stays inside its text element.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '\'':
        out += "&#39;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A tick step of 1, 2 or 5 times a power of ten giving at most five steps.
int tickStep(int top) {
  // Tries 1, 2 and 5, then 10, 20, 50 and so on, and returns the first step whose fifth multiple
  // reaches top; for top 37 that is 10, because 25 falls short and 50 does not.
  int step = 1;
  for (;;) {
    for (int m : {1, 2, 5}) {
      if (top <= 5 * step * m)
        return step * m;
    }
    step *= 10;
  }
}

const char* const kFont = "font-family='sans-serif'";

}  // namespace

void writeHistogramSvg(std::ostream& os, const Gistogram& h, const ReportTexts& t) {
  const int left = 64, right = 16, top = 24, bottom = 72;
  const int plotWidth = 680, plotHeight = 180;
  const int width = left + plotWidth + right, height = top + plotHeight + bottom;
  const int bins = h.numberOfBins;
  const double binWidth = static_cast<double>(plotWidth) / bins;
  // A maximum of zero is raised to 1, so step and yTop stay positive and yOf never divides by zero
  // for an empty histogram.
  const int step = tickStep(std::max(1, h.maxBinCount));
  // Rounds the highest count up to a whole number of steps: a maximum of 37 with step 10 gives
  // yTop 40 and grid lines at 0, 10, 20, 30 and 40.
  const int yTop = step * static_cast<int>(std::ceil(std::max(1, h.maxBinCount) / double(step)));
  // A count of 0 maps to the x axis at 204 and yTop maps to 24; with yTop 40, a count of 10 lands
  // at 204 - 45 = 159.
  auto yOf = [&](double count) { return top + plotHeight - count * plotHeight / yTop; };

  os << "<svg xmlns='http://www.w3.org/2000/svg' width='" << width << "' height='" << height
     << "' viewBox='0 0 " << width << " " << height << "' " << kFont << " font-size='11'>\n";
  os << "  <rect x='0' y='0' width='" << width << "' height='" << height << "' fill='white'/>\n";
  // Grid lines and y labels.
  for (int v = 0; v <= yTop; v += step) {
    const double y = yOf(v);
    os << "  <line x1='" << left << "' y1='" << y << "' x2='" << left + plotWidth << "' y2='" << y
       << "' stroke='#DDDDDD'/>\n";
    os << "  <text x='" << left - 6 << "' y='" << y + 4 << "' text-anchor='end'>" << v
       << "</text>\n";
  }
  // Bars, each with its count above it and its centre below the axis.
  const double range = (h.maxValue - h.minValue) / bins;
  for (int k = 0; k < bins; ++k) {
    const double x = left + k * binWidth;
    const int count = h.binCount(k);
    // An empty bin gets no bar and no count, but it still gets its centre label, so the x axis is
    // labelled at every bin.
    if (count > 0) {
      os << "  <rect x='" << x + 2 << "' y='" << yOf(count) << "' width='" << binWidth - 4
         << "' height='" << top + plotHeight - yOf(count) << "' fill='#4080C0'/>\n";
      os << "  <text x='" << x + binWidth / 2 << "' y='" << yOf(count) - 4
         << "' text-anchor='middle' font-weight='bold'>" << count << "</text>\n";
    }
    // With minValue 0, maxValue 10 and 5 bins, range is 2 and bin 1 is centred at 3.
    const double centre = h.minValue + range * (k + 0.5);
    const double lx = x + binWidth / 2;
    const int ly = top + plotHeight + 12;
    os << "  <text x='" << lx << "' y='" << ly
       << "' text-anchor='end' font-size='10' transform='rotate(-45 " << lx << " " << ly << ")'>"
       << String(centre, 3) << "</text>\n";
  }
  // Axes and their titles.
  os << "  <line x1='" << left << "' y1='" << top << "' x2='" << left << "' y2='"
     << top + plotHeight << "' stroke='black'/>\n";
  os << "  <line x1='" << left << "' y1='" << top + plotHeight << "' x2='" << left + plotWidth
     << "' y2='" << top + plotHeight << "' stroke='black'/>\n";
  os << "  <text x='" << left + plotWidth / 2 << "' y='" << height - 8
     << "' text-anchor='middle' font-size='12'>" << t(TextId::HistogramAxisCostDelta)
     << "</text>\n";
  os << "  <text x='16' y='" << top + plotHeight / 2 << "' text-anchor='middle' font-size='12' "
     << "transform='rotate(-90 16 " << top + plotHeight / 2 << ")'>"
     << t(TextId::HistogramAxisGenes) << "</text>\n";
  if (h.numberOfValues == 0) {
    os << "  <text x='" << left + plotWidth / 2 << "' y='" << top + plotHeight / 2
       << "' text-anchor='middle' font-size='13' fill='#808080'>" << t(TextId::HistogramEmpty)
       << "</text>\n";
  }
  os << "</svg>\n";
}

void writeSpeciesTreeSvg(std::ostream& os, const SpeciesEvents& events, int scenario,
                         const ReportTexts& t) {
  const std::vector<SpeciesNodeEvents>& nodes = events.nodes;
  if (nodes.empty())
    return;
  // Each depth level moves stepX pixels to the right, and each leaf takes a row stepY pixels high
  // below the top band where the legend sits.
  const int left = 12, top = 44, stepX = 92, stepY = 34;
  // Leaves take the rows in order; an inner node sits midway between its
  // first and last child.
  std::vector<double> y(nodes.size(), -1.0);
  // Parents are found by id minus one, so the nodes must be in preOrder's order, with node i
  // holding id i+1; in that order the first child recorded is the leftmost and the last is the
  // rightmost.
  std::vector<int> firstChild(nodes.size(), -1), lastChild(nodes.size(), -1);
  int rows = 0;
  int depth = 0;
  size_t longestName = 0;
  for (size_t i = 0; i < nodes.size(); ++i) {
    depth = std::max(depth, nodes[i].depth);
    if (nodes[i].parent != 0) {
      const int p = nodes[i].parent - 1;
      if (firstChild[p] < 0)
        firstChild[p] = static_cast<int>(i);
      lastChild[p] = static_cast<int>(i);
    }
  }
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (firstChild[i] < 0) {
      // Leaves get rows in array order: the first leaf is centred at 44 + 17 = 61 and the next at
      // 95.
      y[i] = top + stepY * (rows++) + stepY / 2.0;
      longestName = std::max(longestName, nodes[i].name.size());
    }
  }
  // Walks backwards, so every child, which comes after its parent in pre-order, already has its y.
  for (size_t i = nodes.size(); i-- > 0;) {
    if (firstChild[i] >= 0)
      y[i] = (y[firstChild[i]] + y[lastChild[i]]) / 2;
  }
  auto xOf = [&](int d) { return left + stepX * (d + 1); };
  // Allows about 8 pixels per character of the longest leaf name: depth 3 with a 10-letter name
  // gives 380 + 16 + 80 + 12 = 488.
  const int width = xOf(depth) + 16 + static_cast<int>(longestName) * 8 + 12;
  const int height = top + stepY * rows + 12;

  os << "<svg xmlns='http://www.w3.org/2000/svg' width='" << width << "' height='" << height
     << "' viewBox='0 0 " << width << " " << height << "' " << kFont << " font-size='11'>\n";
  os << "  <rect x='0' y='0' width='" << width << "' height='" << height << "' fill='white'/>\n";
  os << "  <text x='" << left << "' y='16' font-size='12'><tspan fill='#C03020' font-weight='bold'>"
     << t(TextId::DuplicationsMark) << "</tspan>" << t(TextId::DuplicationsLegend)
     << "<tspan fill='#2050B0' font-weight='bold'>" << t(TextId::LossesMark) << "</tspan>"
     << t(TextId::LossesLegend) << "</text>\n";
  const std::string duplications = t(TextId::DuplicationsMark) + " ";
  const std::string losses = t(TextId::LossesMark) + " ";
  for (size_t i = 0; i < nodes.size(); ++i) {
    const SpeciesNodeEvents& n = nodes[i];
    const int x = xOf(n.depth);
    // The root's branch starts at the left margin and any other branch at its parent's column;
    // each runs at the node's own height to the node's column.
    const int parentX = n.parent == 0 ? left : xOf(nodes[n.parent - 1].depth);
    os << "  <line x1='" << parentX << "' y1='" << y[i] << "' x2='" << x << "' y2='" << y[i]
       << "' stroke='black' stroke-width='1.5'/>\n";
    if (firstChild[i] >= 0) {
      os << "  <line x1='" << x << "' y1='" << y[firstChild[i]] << "' x2='" << x << "' y2='"
         << y[lastChild[i]] << "' stroke='black' stroke-width='1.5'/>\n";
    }
    // Zero counts in grey, so the branches with events stand out.
    const double mid = (parentX + x) / 2.0;
    // scenario indexes the two-element count arrays, so it must be 0 or 1; duplications go above
    // the middle of the branch and omissions below it.
    const uint32_t d = n.duplications[scenario], l = n.omissions[scenario];
    os << "  <text x='" << mid << "' y='" << y[i] - 5 << "' text-anchor='middle' fill='"
       << (d ? "#C03020" : "#B0B0B0") << "'>" << duplications << d << "</text>\n";
    os << "  <text x='" << mid << "' y='" << y[i] + 14 << "' text-anchor='middle' fill='"
       << (l ? "#2050B0" : "#B0B0B0") << "'>" << losses << l << "</text>\n";
    if (firstChild[i] < 0) {
      os << "  <text x='" << x + 6 << "' y='" << y[i] + 4 << "' font-size='12'>" << escaped(n.name)
         << "</text>\n";
    } else if (!n.name.empty()) {
      os << "  <text x='" << x + 4 << "' y='" << y[i] - 5 << "' font-size='10' fill='#606060'>"
         << escaped(n.name) << "</text>\n";
    }
  }
  os << "</svg>\n";
}
