/*
 * Writes the HTML report of the injection analysis in three steps. writeReportBeginning writes the
 * page head, the contents and the opening of section 0. Callers then add one writeReportTreeRow
 * per tree. writeReportRest closes that table and writes sections 1 to 6, the optional
 * species-tree picture, the appendix and the page foot. gatherGeneLists walks the sorted genes
 * once, and the sections that list genes reuse its index lists instead of rescanning them. Each
 * later section is a function writing to its own stream, and writeInOrder is given the section
 * count, the thread count and a writer for each index, so the sections can be made apart from one
 * another.
 */
#include "analysis/AnalysisReport.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "analysis/AnomalyRule.h"
#include "analysis/GTreeWithInfo.h"
#include "analysis/GeneWithCost.h"
#include "analysis/Gistogram.h"
#include "analysis/InjectionByCost.h"
#include "analysis/ReportPictures.h"
#include "analysis/ReportTexts.h"
#include "foundation/ParallelText.h"
#include "injection/TreeInjection.h"
#include "trees/TreeWalk.h"

namespace {

// writeReportBeginning picks between these two: the koi8-r declaration for every encoding except
// Utf8.
const char* const kKoi8rMeta =
    "<meta http-equiv='Content-Type' content='text/html; charset=koi8-r'>\n";
const char* const kUtf8Meta = "<meta charset=\"utf-8\">\n";
const char* const kPageFoot = "\n</body>\n</html>";
const char* const kTableOpen =
    "<table align='center' bgcolor='#808080' cellspacing='1' cellpadding='2'>\n";
const char* const kRowOpen = "  <tr bgcolor='#FFFFFF'>";
const char* const kRowClose = "</tr>\n";

// Parts 0 to 6 and the appendix. Index k becomes the anchor part<k> written by writePartStart and
// linked from the contents.
const int kNumberOfParts = 8;
const TextId kTitles[kNumberOfParts] = {
    TextId::ReportPart0Title, TextId::ReportPart1Title,    TextId::ReportPart2Title,
    TextId::ReportPart3Title, TextId::ReportPart4Title,    TextId::ReportPart5Title,
    TextId::ReportPart6Title, TextId::ReportAppendixTitle,
};

// writeAppendix adds these to an SrtArray and prints them in that array's order, not in the order
// of this list.
const TextId kAbbreviations[] = {
    TextId::AbbreviationCost,        TextId::AbbreviationCosts,
    TextId::AbbreviationCostDelta,   TextId::AbbreviationCostDeltas,
    TextId::AbbreviationSpeciesTree, TextId::AbbreviationSpeciesTrees,
    TextId::AbbreviationGeneTree,    TextId::AbbreviationGeneTrees,
    TextId::AbbreviationDeviation,
};

// Header cells, each text followed by `close` ("</th>" or " </th>").
void writeHeaderCells(std::ostream& os, const ReportTexts& t, std::initializer_list<TextId> ids,
                      const char* close) {
  for (const TextId id : ids) os << "<th>" << t(id) << close;
}

// Nine columns with the plain close plus the neighbours column with a trailing space make ten,
// which is why the tree and species rows of sections 2 and 3 use colspan='10'.
void writeGeneHeaderRow(std::ostream& os, const ReportTexts& t) {
  os << "  <tr bgcolor='#C0C0C0'>";
  writeHeaderCells(os, t,
                   {TextId::ColumnGeneName, TextId::ColumnSpeciesName, TextId::ColumnTreeName,
                    TextId::ColumnCostDeltaPercent, TextId::ColumnCostDeltaPValue,
                    TextId::ColumnLength, TextId::ColumnDispersion, TextId::ColumnDispersionPValue,
                    TextId::ColumnDeviationFromTreeMean},
                   "</th>");
  writeHeaderCells(os, t, {TextId::ColumnNeighbours}, " </th>");
  os << "</tr>\n";
}

// Anchor of part k and its heading, which links back to the contents.
void writePartStart(std::ostream& os, const ReportTexts& t, int k) {
  os << "\n<p><hr><a name='part" << k << "'></a>\n";
  os << "<center><h2><a href='#contents'>" << t(kTitles[k]) << "</a></h2></center>\n";
}

// GeneWithCost::printOn writes the cells; this adds only the white row around them.
void writeGeneRow(std::ostream& os, const GeneWithCost& gene) {
  os << kRowOpen;
  gene.printOn(os);
  os << kRowClose;
}

// The element is dereferenced without a check, so the caller keeps i within the genes' count and
// the element must be a GeneWithCost.
const GeneWithCost& geneAt(const AnalysisResults& results, int i) {
  return *results.genes.at<GeneWithCost>(i);
}

// Report tree numbers start at 1, so callers pass tree - 1. Loops bounded by numberOfTrees() never
// reach this when injections is null, because the count is 0 then.
const TreeInjection& injectionAt(const AnalysisResults& results, int i) {
  return *results.injections->at<TreeInjection>(i);
}

// Mean and square root of the unbiased variance (divisor n - 1).
struct MeanAndDeviation {
  double mean = 0.0;
  double deviation = 0.0;
};

// Two passes: the mean first, then the squared distances from it. Empty input returns zeros.
// Example: 2, 4, 6 give mean 4, squares 4 + 0 + 4 = 8, deviation sqrt(8 / 2) = 2.
template <class Values>
MeanAndDeviation meanAndDeviation(const Values& values) {
  MeanAndDeviation result;
  const double n = static_cast<double>(values.size());
  if (values.empty())
    return result;
  double sum = 0.0;
  for (double x : values) sum += x;
  result.mean = sum / n;
  double squares = 0.0;
  for (double x : values) squares += (x - result.mean) * (x - result.mean);
  result.deviation = std::sqrt(squares / (n - 1));
  return result;
}

// The value uses the stream's default double formatting, unlike the String(x, digits) formatting
// of the simple tables.
void writeSummaryRow(std::ostream& os, const std::string& label, double value) {
  os << "  <tr><td>" << label << "</td><td>" << value << " </td></tr>\n";
}

// The gene lists of the report, gathered in one walk over the sorted genes:
// walking all genes once per tree or per species would cost trees x genes.
// The thresholds do not change during the analysis, so each gene is tested once.
struct GeneLists {
  std::vector<int> anomalous;                       // indices into the genes, in their order
  std::vector<std::vector<int>> anomalousByTree;    // [tree number]
  std::vector<std::vector<int>> nonPositiveByTree;  // [tree number], costDelta <= 0
  std::map<std::string, std::vector<int>> anomalousBySpecies;
};

// The per-tree vectors get m + 1 slots so a tree number indexes its list directly, leaving slot 0
// unused. Indices are appended while walking the genes in order, so every list keeps the genes'
// sorted order.
GeneLists gatherGeneLists(const AnalysisResults& results) {
  GeneLists lists;
  const int m = results.numberOfTrees();
  lists.anomalousByTree.resize(m + 1);
  lists.nonPositiveByTree.resize(m + 1);
  for (int i = 0; i < results.genes.count(); ++i) {
    const GeneWithCost& gene = geneAt(results, i);
    const bool knownTree = gene.treeNumber >= 1 && gene.treeNumber <= m;
    // This list ignores the thresholds: section 6 histograms every gene of the tree whose cost
    // delta is zero or below.
    if (knownTree && gene.costDelta <= 0)
      lists.nonPositiveByTree[gene.treeNumber].push_back(i);
    if (!isAnomalous(gene, results.thresholds))
      continue;
    lists.anomalous.push_back(i);
    // Anomalous genes whose tree number is outside 1..m still go into the overall list and the
    // species map, but into no per-tree list.
    if (knownTree)
      lists.anomalousByTree[gene.treeNumber].push_back(i);
    // Keyed by the bytes of the species name. Section 3 looks species up by the genes table's
    // names, so anomalous genes of a species absent from that table are not printed there.
    lists.anomalousBySpecies[gene.speciesName.c_str()].push_back(i);
  }
  return lists;
}

void writeGeneRows(std::ostream& os, const AnalysisResults& results,
                   const std::vector<int>& indices) {
  for (int i : indices) writeGeneRow(os, geneAt(results, i));
}

void writeSection1(std::ostream& os, const ReportTexts& t, const AnalysisResults& results,
                   const GeneLists& lists) {
  writePartStart(os, t, 1);
  os << kTableOpen;
  writeGeneHeaderRow(os, t);
  writeGeneRows(os, results, lists.anomalous);
  os << "</table>\n";
}

void writeSection2(std::ostream& os, const ReportTexts& t, const AnalysisResults& results,
                   const GeneLists& lists) {
  writePartStart(os, t, 2);
  os << kTableOpen;
  writeGeneHeaderRow(os, t);
  // Every tree gets a header row, even with no anomalous genes. Its anchor treeNo<n> is the target
  // of the tree-name links in section 4.
  for (int tree = 1; tree <= results.numberOfTrees(); ++tree) {
    os << "  <tr>"
       << "<th colspan='10' bgcolor='#E0E0E0'>"
       << "<a name='treeNo" << tree << "'></a>"
       << treeLabel(tree, injectionAt(results, tree - 1).name, t) << " </th>"
       << "</tr>\n";
    writeGeneRows(os, results, lists.anomalousByTree[tree]);
  }
  os << "</table>\n";
}

void writeSection3(std::ostream& os, const ReportTexts& t, const AnalysisResults& results,
                   const GeneLists& lists) {
  writePartStart(os, t, 3);
  os << kTableOpen;
  writeGeneHeaderRow(os, t);
  // With no genes table the section is only its heading and the column header row.
  const int species = results.genesTable != nullptr ? results.genesTable->count() : 0;
  for (int e = 0; e < species; ++e) {
    const String& s = results.genesTable->element(e).species;
    os << "  <tr><th colspan='10' bgcolor='#E0E0E0'>"
       << "<a name=spec_" << s << "></a>" << t.format(TextId::SpeciesRow, s) << " </th></tr>\n";
    const auto found = lists.anomalousBySpecies.find(s.c_str());
    if (found != lists.anomalousBySpecies.end())
      writeGeneRows(os, results, found->second);
  }
  os << "</table>\n";
}

// The sorted leaf names of a tree, each after its length: trees that
// Tree::isEqual finds equal always have the same key.
std::string leafKey(const Tree& top) {
  std::vector<std::string> names;
  forEachLeaf(top, [&names](const Tree& leaf) {
    names.emplace_back(leaf.name.c_str(), leaf.name.length());
  });
  std::sort(names.begin(), names.end());
  std::string key;
  for (const std::string& name : names) key += std::to_string(name.size()) + ':' + name;
  return key;
}

// The position SrtArray::firstIndexOf would find for every injection among
// sorted copies of them: the head when it is equal to the injection, otherwise the
// first equal copy among those of the same cost, the count when there is
// none. firstIndexOf itself compares a tree with every tree of its cost,
// which makes thousands of equally priced trees (all fitting perfectly, say)
// take hours; only trees with the same leaf names can be equal, so only
// those are compared here.
std::vector<int> sortedPositions(const AnalysisResults& results) {
  const SrtArray& sorted = results.sortedInjections;
  const int n = sorted.count();
  std::unordered_map<std::string, std::vector<int>> byLeaves;  // ascending positions
  const auto sortedAt = [&sorted](int k) -> const TreeInjection& {
    return sorted.at<InjectionByCost>(k)->injection();
  };
  // Positions are pushed in increasing k, so each group is ascending and the first match found is
  // the lowest position.
  for (int k = 0; k < n; ++k) byLeaves[leafKey(sortedAt(k))].push_back(k);
  std::vector<int> positions;
  for (int i = 0; i < results.numberOfTrees(); ++i) {
    const TreeInjection& injection = injectionAt(results, i);
    int position = n;
    const auto group = byLeaves.find(leafKey(injection));
    // If the cheapest copy is already dearer than the injection, or no copy has the same leaves,
    // the search is skipped and the position stays n.
    if (n > 0 && !sortedAt(0).isGraiterThan(injection) && group != byLeaves.end()) {
      for (int k : group->second) {
        const TreeInjection& copy = sortedAt(k);
        // The head (k == 0) is tried whatever its cost. Any other copy is tried only when it is
        // neither cheaper nor dearer than the injection.
        const bool sameCost = !copy.isLessThan(injection) && !copy.isGraiterThan(injection);
        // isA() is compared first, and && stops early, so isEqual only ever sees two objects of
        // the same class.
        if ((k == 0 || sameCost) && copy.isA() == injection.isA() &&
            copy.isEqual(static_cast<const Object&>(injection))) {
          position = k;
          break;
        }
      }
    }
    positions.push_back(position);
  }
  return positions;
}

// Per-tree cost and cost per leaf, their means and deviations, and then one row per tree in input
// order with its rank by cost.
void writeSection4(std::ostream& os, const ReportTexts& t, const AnalysisResults& results) {
  writePartStart(os, t, 4);
  const int m = results.numberOfTrees();
  std::vector<double> costs;
  std::vector<double> norms;
  for (int i = 0; i < m; ++i) {
    const TreeInjection& injection = injectionAt(results, i);
    costs.push_back(injection.cost());
    // Cost per leaf, e.g. a cost of 30 over 12 leaves gives 2.5.
    norms.push_back(injection.cost() / injection.numberOfLeaves());
  }
  const MeanAndDeviation cost = meanAndDeviation(costs);
  const MeanAndDeviation norm = meanAndDeviation(norms);
  os << "<table align='center'>\n";
  writeSummaryRow(os, t(TextId::MeanCostOfTrees), cost.mean);
  writeSummaryRow(os, t(TextId::DeviationOfCosts), cost.deviation);
  writeSummaryRow(os, t(TextId::MeanNormalizedCost), norm.mean);
  writeSummaryRow(os, t(TextId::DeviationOfNormalizedCosts), norm.deviation);
  os << "</table>\n<p>\n" << kTableOpen << "<tr bgcolor='#FFFFFF'>";
  writeHeaderCells(os, t,
                   {TextId::ColumnTreeNumberShort, TextId::ColumnTreeName, TextId::ColumnRankByCost,
                    TextId::ColumnCost, TextId::ColumnNumberOfGenes, TextId::ColumnNormalizedCost,
                    TextId::ColumnNormalizedCostDeviation,
                    TextId::ColumnNormalizedCostDeviationInSigmas, TextId::ColumnMeanSpread},
                   " </th>");
  os << "</tr>\n";
  const std::vector<int> positions = sortedPositions(results);
  for (int i = 0; i < m; ++i) {
    const TreeInjection& injection = injectionAt(results, i);
    const int number = i + 1;
    // The sorted position plus one, so equal injections share the rank of the first copy, and a
    // tree with no copy found gets n + 1.
    const int rank = 1 + positions[i];
    // The sigmas column is the deviation from the mean normalized cost divided by the deviation,
    // e.g. 3.0 against a mean of 2.5 and a deviation of 0.25 gives 2. summaries is read by input
    // index, so it needs an entry for each of the m trees.
    os << kRowOpen << "<td nowrap align='right'>" << number << ". </td>"
       << "<th nowrap><a href='#treeNo" << number << "'>" << injection.name << "</a> </th>"
       << "<td nowrap align='right'>" << rank << " </td>"
       << "<td nowrap>" << costs[i] << " </td>"
       << "<td nowarp align='right'>" << injection.numberOfLeaves() << " </td>"
       << "<td nowarp>" << norms[i] << " </td>"
       << "<td nowrap>" << norms[i] - norm.mean << " </td>"
       << "<td nowrap>" << (norms[i] - norm.mean) / norm.deviation << " </td>"
       << "<td nowrap>" << results.summaries[i].meanDispersion << " </td>" << kRowClose;
  }
  os << "</table>\n";
}

struct TreeMeans {
  MeanAndDeviation dispersion;
  MeanAndDeviation costDelta;
};

// One value per GTreeWithInfo (its own mean dispersion and mean cost delta), so these are
// statistics of tree means, not of genes.
TreeMeans treeMeans(const AnalysisResults& results) {
  std::vector<double> dispersions;
  std::vector<double> costDeltas;
  for (int i = 0; i < results.trees.count(); ++i) {
    const GTreeWithInfo& tree = *results.trees.at<GTreeWithInfo>(i);
    dispersions.push_back(tree.meanDispersion);
    costDeltas.push_back(tree.meanCostDelta);
  }
  return {meanAndDeviation(dispersions), meanAndDeviation(costDeltas)};
}

void writeSection5(std::ostream& os, const ReportTexts& t, const AnalysisResults& results) {
  writePartStart(os, t, 5);
  const TreeMeans means = treeMeans(results);
  os << "<table align='center'>\n";
  writeSummaryRow(os, t(TextId::MeanOfMeanDispersions), means.dispersion.mean);
  writeSummaryRow(os, t(TextId::DeviationOfMeanDispersions), means.dispersion.deviation);
  writeSummaryRow(os, t(TextId::MeanOfMeanCostDeltas), means.costDelta.mean);
  writeSummaryRow(os, t(TextId::DeviationOfMeanCostDeltas), means.costDelta.deviation);
  os << "</table>\n<p>\n" << kTableOpen << "  <tr bgcolor='#C0C0C0'>";
  writeHeaderCells(os, t,
                   {TextId::ColumnTreeNumber, TextId::ColumnTreeName, TextId::ColumnMeanDispersion,
                    TextId::ColumnMeanDispersionPValue, TextId::ColumnMeanCostDelta,
                    TextId::ColumnMeanCostDeltaPValue},
                   " </th>");
  os << "</tr>\n";
  for (int i = 0; i < results.trees.count(); ++i) {
    os << kRowOpen;
    // GTreeWithInfo::printOn writes the cells, row by row in the trees' sorted order.
    results.trees[i]->printOn(os);
    os << kRowClose;
  }
  os << "</table>\n";
}

// Draws the species tree with index 0 under the all-genes heading. It draws it again with index 1
// under the without-anomalous heading only when there are anomalous genes; otherwise a note stands
// in its place. The speciesTree anchor is the target of the contents entry added when pictures are
// on.
void writeTreePicture(std::ostream& os, const ReportTexts& t, const SpeciesEvents& events) {
  os << "\n<p><hr><a name='speciesTree'></a>\n"
     << "<center><h2><a href='#contents'>" << t(TextId::TreePictureTitle) << "</a></h2></center>\n"
     << "<center><h3>" << t(TextId::TreePictureAllGenes)
     << "</h3>\n<div style='overflow-x:auto'>\n";
  writeSpeciesTreeSvg(os, events, 0, t);
  os << "</div></center>\n";
  if (events.anomalousGenes == 0) {
    os << "<p align='center'>" << t(TextId::TreePictureNoAnomalousGenes) << "</p>\n";
    return;
  }
  os << "<center><h3>" << t.format(TextId::TreePictureWithoutAnomalousGenes, events.anomalousGenes)
     << "</h3>\n<div style='overflow-x:auto'>\n";
  writeSpeciesTreeSvg(os, events, 1, t);
  os << "</div></center>\n";
}

void writeSection6(std::ostream& os, const ReportTexts& t, const AnalysisResults& results,
                   const GeneLists& lists, bool pictures) {
  writePartStart(os, t, 6);
  // One range for all trees, over the non-positive cost increments.
  double min = 0.0;
  double max = 0.0;
  for (int i = 0; i < results.genes.count(); ++i) {
    const double delta = geneAt(results, i).costDelta;
    // Written as a negation so NaN deltas, which fail every comparison, are skipped as well.
    if (!(delta <= 0))
      continue;
    if (i == 0) {
      min = max = delta;
      continue;
    }
    if (delta < min)
      min = delta;
    if (delta > max)
      max = delta;
  }
  // All trees share the same bounds and number of bins, so their histograms can be compared. Each
  // tree fills its own histogram only from its non-positive genes.
  for (int tree = 1; tree <= results.numberOfTrees(); ++tree) {
    os << "<center><table width='90%' bgcolor='#E0E0E0'><tr><th>\n"
       << treeLabel(tree, injectionAt(results, tree - 1).name, t) << "</th></tr>\n";
    Gistogram histogram(min, max, 16);
    for (int i : lists.nonPositiveByTree[tree]) histogram.addValue(geneAt(results, i).costDelta);
    os << "<tr><td>\n";
    // The SVG chart is followed by the count and the bounds to four digits. Without pictures the
    // histogram prints itself as text.
    if (pictures) {
      os << "<center>\n";
      writeHistogramSvg(os, histogram, t);
      os << "</center>\n    N=" << histogram.numberOfValues << ", min=" << String(min, 4)
         << ", max=" << String(max, 4) << ".\n";
    } else {
      histogram.printOn(os);
    }
    os << "\n"
       << "</td></tr></table></center>\n"
       << "<br>\n";
  }
}

void writeAppendix(std::ostream& os, const ReportTexts& t) {
  writePartStart(os, t, 7);
  SrtArray abbreviations;
  // Each text is converted to String before adding, and the array then gives the printed order.
  for (const TextId id : kAbbreviations) abbreviations.add(String(t(id).c_str()));
  os << "<ul>\n";
  for (int i = 0; i < abbreviations.count(); ++i)
    os << "  <li>" << *abbreviations.at<String>(i) << "</li>\n";
  os << "</ul>\n";
}

// Anomalous genes grouped by tree, tree 1 first, so genes whose tree number lies outside 1..m do
// not appear. -F_g is the negated cost delta to five digits with a percent sign, and R_g is the
// dispersion to three.
void writeSimpleTable1(std::ostream& os, const ReportTexts& t, const AnalysisResults& results,
                       const GeneLists& lists) {
  os << "\n<h2>" << t(TextId::SimpleTable1Title) << "</h2>\n"
     << "<table border>\n"
     << "  <tr>";
  writeHeaderCells(os, t, {TextId::ColumnCog, TextId::ColumnGene, TextId::ColumnSpecies}, " </th>");
  os << "<th>-F<sub>g</sub> </th><th>R<sub>g</sub> </th></tr>\n";
  for (int tree = 1; tree <= results.numberOfTrees(); ++tree) {
    for (int i : lists.anomalousByTree[tree]) {
      const GeneWithCost& gene = geneAt(results, i);
      os << "  <tr>"
         << "<td>" << gene.treeName << " </td>"
         << "<td>" << gene.geneName << " </td>"
         << "<td>" << gene.speciesName << " </td>"
         << "<td>" << String(-gene.costDelta, 5) << "%"
         << " </td>"
         << "<td>" << String(gene.dispersion, 3) << " </td>"
         << "</tr>\n";
    }
  }
  os << "</table>\n";
}

// Rows follow the trees' sorted order, not their numbers. The angle brackets are written as &lt;
// and &gt; so the headers read <F_g> and <R_g>.
void writeSimpleTable2(std::ostream& os, const ReportTexts& t, const AnalysisResults& results) {
  os << "\n<h2>" << t(TextId::SimpleTable2Title) << "</h2>\n"
     << "<table border>\n"
     << "  <tr>";
  writeHeaderCells(os, t, {TextId::ColumnTreeNumber, TextId::ColumnTreeName}, " </th>");
  os << "<th>-&lt;F<sub>g</sub>&gt; </th>"
     << "<th>&lt;R<sub>g</sub>&gt; </th>"
     << "</tr>\n";
  for (int i = 0; i < results.trees.count(); ++i) {
    const GTreeWithInfo& tree = *results.trees.at<GTreeWithInfo>(i);
    os << "  <tr>"
       << "<td>" << tree.treeNumber << " </td>"
       << "<td>" << tree.treeName << " </td>"
       << "<td>" << String(-tree.meanCostDelta, 5) << " </td>"
       << "<td>" << String(tree.meanDispersion, 3) << " </td>"
       << "</tr>\n";
  }
  os << "</table>\n";
}

}  // namespace

