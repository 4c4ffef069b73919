#include "app/RunSequence.h"

#include <climits>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "analysis/InjectionAnalysis.h"
#include "app/ProcessGroup.h"
#include "app/RunParameters.h"
#include "app/Startup.h"
#include "foundation/IntMatrix.h"
#include "foundation/Texts.h"
#include "input/FileOpening.h"
#include "input/GenesTable.h"
#include "input/LeafNameSpecies.h"
#include "input/Readers.h"
#include "output/LogFile.h"
#include "output/LogSections.h"
#include "output/TreePrinter.h"
#include "search/OptimizationRuns.h"
#include "search/RandomTrees.h"
#include "search/preparation.h"
#include "settings/GlobalSettings.h"
#include "trees/GeneTree.h"
#include "trees/SpeciesTree.h"

namespace {

constexpr int kFailure = -1;

// Negative counts have no meaning for the search; they are refused before
// any file is read. Every bad value is listed. True when all are usable.
bool searchCountsAreValid() {
  bool valid = true;
  for (const char* key : {"NumberOfRandomSpeciesTrees", "NumberOfResultSpeciesTrees"}) {
    const int value = globalSettings.getIntegerSettingValue(key);
    if (value < 0) {
      std::cerr << textf(TextId::BadSettingValue, key, value, text(TextId::SetZeroOrPositive))
                << std::endl;
      valid = false;
    }
  }
  return valid;
}

// Whether the search will write the results file: a random search always
// does; a given-tree run writes the optimized tree or the injections.
bool searchWritesResults(const SearchParameters& search) {
  return search.randomTries != 0 || !search.injectOnly || search.showInjections;
}

// A given-tree run writes its one tree over the results file, so with
// ResumeCalculations on it would destroy the list it was asked to continue.
bool givenTreeRunKeepsTheList(const SearchParameters& search) {
  if (search.randomTries != 0 || !search.resume || !searchWritesResults(search))
    return true;
  std::error_code ignored;
  const char* name = search.resultFileName.c_str();
  if (!std::filesystem::is_regular_file(name, ignored) ||
      std::filesystem::file_size(name, ignored) == 0)
    return true;
  std::cerr << textf(TextId::ResumeWouldReplaceList, name) << std::endl;
  return false;
}

// The files written at the end are checked before the long work starts.
bool outputsAreWritable(const RunParameters& run) {
  bool writable = true;
  if (searchWritesResults(run.search))
    writable = checkWritable(run.search.resultFileName.c_str()) && writable;
  if (run.analyse)
    writable = checkWritable(run.analysis.badGenesFileName.c_str()) && writable;
  return writable;
}

// Each prepared gene tree goes to a file named after the tree.
void writeGeneTreesFiles(const ClArray& geneTrees) {
  for (int i = 0; i < geneTrees.size(); ++i) {
    const GeneTree* tree = geneTrees.at<GeneTree>(i);
    if (tree == nullptr)
      continue;
    const String fileName = geneTreeFileName(tree->name);
    AtomicFile file;
    if (!openFile(file, fileName.c_str()))
      continue;  // openFile said why
    tree->printOn(file.stream());
    file.stream() << ";";
    commitFile(file);  // a failure is reported there; the other trees still go
  }
}

// Only the given species tree can be injected without optimization.
void settleSearchKind(bool logSwitch) {
  if (!globalSettings.getBooleanSettingValue("InjectOnly") ||
      globalSettings.getIntegerSettingValue("NumberOfRandomSpeciesTrees") == 0)
    return;
  Setting* s = globalSettings.setting(globalSettings.indexOf("NumberOfRandomSpeciesTrees"));
  s->setValue(0);
  if (logSwitch) {
    tlog << std::endl << text(TextId::TriesSetToZero) << std::endl;
  }
}

// The data of one run, as read and then prepared.
struct RunData {
  GenesTable table;
  ClArray geneTrees;
  SpeciesTree speciesTree;
};

// The rule of SpeciesFromLeafName, refused before any file is read when
// it is none of the known forms. True when usable.
bool leafSpeciesRule(const RunParameters& run, LeafNameSpecies& rule) {
  if (rule.parse(run.speciesFromLeafName))
    return true;
  std::cerr << textf(TextId::BadLeafNameRule, run.speciesFromLeafName) << std::endl;
  return false;
}

// The genes table (or the species read off the leaf names), the gene trees
// and, for a given-tree run, the species tree. 0 or -1.
int readInput(RunData& data, const RunParameters& run, const LeafNameSpecies& leafSpecies,
              bool logSwitch) {
  std::cout << text(TextId::ReadingData) << std::flush;
  data.table.excludedGenes = run.genesToExclude;
  if (!leafSpecies.used() && readGenesTable(run.files.genesTable, data.table) == -1) {
    std::cerr << text(TextId::GenesTableNotRead) << std::endl;
    return -1;
  }
  if (readGeneTrees(run.files.geneTrees, data.geneTrees) == -1) {
    std::cerr << text(TextId::GeneTreesNotRead) << std::endl;
    return -1;
  }
  if (data.geneTrees.size() == 0) {
    std::cerr << text(TextId::NoGeneTree) << std::endl;
    return -1;
  }
  if (leafSpecies.used()) {
    if (logSwitch) {
      tlog << textf(TextId::LeafSpeciesInLog, leafSpecies.ruleText()) << std::endl;
    }
    if (leafSpecies.buildTable(data.geneTrees, data.table) == -1) {
      std::cerr << text(TextId::LeafSpeciesFailed) << std::endl;
      return -1;
    }
  }
  if (run.search.randomTries == 0) {
    const int read = readSpeciesTree(run.files.speciesTree, data.speciesTree);
    if (read == -1) {
      std::cerr << text(TextId::SpeciesTreeNotRead) << std::endl;
      return -1;
    }
    if (read == 0) {
      std::cerr << text(TextId::NoSpeciesTree) << std::endl;
      return -1;
    }
    if (checkSpeciesTree(data.speciesTree) == -1)
      return -1;
  }
  logOutInitialTrees(data.geneTrees, data.speciesTree);
  std::cout << "Ok." << std::endl;
  return 0;
}

// Species on the gene trees, the star tree of a random search, absent genes
// pruned, one-species subtrees merged, lengths normalized. 0 or -1.
int prepareGeneTrees(RunData& data, bool randomSearch, const PreparationParameters& parameters,
                     bool logSwitch) {
  std::cout << text(TextId::PreparingData) << std::flush;
  ClArray& geneTrees = data.geneTrees;
  setSpeciesOnGeneTrees(geneTrees, data.table);
  if (randomSearch)
    generateSpeciesTree(geneTrees, data.speciesTree);
  if (parameters.checkGeneTrees) {
    if (logSwitch)
      tlog << std::endl << text(TextId::CheckingGeneTrees) << std::endl;
    const int removed = removeAbsentGenes(geneTrees, data.speciesTree);
    if (removed != 0)
      std::cout << textf(TextId::GenesRemoved, removed) << std::flush;
    if (geneTrees.size() <= 0) {
      std::cerr << text(TextId::GeneTreesDoNotFit) << std::endl;
      return -1;
    }
    logOutCutResults(geneTrees, removed);
  } else if (logSwitch) {
    tlog << std::endl << text(TextId::CheckSkipped) << std::endl;
  }
  if (parameters.mergeOneSpeciesSubtrees) {
    if (logSwitch)
      tlog << text(TextId::MergingSubtrees) << std::endl;
    for (int i = 0; i < geneTrees.size(); ++i) {
      if (GeneTree* tree = geneTrees.at<GeneTree>(i))
        tree->mergeOneSpeciesSubrees();
    }
  }
  if (parameters.ignoreLengths) {
    equalizeLengths(geneTrees);
  } else {
    normalizeGeneTrees(geneTrees, parameters.normFactor);
  }
  return 0;
}

// The species-proximity matrix, computed only for a random search that
// pairs species by it; cleared so that it is never shown with undefined elements.
IntMatrix proximityOf(const RunData& data, bool computed) {
  const unsigned n = static_cast<unsigned>(data.table.count());
  IntMatrix proximity(n, n);
  proximity.initialize();
  if (computed)
    calculateProximity(proximity, data.geneTrees, data.table);
  return proximity;
}

// The optional log sections of the prepared data and the per-tree files.
void writePreparedData(const RunData& data, const IntMatrix& proximity, bool proximityComputed,
                       const RunParameters& run, bool logSwitch) {
  if (logSwitch) {
    if (run.logPreparedTrees) {
      tlog << std::endl << text(TextId::PreparedTreesTitle) << std::endl;
      TreePrinter().printGeneTrees(data.geneTrees, tlog);
      tlog << std::endl;
    }
    // Without a random search the matrix is never computed; all zeros would mislead.
    if (proximityComputed && run.logProximityMatrix) {
      tlog << std::endl << text(TextId::ProximityTitle) << std::endl;
      proximity.printOn(tlog);
      tlog << std::endl;
    }
  }
  if (run.produceGeneTreesFiles) {
    if (logSwitch) {
      tlog << std::endl << text(TextId::WritingGeneTreeFiles) << std::endl;
    }
    writeGeneTreesFiles(data.geneTrees);
  }
  std::cout << "Ok." << std::endl;
}

// The genes that hinder the injection and the events trees, when asked for. 0 or -1.
int analyse(const RunData& data, const RunParameters& run) {
  if (!run.analyse)
    return 0;
  std::cout << std::endl << text(TextId::LookingForBadGenes) << std::flush;
  if (analyseInjections(data.geneTrees, data.speciesTree, data.table, run.analysis) == -1) {
    std::cerr << text(TextId::AnalysisFailed) << std::endl;
    return -1;
  }
  std::cout << "Ok." << std::endl;
  return 0;
}

// A seed of 0 takes the clock; the seed taken is said on the console and in
// the log in the form of a settings line, so that the run can be repeated.
void settleClockSeed(SearchParameters& search, bool logSwitch) {
  if (search.randomTries == 0 || search.randomTrees.seed != 0)
    return;
  // Positive and within the setting's range, as a user would write it back.
  const long clock = static_cast<long>(std::time(nullptr)) % INT_MAX;
  search.randomTrees.seed = clock > 0 ? static_cast<int>(clock) : 1;
  const std::string line = textf(TextId::ClockSeed, search.randomTrees.seed);
  std::cout << line << std::endl;
  if (logSwitch)
    tlog << std::endl << line << std::endl;
}

void finish(bool logSwitch) {
  if (logSwitch)
    finishLogFile(programName);
  std::cout << std::endl << text(TextId::RunFinished);
}

}  // namespace

