/*
 * Turns the merged settings into the plain parameter structs of each stage. runParameters fills
 * the file names first and hands them on, so the search and the analysis carry the same results
 * name. It also passes the bad-genes and event-tree names to the analysis. Several settings feed
 * more than one struct: CostRatio reaches both the search and the analysis, NumberOfThreads goes
 * through threadsFor once for each, and IgnoreLengths drives both the preparation and the
 * optimizer.
 */
#include "app/RunParameters.h"

#include "analysis/EvolutionaryEvents.h"
#include "foundation/WorkerPool.h"
#include "settings/TextSettings.h"

// Appends the extension to the tree's name as it stands, so a tree named "g12" goes to "g12.ph".
String geneTreeFileName(const String& treeName) {
  return treeName + ".ph";
}

RunFiles runFiles(const Settings& settings) {
  RunFiles files;
  files.genesTable = settings.getStringSettingValue("GenesTableFileName");
  files.geneTrees = settings.getStringSettingValue("GeneTreesFileName");
  files.speciesTree = settings.getStringSettingValue("SpeciesTreeFileName");
  files.results = settings.getStringSettingValue("ResultFileName");
  files.log = settings.getStringSettingValue("LogFileName");
  files.badGenes = settings.getStringSettingValue("BadGenesFileName");
  // Derived from the results name, so it must come after files.results is set.
  files.eventTrees = eventTreeFileNames(files.results);
  return files;
}

namespace {

PreparationParameters preparationParameters(const Settings& s) {
  PreparationParameters p;
  p.checkGeneTrees = s.getBooleanSettingValue("CheckGeneTrees");
  p.mergeOneSpeciesSubtrees = s.getBooleanSettingValue("MergeOneSpeciesSubtrees");
  p.ignoreLengths = s.getBooleanSettingValue("IgnoreLengths");
  p.normFactor = s.getRealSettingValue("GeneTreeNormFactor");
  return p;
}

SearchParameters searchParameters(const Settings& s, const RunFiles& files) {
  SearchParameters p;
  OptimizerParameters& optimizer = p.optimizer;
  optimizer.injection.costRatio = s.getRealSettingValue("CostRatio");
  optimizer.visitOrder = s.getIntegerSettingValue("LocalOptimizationsOrder");
  optimizer.showProgress = s.getBooleanSettingValue("ShowProgressBar");
  optimizer.orderBranches = s.getBooleanSettingValue("OrderSpeciesTreesBranches");
  optimizer.warnAmbiguousTransitions = s.getBooleanSettingValue("WarnAmbiguousTransitions");
  optimizer.sprRadius = s.getIntegerSettingValue("SprRadius");
  // The inverse of the same setting that preparationParameters reads as ignoreLengths, so both
  // stages agree on whether branch lengths count.
  optimizer.lengthsInUse = !s.getBooleanSettingValue("IgnoreLengths");
  p.randomTrees.seed = s.getIntegerSettingValue("RandomNumberSeed");
  p.randomTrees.pairByProximity = s.getBooleanSettingValue("UseEmpiricalProbability");
  p.randomTries = s.getIntegerSettingValue("NumberOfRandomSpeciesTrees");
  p.listSize = s.getIntegerSettingValue("NumberOfResultSpeciesTrees");
  p.autosavePeriod = s.getIntegerSettingValue("AutosavePeriod");
  p.resume = s.getBooleanSettingValue("ResumeCalculations");
  p.injectOnly = s.getBooleanSettingValue("InjectOnly");
  p.showInjections = s.getBooleanSettingValue("ShowInjections");
  p.defineLengths = s.getBooleanSettingValue("DefineLengthsOnSpeciesTree");
  p.beepOnNewMinimum = s.getBooleanSettingValue("BeepOnNewMinimum");
  p.resultFileName = files.results;
  p.threads = threadsFor(s.getIntegerSettingValue("NumberOfThreads"));
  return p;
}

AnalysisParameters analysisParameters(const Settings& s, const RunFiles& files) {
  AnalysisParameters p;
  // The analysis injects with CostRatio2, but keeps the search's CostRatio beside it as
  // searchCostRatio.
  p.injection.costRatio = s.getRealSettingValue("CostRatio2");
  p.searchCostRatio = s.getRealSettingValue("CostRatio");
  p.thresholds.costDelta = s.getRealSettingValue("CostDeltaThreshold");
  p.thresholds.dispersion = s.getRealSettingValue("DispersionThreshold");
  p.thresholds.costDeltaPValue = s.getRealSettingValue("CostDeltaPValueThreshold");
  p.thresholds.dispersionPValue = s.getRealSettingValue("DispersionPValueThreshold");
  p.radius = s.getIntegerSettingValue("NeighbourhoodRadius");
  p.simpleOutput = s.getBooleanSettingValue("SimpleInjectionAnalysisOutput");
  p.evolutionaryEvents = s.getBooleanSettingValue("AnalyseEvolutionaryEvents");
  p.lookForBadGenes = s.getBooleanSettingValue("LookForBadGenes");
  p.pictures = s.getBooleanSettingValue("ReportPictures");
  p.resultFileName = files.results;
  p.badGenesFileName = files.badGenes;
  p.eventTreeFileNames = files.eventTrees;
  p.threads = threadsFor(s.getIntegerSettingValue("NumberOfThreads"));
  return p;
}

}  // namespace

RunParameters runParameters(const Settings& settings) {
  RunParameters p;
  p.files = runFiles(settings);
  p.genesToExclude = settings.getStringSettingValue("GenesToExclude");
  p.speciesFromLeafName = settings.getStringSettingValue("SpeciesFromLeafName");
  p.preparation = preparationParameters(settings);
  p.logPreparedTrees = settings.getBooleanSettingValue("LogOutPreparedTrees");
  p.logProximityMatrix = settings.getBooleanSettingValue("LogOutProximityMatrix");
  p.produceGeneTreesFiles = settings.getBooleanSettingValue("ProduceGeneTreesFiles");
  // Takes p.files, so the files must be filled before this call.
  p.search = searchParameters(settings, p.files);
  // The analysis parameters below are built whether or not this is true; the flag alone decides
  // whether the analysis runs.
  p.analyse = settings.getBooleanSettingValue("LookForBadGenes") ||
              settings.getBooleanSettingValue("AnalyseEvolutionaryEvents");
  p.analysis = analysisParameters(settings, p.files);
  p.language = languageOf(settings);
  p.encoding = textEncodingOf(settings);
  // The report is written in the same encoding as the console and the log.
  p.analysis.encoding = p.encoding;
  return p;
}
