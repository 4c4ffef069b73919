#include "analysis/InjectionAnalysis.h"

#include <fstream>
#include <iostream>

#include "analysis/AnalysisReport.h"
#include "analysis/AnalysisResults.h"
#include "analysis/AnalysisTables.h"
#include "analysis/EvolutionaryEvents.h"
#include "analysis/GTreeWithInfo.h"
#include "analysis/GeneStatistics.h"
#include "analysis/SpeciesEvents.h"
#include "injection/TreeInjector.h"
#include "input/FileOpening.h"
#include "output/LogFile.h"
#include "settings/GlobalSettings.h"  // logAllowed

int analyseInjections(const ClArray& geneTrees, const SpeciesTree& speciesTree,
                      const GenesTable& genesTable, const AnalysisParameters& parameters) {
  const bool log = logAllowed();
  const double analysisRatio = parameters.injection.costRatio;
  if (log)
    tlog << std::endl << " * Начинаю анализ вложений." << std::endl;

  if (log && parameters.searchCostRatio != analysisRatio)
    tlog << " * Коэффициент стоимости заменён на " << analysisRatio << "." << std::endl;

  TreeInjector injector(geneTrees, speciesTree, parameters.injection);
  if (injector.inject() == -1) {
    std::cerr << std::endl;
    return -1;
  }

  AnalysisResults results;
  results.injections = &injector.injections();
  results.genesTable = &genesTable;
  results.sortedInjections = injector.injections();
  results.thresholds = parameters.thresholds;

  const String& fileName = parameters.badGenesFileName;
  AtomicFile reportFile;
  if (!openFile(reportFile, fileName.c_str()))
    return -1;
  std::ostream& report = reportFile.stream();
  if (log)
    tlog << " * Пишу список ПпЦВ в файл \"" << fileName << "\"." << std::endl;

  const bool simpleMode = parameters.simpleOutput;
  const bool pictures = !simpleMode && parameters.pictures;
  writeReportBeginning(report, fileName, simpleMode, pictures);

  for (int i = 0; i < injector.count(); ++i) {
    const TreeInjection& injection = injector.injection(i);
    ClArray treeGenes;
    GTreeWithInfo tree;
    GeneTreeSummary summary;
    if (computeGeneTreeStatistics(injection, i + 1, speciesTree, parameters.radius, treeGenes, tree,
                                  summary) != 0)
      return -1;
    results.genes.addElements(treeGenes);
    results.trees.add(tree);
    results.summaries.push_back(summary);
    if (!simpleMode)
      writeReportTreeRow(report, i + 1, injection.name, summary);
  }
  computeTreePValues(results.trees);

  SpeciesEvents events;
  if (pictures &&
      countSpeciesEvents(geneTrees, speciesTree, results.genes, parameters, events) != 0)
    return -1;
  writeReportRest(report, results, simpleMode, pictures ? &events : nullptr);
  if (!commitFile(reportFile))
    return -1;
  if (parameters.lookForBadGenes && writeGenesTable(results, fileName) != 0)
    return -1;

  if (!parameters.evolutionaryEvents)
    return 0;
  if (analyseEvolutionaryEvents(geneTrees, speciesTree, results.genes, parameters) != 0)
    return -1;
  // Counted after the event trees, so that a failure there reads as it always did.
  if (!pictures &&
      countSpeciesEvents(geneTrees, speciesTree, results.genes, parameters, events) != 0)
    return -1;
  return writeEventsTable(events, parameters.resultFileName);
}
