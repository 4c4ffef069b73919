/*
 * Writes two tab-separated tables beside other output files: one row per gene, and one row per
 * species-tree node. Each table is built whole in memory, then handed to writeSiblingFile under a
 * name made by siblingFileName. The function returns 0 when the write succeeds and -1 otherwise.
 * The genes table builds its rows through writeInOrder by index into a vector sorted beforehand.
 */
#include "analysis/AnalysisTables.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/AnomalyRule.h"
#include "analysis/GeneWithCost.h"
#include "foundation/ParallelText.h"
#include "foundation/Texts.h"
#include "output/PlainOutputs.h"

int writeGenesTable(const AnalysisResults& results, const String& reportFileName, int threads) {
  std::vector<const GeneWithCost*> genes;
  for (int i = 0; i < results.genes.count(); ++i) {
    // Records that are not GeneWithCost are left out rather than dereferenced.
    if (const auto* gene = dynamic_cast<const GeneWithCost*>(results.genes[i]))
      genes.push_back(gene);
  }
  // Tree by tree; within a tree the report's order.
  std::stable_sort(genes.begin(), genes.end(), [](const GeneWithCost* a, const GeneWithCost* b) {
    return a->treeNumber < b->treeNumber;
  });
  std::ostringstream table;
  table << text(TextId::GenesTableColumns) << "\n";
  writeInOrder(table, static_cast<int>(genes.size()), threads, [&](int i, std::ostream& os) {
    // Each row reads only its own gene and the shared thresholds.
    const GeneWithCost* g = genes[static_cast<size_t>(i)];
    // Written piece by piece: a row built of temporary strings costs more
    // in allocations than in formatting.
    const auto text = [&os](const String& s) { os.write(s.c_str(), s.length()) << '\t'; };
    text(g->geneName);
    text(g->speciesName);
    os << g->treeNumber << '\t';
    text(g->treeName);
    for (const double value :
         {g->costChange, g->costDelta, g->dispersion, g->costDeltaPValue, g->dispersionPValue})
      os << tableNumber(value) << '\t';
    // The same test as the report's anomalous lists, with the same thresholds.
    os << (isAnomalous(*g, results.thresholds) ? "yes" : "no") << '\n';
  });
  const String name = siblingFileName(reportFileName, ".tsv");
  return writeSiblingFile(name, reportFileName, table.str()) ? 0 : -1;
}

int writeEventsTable(const SpeciesEvents& events, const String& resultFileName) {
  std::string table = std::string(text(TextId::EventsTableColumns)) + "\n";
  for (const SpeciesNodeEvents& n : events.nodes) {
    std::string species;
    // Species joined by commas, with no leading or trailing comma.
    for (const std::string& s : n.species) species += (species.empty() ? "" : ",") + s;
    // A zero parent id leaves the parent cell empty.
    table += std::to_string(n.id) + "\t" + (n.parent ? std::to_string(n.parent) : "") + "\t" +
             n.name + "\t" + species;
    // Two sets of duplication, omission and loss counts, for s = 0 and s = 1, each written as
    // three cells.
    for (int s = 0; s < 2; ++s) {
      table += "\t" + std::to_string(n.duplications[s]) + "\t" + std::to_string(n.omissions[s]) +
               "\t" + std::to_string(n.losses[s]);
    }
    table += "\t" + std::to_string(n.gains) + "\n";
  }
  const String name = siblingFileName(resultFileName, "-events.tsv");
  return writeSiblingFile(name, resultFileName, table) ? 0 : -1;
}
