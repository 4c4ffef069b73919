#include "analysis/InjectionAnalysis.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iostream>
#include <memory>
#include <vector>

#include "analysis/AnalysisReport.h"
#include "analysis/AnalysisResults.h"
#include "analysis/AnalysisTables.h"
#include "analysis/EvolutionaryEvents.h"
#include "analysis/GTreeWithInfo.h"
#include "analysis/GeneStatistics.h"
#include "analysis/InjectionByCost.h"
#include "analysis/SpeciesEvents.h"
#include "foundation/Texts.h"
#include "foundation/WorkerPool.h"
#include "injection/TreeInjector.h"
#include "input/FileOpening.h"
#include "output/LogFile.h"
#include "settings/GlobalSettings.h"  // logAllowed

namespace {

// The statistics of one gene tree, computed apart from the others.
struct TreeStatistics {
  ClArray genes;
  GTreeWithInfo tree;
  GeneTreeSummary summary;
  int status = 0;
};

// Every tree's statistics, the trees shared out among the threads one at a
// time as each thread gets free: a tree's statistics depend on nothing else,
// so the order of the work does not show in the results.
std::vector<TreeStatistics> treeStatistics(const TreeInjector& injector,
                                           const SpeciesTree& speciesTree, int radius,
                                           int threads) {
  std::vector<TreeStatistics> all(static_cast<size_t>(injector.count()));
  std::atomic<int> next{0};
  auto work = [&](int) {
    for (int i = next++; i < injector.count(); i = next++) {
      TreeStatistics& s = all[static_cast<size_t>(i)];
      s.status = computeGeneTreeStatistics(injector.injection(i), i + 1, speciesTree, radius,
                                           s.genes, s.tree, s.summary);
    }
  };
  const int parts = std::max(1, std::min(threads, injector.count()));
  WorkerPool pool(parts - 1);
  pool.forEach(parts, work);
  return all;
}

}  // namespace

int analyseInjections(const ClArray& geneTrees, const SpeciesTree& speciesTree,
                      const GenesTable& genesTable, const AnalysisParameters& parameters) {
  const bool log = logAllowed();
  const double analysisRatio = parameters.injection.costRatio;
  if (log)
    tlog << std::endl << text(TextId::AnalysisStarting) << std::endl;

  if (log && parameters.searchCostRatio != analysisRatio)
    tlog << text(TextId::AnalysisCostRatioReplaced) << analysisRatio << "." << std::endl;

  // Dropped before the event trees, which inject copies of their own.
  auto injector = std::make_unique<TreeInjector>(geneTrees, speciesTree, parameters.injection);
  if (injector->inject() == -1) {
    std::cerr << std::endl;
    return -1;
  }

  AnalysisResults results;
  results.injections = &injector->injections();
  results.genesTable = &genesTable;
  // Places in cost order, not copies: the copies would double the memory
  // that the injections take.
  for (int i = 0; i < injector->count(); ++i)
    results.sortedInjections.add(InjectionByCost(injector->injection(i)));
  results.thresholds = parameters.thresholds;

  const String& fileName = parameters.badGenesFileName;
  AtomicFile reportFile;
  if (!openFile(reportFile, fileName.c_str()))
    return -1;
  std::ostream& report = reportFile.stream();
  if (log)
    tlog << textf(TextId::AnalysisWritingReport, fileName) << std::endl;

  const bool simpleMode = parameters.simpleOutput;
  const bool pictures = !simpleMode && parameters.pictures;
  writeReportBeginning(report, fileName, simpleMode, pictures, parameters.encoding);

  std::vector<TreeStatistics> statistics =
      treeStatistics(*injector, speciesTree, parameters.radius, parameters.threads);
  // The gene records move into results.genes rather than being copied:
  // they are the largest part of the analysis. Taken all at once, in tree
  // order, they are sorted once instead of shifted into place one by one.
  std::vector<std::unique_ptr<Clonable>> genes;
  for (int i = 0; i < injector->count(); ++i) {
    TreeStatistics& s = statistics[static_cast<size_t>(i)];
    if (s.status != 0)
      return -1;
    for (auto& gene : s.genes.takeElements()) genes.push_back(std::move(gene));
    results.trees.add(s.tree);
    results.summaries.push_back(s.summary);
    if (!simpleMode)
      writeReportTreeRow(report, i + 1, injector->injection(i).name, s.summary);
  }
  results.genes.addInOrder(std::move(genes), parameters.threads);
  computeTreePValues(results.trees);

  SpeciesEvents events;
  if (pictures &&
      countSpeciesEvents(geneTrees, speciesTree, results.genes, parameters, events) != 0)
    return -1;
  writeReportRest(report, results, simpleMode, pictures ? &events : nullptr, parameters.encoding,
                  parameters.threads);
  if (!commitFile(reportFile))
    return -1;
  if (parameters.lookForBadGenes && writeGenesTable(results, fileName, parameters.threads) != 0)
    return -1;

  if (!parameters.evolutionaryEvents)
    return 0;
  results.sortedInjections.flush();
  results.injections = nullptr;
  injector.reset();
  if (analyseEvolutionaryEvents(geneTrees, speciesTree, results.genes, parameters) != 0)
    return -1;
  // Counted after the event trees, so that a failure there reads as it always did.
  if (!pictures &&
      countSpeciesEvents(geneTrees, speciesTree, results.genes, parameters, events) != 0)
    return -1;
  return writeEventsTable(events, parameters.resultFileName);
}