String treeLabel(int treeNumber, const String& treeName, const ReportTexts& texts) {
  // The formatted text comes back as a standard string and is copied into a String through
  // c_str().
  if (treeName.length() == 0)
    return String(texts.format(TextId::TreeLabel, treeNumber).c_str());
  return String(texts.format(TextId::NamedTreeLabel, treeNumber, treeName).c_str());
}

void writeReportBeginning(std::ostream& os, const String& fileName, bool simpleMode, bool pictures,
                          TextEncoding encoding) {
  const ReportTexts t(encoding);
  os << "<html>\n<head>\n"
     << (encoding == TextEncoding::Utf8 ? kUtf8Meta : kKoi8rMeta) << "<title>"
     << t(TextId::ReportTitle) << "</title>\n</head>\n<body>\n"
     << "\n";
  // Simple mode stops after the page head; writeReportRest then adds its two tables and the foot.
  if (simpleMode)
    return;
  os << "<a name='begining'></a>\n"
     << "<center><h1>" << fileName << "</h1></center>\n"
     << "<p>" << t(TextId::ReportIntroduction) << "</p>\n"
     << "<center><h2><a name='contents'>" << t(TextId::ReportContents) << "</a></h2></center>\n"
     << "<ul>\n";
  for (int k = 0; k < kNumberOfParts; ++k) {
    // The picture entry goes just before the last part, the appendix, matching writeReportRest,
    // which writes the picture before the appendix.
    if (pictures && k == kNumberOfParts - 1)
      os << "  <li><a href='#speciesTree'>" << t(TextId::TreePictureTitle) << "</a>\n";
    os << "  <li><a href='#part" << k << "'>" << t(kTitles[k]) << "</a>\n";
  }
  os << "</ul>\n";
  writePartStart(os, t, 0);
  // The section 0 table is left open for the caller's tree rows; writeReportRest closes it.
  os << kTableOpen << kRowOpen;
  writeHeaderCells(os, t,
                   {TextId::ColumnNumber, TextId::ColumnTreeName, TextId::ColumnMeanCostDelta,
                    TextId::ColumnCostDeltaSigma},
                   " </th>");
  os << "</tr>\n";
}

