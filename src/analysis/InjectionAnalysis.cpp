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
#include "settings/GlobalSettings.h"

namespace {

void setCostRatio(double ratio) {
  Setting* setting = globalSettings.find("CostRatio");
  if (setting != nullptr)
    setting->setValue(ratio);
}

// The analysis prices its injections with CostRatio2; the user's ratio comes
// back on every way out, failures included, so no later reader sees the
// analysis ratio.
class CostRatioReplacement {
 public:
  CostRatioReplacement(double saved, double replacement) : saved_(saved) {
    setCostRatio(replacement);
  }
  ~CostRatioReplacement() { setCostRatio(saved_); }
  CostRatioReplacement(const CostRatioReplacement&) = delete;
  CostRatioReplacement& operator=(const CostRatioReplacement&) = delete;

 private:
  double saved_;
};

}  // namespace

int analyseInjections(const ClArray& geneTrees, const SpeciesTree& speciesTree,
                      const GenesTable& genesTable) {
  const bool log = logAllowed();
  const double savedRatio = globalSettings.getRealSettingValue("CostRatio");
  const double analysisRatio = globalSettings.getRealSettingValue("CostRatio2");
  const int radius = globalSettings.getIntegerSettingValue("NeighbourhoodRadius");
  if (log)
    tlog << std::endl << " * Начинаю анализ вложений." << std::endl;

  CostRatioReplacement replacement(savedRatio, analysisRatio);
  if (log && savedRatio != analysisRatio)
    tlog << " * Коэффициент стоимости заменён на " << analysisRatio << "." << std::endl;

  TreeInjector injector(geneTrees, speciesTree);
  if (injector.inject() == -1) {
    std::cerr << std::endl;
    return -1;
  }

  AnalysisResults results;
  results.injections = &injector.injections();
  results.genesTable = &genesTable;
  results.sortedInjections = injector.injections();

  const String fileName = globalSettings.getStringSettingValue("BadGenesFileName");
  std::ofstream report;
  if (!openFile(report, fileName.c_str()))
    return -1;
  if (log)
    tlog << " * Пишу список ПпЦВ в файл \"" << fileName << "\"." << std::endl;

  const bool simpleMode = globalSettings.getBooleanSettingValue("SimpleInjectionAnalysisOutput");
  const bool pictures = !simpleMode && globalSettings.getBooleanSettingValue("ReportPictures");
  writeReportBeginning(report, fileName, simpleMode, pictures);

  for (int i = 0; i < injector.count(); ++i) {
    const TreeInjection& injection = injector.injection(i);
    ClArray treeGenes;
    GTreeWithInfo tree;
    GeneTreeSummary summary;
    if (computeGeneTreeStatistics(injection, i + 1, speciesTree, radius, treeGenes, tree,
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
  if (pictures && countSpeciesEvents(geneTrees, speciesTree, results.genes, events) != 0)
    return -1;
  writeReportRest(report, results, simpleMode, pictures ? &events : nullptr);
  report.close();
  if (!report)
    report.clear();
  if (globalSettings.getBooleanSettingValue("LookForBadGenes") &&
      writeGenesTable(results, fileName) != 0)
    return -1;

  if (!globalSettings.getBooleanSettingValue("AnalyseEvolutionaryEvents"))
    return 0;
  if (analyseEvolutionaryEvents(geneTrees, speciesTree, results.genes) != 0)
    return -1;
  // Counted after the event trees, so that a failure there reads as it always did.
  if (!pictures && countSpeciesEvents(geneTrees, speciesTree, results.genes, events) != 0)
    return -1;
  return writeEventsTable(events, globalSettings.getStringSettingValue("ResultFileName"));
}
