/*
 * Writes the fixed sections of the run log to tlog. Every function returns without output while
 * logAllowed() is false, and most also need their own boolean setting, read through switchedOn.
 * The two injection sections share logOutInjections, which prints through
 * TreePrinter::printInjections on a DuplicationsTree made from the species tree.
 * logOutDroppedGeneTrees has no switch of its own, so it writes whenever logging is on and the
 * list is not empty.
 */
#include "output/LogSections.h"

#include <ostream>

#include "foundation/Texts.h"
#include "injection/DuplicationsTree.h"
#include "output/LogFile.h"
#include "output/TreePrinter.h"
#include "settings/GlobalSettings.h"  // the log switch and the switches of its sections

namespace {

bool switchedOn(const char* key) {
  return globalSettings.getBooleanSettingValue(key);
}

// The key switches only the heading and the printed injections; the cost line after them is
// written whenever logging is on.
void logOutInjections(const ClArray& geneTrees, const SpeciesTree& tree, double cost,
                      const char* key, const char* heading, const char* costLabel) {
  if (!logAllowed())
    return;
  tlog << std::endl;
  if (switchedOn(key)) {
    tlog << heading << std::endl;
    DuplicationsTree duplications;
    // The species tree is assigned through its Tree part; printInjections takes this tree by value
    // and names its own copy.
    duplications = static_cast<const Tree&>(tree);
    // The default of one thread is used, so the log's printout is made on the calling thread.
    TreePrinter().printInjections(geneTrees, duplications, tlog);
  }
  tlog << costLabel << cost << std::endl << std::endl;
}

}  // namespace

void logOutInitialTrees(const ClArray& geneTrees, const SpeciesTree& tree) {
  if (!logAllowed() || !switchedOn("LogOutInitialTrees"))
    return;
  tlog << std::endl << text(TextId::InitialTreesTitle) << std::endl;
  TreePrinter().printGeneTrees(geneTrees, tlog);
  // A random search has no species tree yet: it is still a bare root.
  const bool bareRoot = tree.level() == 0 && tree.isLeaf();
  if (!bareRoot) {
    tlog << std::endl << text(TextId::InitialSpeciesTreeTitle) << std::endl;
    tree.printOn(tlog);
    tlog << ";" << std::endl;
  }
  tlog << std::endl;
}

void logOutCutResults(const ClArray& geneTrees, int removed) {
  if (!logAllowed())
    return;
  tlog << text(TextId::CheckDone) << std::endl;
  // Any count of zero or below is reported as no tree cut, and the cut trees are not listed.
  if (removed <= 0) {
    tlog << text(TextId::GeneTreesFine) << std::endl;
    return;
  }
  tlog << text(TextId::SomeTreesCut) << std::endl;
  if (switchedOn("LogOutCutGeneTrees")) {
    tlog << std::endl << text(TextId::CutTreesTitle) << std::endl;
    TreePrinter().printGeneTrees(geneTrees, tlog);
  }
}

void logOutAbsentGenes(const SrtArray& genes, int total) {
  // An empty list writes nothing, not even the title.
  if (!logAllowed() || !switchedOn("LogOutAbsentGenes") || genes.count() == 0)
    return;
  tlog << textf(TextId::AbsentGenesTitle, genes.count(), total) << std::endl;
  for (int i = 0; i < genes.count(); ++i) {
    genes[i]->printOn(tlog);
    // Names are joined by ", " and the last ends with ".\n": three genes give "a, b, c.".
    tlog << (i + 1 < genes.count() ? ", " : ".\n");
  }
}

void logOutDroppedGeneTrees(const std::vector<DroppedGeneTree>& dropped) {
  if (!logAllowed() || dropped.empty())
    return;
  tlog << textf(TextId::DroppedTreesTitle, dropped.size()) << std::endl;
  for (const DroppedGeneTree& tree : dropped) {
    tlog << textf(TextId::DroppedTreePosition, tree.position);
    // An unnamed tree is shown by its position alone, with no empty quotes.
    if (tree.name.length() > 0)
      tlog << " '" << tree.name.c_str() << "'";
    tlog << textf(TextId::DroppedTreeGenesLeft, tree.genesLeft) << std::endl;
  }
}

void logOutInitialInjections(const ClArray& geneTrees, const SpeciesTree& tree, double cost) {
  logOutInjections(geneTrees, tree, cost, "LogOutInitialInjections",
                   text(TextId::InitialInjectionsTitle), text(TextId::InitialInjectionsCost));
}

void logOutOptimizedInjections(const ClArray& geneTrees, const SpeciesTree& tree, double cost) {
  logOutInjections(geneTrees, tree, cost, "LogOutOptimizedInjections",
                   text(TextId::OptimizedInjectionsTitle), text(TextId::OptimizedInjectionsCost));
}

void logOutNewTryHeader(int i) {
  if (!logAllowed())
    return;
  // The try index is 0-based, so the first try is headed as try 1.
  tlog << std::endl << std::endl << textf(TextId::TryHeader, i + 1) << std::endl << std::endl;
}

void logOutNewRandomSpeciesTree(const SpeciesTree& tree) {
  if (!logAllowed() || !switchedOn("LogOutRandomSpeciesTrees"))
    return;
  tlog << text(TextId::NewRandomTree) << std::endl;
  tree.printOn(tlog);
  tlog << ";" << std::endl << std::endl;
}
