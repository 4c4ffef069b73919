#include "analysis/EvolutionaryEvents.h"

#include <cstdint>
#include <fstream>
#include <iostream>

#include "analysis/AnomalyRule.h"
#include "analysis/GeneWithCost.h"
#include "foundation/Texts.h"
#include "injection/DuplicationsTree.h"
#include "injection/TreeInjector.h"
#include "input/FileOpening.h"
#include "output/LogFile.h"
#include "settings/GlobalSettings.h"

namespace {

const char* const kSuffixes[] = {
    "-1a-non-gain-dup", "-1b-non-gain-sum-dup", "-1c-non-gain-losses",
    "-2a-gain-dup",     "-2b-gain-sum-dup",     "-2c-gain-losses",
    "-3-gains",
};

// Echoes the annotated tree to the log (whatever LogAllowed says: the stream
// simply drops it when no log is open) and writes it to its own file.
int writeTree(const DuplicationsTree& tree, TextId heading, const String& fileName) {
  tlog << text(heading) << std::endl;
  tree.printOn(tlog);
  tlog << ";" << std::endl;
  AtomicFile file;
  if (!openFile(file, fileName.c_str()))
    return -1;
  tree.printOn(file.stream());
  file.stream() << ";" << std::endl;
  return commitFile(file) ? 0 : -1;
}

// Duplications, summed duplications and summed losses of one scenario; the
// root's loss counter is returned through `losses`.
int writeScenario(DuplicationsTree& tree, const TreeInjector& injector,
                  const std::vector<String>& names, int first, uint32_t& losses) {
  tree.defineNumberOfDuplications(injector);
  if (writeTree(tree, TextId::EventsDuplicationsTree, names[first]) != 0)
    return -1;
  tree.defineSumOfDuplications(injector);
  if (writeTree(tree, TextId::EventsSumOfDuplicationsTree, names[first + 1]) != 0)
    return -1;
  tree.defineSumOfLosses(injector);
  losses = tree.numberOfDuplications;
  return writeTree(tree, TextId::EventsSumOfLossesTree, names[first + 2]);
}

// Every anomalous gene counts one gain at its species and at each ancestor.
void countGains(DuplicationsTree& tree, const SrtArray& genes,
                const AnomalyThresholds& thresholds) {
  tree.clearNumberOfDuplications();
  for (const GeneWithCost* gene : anomalousGenes(genes, thresholds)) {
    const Tree& species = tree.species(gene->speciesName);
    if (&species == &nullTree) {
      std::cerr << textf(TextId::EventsSpeciesNotInTree, gene->speciesName, gene->geneName)
                << std::endl;
      continue;
    }
    // Every node of a duplications tree is a DuplicationsTree; the cast is checked anyway.
    for (Tree* node = const_cast<Tree*>(&species); node != nullptr; node = node->parent()) {
      DuplicationsTree* counted = dynamic_cast<DuplicationsTree*>(node);
      if (counted != nullptr)
        ++counted->numberOfDuplications;
    }
  }
}

}  // namespace

void splitFileName(const String& name, String& base, String& extension) {
  const int dot = name.lastIndexOf('.', name.length());
  const int slash = name.lastIndexOf('/', name.length());
  if (dot >= 0 && dot > slash) {
    base = name.substring(0, dot);
    extension = name.substring(dot, name.length());
  } else {
    base = name;
    extension = "";
  }
}

std::vector<String> eventTreeFileNames(const String& resultFileName) {
  String base;
  String extension;
  splitFileName(resultFileName, base, extension);
  std::vector<String> names;
  for (const char* suffix : kSuffixes) names.push_back(base + suffix + extension);
  return names;
}

int analyseEvolutionaryEvents(const ClArray& geneTrees, const SpeciesTree& speciesTree,
                              const SrtArray& genes, const AnalysisParameters& parameters) {
  const std::vector<String>& names = parameters.eventTreeFileNames;
  if (names.size() != std::size(kSuffixes))
    return -1;  // a caller's mistake: eventTreeFileNames gives every name
  if (logAllowed())
    tlog << text(TextId::EventsWritingTrees) << std::endl;

  DuplicationsTree tree(speciesTree);
  TreeInjector injector(geneTrees, tree, parameters.injection);
  injector.inject();

  tlog << std::endl << text(TextId::EventsNonGainScenario) << std::endl;
  uint32_t lossesBefore = 0;
  if (writeScenario(tree, injector, names, 0, lossesBefore) != 0)
    return -1;

  // The injector's own copies lose the anomalous genes, never the caller's trees.
  tlog << std::endl << text(TextId::EventsRemovingAnomalousGenes) << std::endl;
  const std::vector<const GeneWithCost*> anomalous = anomalousGenes(genes, parameters.thresholds);
  if (!removeFromInjector(injector, anomalous))
    return -1;
  const int removed = static_cast<int>(anomalous.size());
  injector.inject();

  if (removed == 0) {
    tlog << std::endl << text(TextId::EventsNoAnomalousGene) << std::endl;
    return 0;
  }

  tlog << textf(TextId::EventsAnomalousGenesRemoved, removed) << std::endl;
  tlog << std::endl << text(TextId::EventsGainScenario) << std::endl;
  uint32_t lossesAfter = 0;
  if (writeScenario(tree, injector, names, 3, lossesAfter) != 0)
    return -1;

  countGains(tree, genes, parameters.thresholds);
  if (writeTree(tree, TextId::EventsGainsTree, names[6]) != 0)
    return -1;

  // Signed: removing genes may also raise the losses, and an unsigned
  // difference would then wrap to about four billion.
  const double share =
      static_cast<double>(static_cast<int64_t>(lossesBefore) - static_cast<int64_t>(lossesAfter)) /
      removed;
  tlog << textf(TextId::EventsLossesPerAnomalousGene, String(share, 2)) << std::endl;
  std::cout << "(" << String(share, 2) << ") ";
  return 0;
}