int runSequence(int /*argc*/, char** /*argv*/, bool logSwitch, ProcessGroup* processes) {
  settleSearchKind(logSwitch);
  if (!searchCountsAreValid())
    return kFailure;
  RunParameters settled = runParameters(globalSettings);
  const RunParameters& run = settled;
  const bool randomSearch = run.search.randomTries != 0;
  if (!givenTreeRunKeepsTheList(run.search) || !outputsAreWritable(run))
    return kFailure;

  LeafNameSpecies leafSpecies;
  if (!leafSpeciesRule(run, leafSpecies))
    return kFailure;
  RunData data;
  if (readInput(data, run, leafSpecies, logSwitch) == -1 ||
      prepareGeneTrees(data, randomSearch, run.preparation, logSwitch) == -1)
    return kFailure;
  const bool proximityComputed = randomSearch && run.search.randomTrees.pairByProximity;
  const IntMatrix proximity = proximityOf(data, proximityComputed);
  writePreparedData(data, proximity, proximityComputed, run, logSwitch);
  settleClockSeed(settled.search, logSwitch);

  RemoteTries* remote = randomSearch && processes != nullptr ? processes->remoteTries() : nullptr;
  const int searched = randomSearch
                           ? optimizeRandomSpeciesTrees(data.geneTrees, data.speciesTree,
                                                        data.table, proximity, run.search, remote)
                           : optimizeGivenSpeciesTree(data.geneTrees, data.speciesTree, run.search);
  if (searched == -1) {
    std::cerr << ":-(" << std::endl;
    return kFailure;
  }
  if (analyse(data, run) == -1)
    return kFailure;
  finish(logSwitch);
  return 0;
}