void writeReportTreeRow(std::ostream& os, int treeNumber, const String& treeName,
                        const GeneTreeSummary& summary) {
  // Both values use the stream's default formatting followed by a percent sign.
  os << kRowOpen << "<td align='right'>" << treeNumber << " </td>"
     << "<td>" << treeName << " </td>"
     << "<td>" << summary.meanCostDelta << "% </td>"
     << "<td>" << summary.sigma << "% </td>" << kRowClose;
}

void writeReportRest(std::ostream& os, const AnalysisResults& results, bool simpleMode,
                     const SpeciesEvents* pictures, TextEncoding encoding, int threads) {
  const ReportTexts t(encoding);
  // Gathered once before any section, since sections 1, 2, 3 and 6 and the first simple table all
  // read these lists.
  const GeneLists lists = gatherGeneLists(results);
  if (simpleMode) {
    writeSimpleTable1(os, t, results, lists);
    writeSimpleTable2(os, t, results);
    os << kPageFoot;
    return;
  }
  // Closes the section 0 table. Simple mode never opened one, which is why this comes after its
  // early return.
  os << "</table>\n";
  // The sections read the results only; the largest (the trees' table and
  // their histograms) take about equal time.
  const std::function<void(std::ostream&)> sections[] = {
      [&](std::ostream& o) { writeSection1(o, t, results, lists); },
      [&](std::ostream& o) { writeSection2(o, t, results, lists); },
      [&](std::ostream& o) { writeSection3(o, t, results, lists); },
      [&](std::ostream& o) { writeSection4(o, t, results); },
      [&](std::ostream& o) { writeSection5(o, t, results); },
      [&](std::ostream& o) { writeSection6(o, t, results, lists, pictures != nullptr); },
      [&](std::ostream& o) {
        // The picture, appendix and page foot share the last task, so the foot is the last thing
        // written.
        if (pictures != nullptr)
          writeTreePicture(o, t, *pictures);
        writeAppendix(o, t);
        o << kPageFoot;
      }};
  // Seven tasks, indexed in array order.
  const int count = static_cast<int>(std::size(sections));
  writeInOrder(
      os, count, threads, [&](int i, std::ostream& o) { sections[i](o); }, 1);
}
