// The settings reach each stage through its parameters: every key lands in
// its field, the defaults agree, and every file name is derived in one place.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/RunParameters.h"
#include "settings/GlobalSettings.h"

namespace {

// Resets the process-wide globalSettings before and after each test, so a key one test sets can
// neither change the defaults the next test reads nor leak into whatever test runs after this
// fixture in the same process.
class RunParametersTest : public ::testing::Test {
 protected:
  void SetUp() override { setDefaultGlobalSettings(); }
  void TearDown() override { setDefaultGlobalSettings(); }
};

// The structs' own defaults are what tests and benchmarks start from; they
// must be those of the settings table.
TEST_F(RunParametersTest, DefaultSettingsGiveTheDefaultParameters) {
  // runParameters reads the freshly reset table. The default-constructed structs below give the
  // second side of every comparison, so a default that differs in either place fails here, naming
  // the field.
  const RunParameters read = runParameters(globalSettings);
  const SearchParameters search;
  EXPECT_EQ(read.search.optimizer.injection.costRatio, search.optimizer.injection.costRatio);
  EXPECT_EQ(read.search.optimizer.visitOrder, search.optimizer.visitOrder);
  EXPECT_EQ(read.search.optimizer.showProgress, search.optimizer.showProgress);
  EXPECT_EQ(read.search.optimizer.orderBranches, search.optimizer.orderBranches);
  EXPECT_EQ(read.search.optimizer.warnAmbiguousTransitions,
            search.optimizer.warnAmbiguousTransitions);
  EXPECT_EQ(read.search.optimizer.sprRadius, search.optimizer.sprRadius);
  EXPECT_EQ(read.search.optimizer.lengthsInUse, search.optimizer.lengthsInUse);
  EXPECT_EQ(read.search.randomTrees.seed, search.randomTrees.seed);
  EXPECT_EQ(read.search.randomTrees.pairByProximity, search.randomTrees.pairByProximity);
  EXPECT_EQ(read.search.randomTries, search.randomTries);
  EXPECT_EQ(read.search.listSize, search.listSize);
  EXPECT_EQ(read.search.autosavePeriod, search.autosavePeriod);
  EXPECT_EQ(read.search.resume, search.resume);
  EXPECT_EQ(read.search.injectOnly, search.injectOnly);
  EXPECT_EQ(read.search.showInjections, search.showInjections);
  EXPECT_EQ(read.search.defineLengths, search.defineLengths);
  EXPECT_EQ(read.search.beepOnNewMinimum, search.beepOnNewMinimum);
  // The result file name is a derived value and is compared too, so the name built from the
  // default table must equal the struct's own default.
  EXPECT_EQ(read.search.resultFileName, search.resultFileName);

  const PreparationParameters preparation;
  EXPECT_EQ(read.preparation.checkGeneTrees, preparation.checkGeneTrees);
  EXPECT_EQ(read.preparation.mergeOneSpeciesSubtrees, preparation.mergeOneSpeciesSubtrees);
  EXPECT_EQ(read.preparation.ignoreLengths, preparation.ignoreLengths);
  EXPECT_EQ(read.preparation.normFactor, preparation.normFactor);

  const AnalysisParameters analysis;
  EXPECT_EQ(read.analysis.injection.costRatio, analysis.injection.costRatio);
  EXPECT_EQ(read.analysis.searchCostRatio, analysis.searchCostRatio);
  EXPECT_EQ(read.analysis.thresholds.costDelta, analysis.thresholds.costDelta);
  EXPECT_EQ(read.analysis.thresholds.dispersion, analysis.thresholds.dispersion);
  EXPECT_EQ(read.analysis.thresholds.costDeltaPValue, analysis.thresholds.costDeltaPValue);
  EXPECT_EQ(read.analysis.thresholds.dispersionPValue, analysis.thresholds.dispersionPValue);
  EXPECT_EQ(read.analysis.radius, analysis.radius);
  EXPECT_EQ(read.analysis.simpleOutput, analysis.simpleOutput);
  EXPECT_EQ(read.analysis.evolutionaryEvents, analysis.evolutionaryEvents);
  // Like the result file name, the bad-genes file name is derived, and both sides must agree under
  // default settings.
  EXPECT_EQ(read.analysis.badGenesFileName, analysis.badGenesFileName);
  EXPECT_EQ(read.analysis.encoding, analysis.encoding);

  // Only the top-level language and encoding are compared here; the nested structs of a default
  // RunParameters were already checked through the standalone structs above.
  const RunParameters run;
  EXPECT_EQ(read.language, run.language);
  EXPECT_EQ(read.encoding, run.encoding);
}

// A key read under a wrong name would give 0 or false without a word; each
// key is set away from its default and must show in its own field.
TEST_F(RunParametersTest, EverySettingReachesItsField) {
  // A settings line to apply and a predicate that is true only if that line's value reached the
  // expected field or fields.
  struct Case {
    const char* line;
    std::function<bool(const RunParameters&)> landed;
  };
  const Case cases[] = {
      {"CostRatio = 0.25",
       [](const RunParameters& p) {
         // CostRatio feeds two fields, the optimizer's ratio and analysis.searchCostRatio. The
         // analysis injection ratio must stay at 0.1, its default here, so the two ratio keys are
         // shown to be independent.
         return p.search.optimizer.injection.costRatio == 0.25 &&
                p.analysis.searchCostRatio == 0.25 && p.analysis.injection.costRatio == 0.1;
       }},
      {"CostRatio2 = 0.75",
       [](const RunParameters& p) {
         // The mirror case: CostRatio2 moves only the analysis injection ratio, and the search
         // ratio keeps its default of 1.0.
         return p.analysis.injection.costRatio == 0.75 &&
                p.search.optimizer.injection.costRatio == 1.0;
       }},
      {"LocalOptimizationsOrder = 4",
       [](const RunParameters& p) { return p.search.optimizer.visitOrder == 4; }},
      {"ShowProgressBar = false",
       [](const RunParameters& p) { return !p.search.optimizer.showProgress; }},
      {"OrderSpeciesTreesBranches = false",
       [](const RunParameters& p) { return !p.search.optimizer.orderBranches; }},
      {"WarnAmbiguousTransitions = true",
       [](const RunParameters& p) { return p.search.optimizer.warnAmbiguousTransitions; }},
      {"SprRadius = -1", [](const RunParameters& p) { return p.search.optimizer.sprRadius == -1; }},
      {"RandomNumberSeed = 77",
       [](const RunParameters& p) { return p.search.randomTrees.seed == 77; }},
      {"UseEmpiricalProbability = false",
       [](const RunParameters& p) { return !p.search.randomTrees.pairByProximity; }},
      {"NumberOfRandomSpeciesTrees = 9",
       [](const RunParameters& p) { return p.search.randomTries == 9; }},
      {"NumberOfResultSpeciesTrees = 4",
       [](const RunParameters& p) { return p.search.listSize == 4; }},
      {"AutosavePeriod = 3", [](const RunParameters& p) { return p.search.autosavePeriod == 3; }},
      {"ResumeCalculations = true", [](const RunParameters& p) { return p.search.resume; }},
      {"InjectOnly = true", [](const RunParameters& p) { return p.search.injectOnly; }},
      {"ShowInjections = false", [](const RunParameters& p) { return !p.search.showInjections; }},
      {"DefineLengthsOnSpeciesTree = true",
       [](const RunParameters& p) { return p.search.defineLengths; }},
      {"BeepOnNewMinimum = true", [](const RunParameters& p) { return p.search.beepOnNewMinimum; }},
      {"NumberOfThreads = 3",
       [](const RunParameters& p) { return p.search.threads == 3 && p.analysis.threads == 3; }},
      {"NumberOfThreads = 0",  // every core, and never none
       [](const RunParameters& p) { return p.search.threads >= 1 && p.analysis.threads >= 1; }},
      {"CheckGeneTrees = false",
       [](const RunParameters& p) { return !p.preparation.checkGeneTrees; }},
      {"MergeOneSpeciesSubtrees = true",
       [](const RunParameters& p) { return p.preparation.mergeOneSpeciesSubtrees; }},
      {"IgnoreLengths = true",
       [](const RunParameters& p) {
         // One key drives two fields: ignoring lengths in preparation must also switch off lengths
         // in the optimizer.
         return p.preparation.ignoreLengths && !p.search.optimizer.lengthsInUse;
       }},
      {"GeneTreeNormFactor = 1.5",
       [](const RunParameters& p) { return p.preparation.normFactor == 1.5; }},
      {"GenesToExclude = \"h1\" \"m2\"",
       [](const RunParameters& p) { return p.genesToExclude == "\"h1\" \"m2\""; }},
      {"LogOutPreparedTrees = true", [](const RunParameters& p) { return p.logPreparedTrees; }},
      {"LogOutProximityMatrix = true", [](const RunParameters& p) { return p.logProximityMatrix; }},
      {"ProduceGeneTreesFiles = true",
       [](const RunParameters& p) { return p.produceGeneTreesFiles; }},
      {"LookForBadGenes = true",
       [](const RunParameters& p) { return p.analyse && !p.analysis.evolutionaryEvents; }},
      {"AnalyseEvolutionaryEvents = true",
       [](const RunParameters& p) { return p.analyse && p.analysis.evolutionaryEvents; }},
      {"CostDeltaThreshold = -3",
       [](const RunParameters& p) { return p.analysis.thresholds.costDelta == -3; }},
      {"DispersionThreshold = 1.25",
       [](const RunParameters& p) { return p.analysis.thresholds.dispersion == 1.25; }},
      {"CostDeltaPValueThreshold = 0.5",
       [](const RunParameters& p) { return p.analysis.thresholds.costDeltaPValue == 0.5; }},
      {"DispersionPValueThreshold = 0.25",
       [](const RunParameters& p) { return p.analysis.thresholds.dispersionPValue == 0.25; }},
      {"NeighbourhoodRadius = 2", [](const RunParameters& p) { return p.analysis.radius == 2; }},
      {"SimpleInjectionAnalysisOutput = true",
       [](const RunParameters& p) { return p.analysis.simpleOutput; }},
      {"Language = en", [](const RunParameters& p) { return p.language == Language::English; }},
      {"TextEncoding = UTF-8",
       [](const RunParameters& p) {
         // The encoding is copied into the analysis parameters as well as the top level, and both
         // copies must change.
         return p.encoding == TextEncoding::Utf8 && p.analysis.encoding == TextEncoding::Utf8;
       }},
  };
  // Cases run in one test, so SetUp resets the table only once for all of them.
  for (const Case& c : cases) {
    // Without this reset, a key from an earlier case would stay set. For example, after "CostRatio
    // = 0.25" the CostRatio2 case would see a search ratio of 0.25 instead of 1.0.
    setDefaultGlobalSettings();
    // A return of 0 is taken as the line being accepted. A nonzero value means the key or value
    // was refused, and the case stops before its predicate could pass or fail misleadingly.
    ASSERT_EQ(globalSettings.set(String(c.line)), 0) << c.line;
    EXPECT_TRUE(c.landed(runParameters(globalSettings))) << c.line;
  }
}

TEST_F(RunParametersTest, EveryFileNameComesFromTheSettings) {
  // Paths with folders show that directory parts are kept as given and not stripped or rebased.
  for (const char* line : {"GenesTableFileName = in/table", "GeneTreesFileName = in/trees.gt",
                           "SpeciesTreeFileName = in/species.st", "ResultFileName = out.d/Run.ph",
                           "LogFileName = out.d/run.log", "BadGenesFileName = out.d/bad.html"}) {
    ASSERT_EQ(globalSettings.set(String(line)), 0) << line;
  }
  // A single call after all six keys are set; each name must land in its own field with nothing
  // crossed over.
  const RunParameters p = runParameters(globalSettings);
  EXPECT_EQ(p.files.genesTable, "in/table");
  EXPECT_EQ(p.files.geneTrees, "in/trees.gt");
  EXPECT_EQ(p.files.speciesTree, "in/species.st");
  EXPECT_EQ(p.files.log, "out.d/run.log");
  EXPECT_EQ(p.search.resultFileName, "out.d/Run.ph");
  EXPECT_EQ(p.analysis.badGenesFileName, "out.d/bad.html");
  // Seven event tree names are built from the result file name. The folder and the stem are kept,
  // ".ph" is moved behind a suffix: "out.d/Run.ph" gives "out.d/Run-1a-non-gain-dup.ph" first and
  // "out.d/Run-3-gains.ph" last.
  ASSERT_EQ(p.analysis.eventTreeFileNames.size(), 7u);
  EXPECT_EQ(p.analysis.eventTreeFileNames[0], "out.d/Run-1a-non-gain-dup.ph");
  EXPECT_EQ(p.analysis.eventTreeFileNames[6], "out.d/Run-3-gains.ph");
  // A gene tree file name is the family name plus ".ph"; it is built from the name alone and takes
  // no folder from the settings.
  EXPECT_EQ(geneTreeFileName(String("FAM001")), "FAM001.ph");
}

}  // namespace
