#include "output/LogSections.h"

#include <ostream>

#include "injection/DuplicationsTree.h"
#include "output/LogFile.h"
#include "output/TreePrinter.h"
#include "settings/GlobalSettings.h"  // the log switch and the switches of its sections

namespace {

bool switchedOn(const char* key) {
  return globalSettings.getBooleanSettingValue(key);
}

void logOutInjections(const ClArray& geneTrees, const SpeciesTree& tree, double cost,
                      const char* key, const char* heading, const char* costLabel) {
  if (!logAllowed())
    return;
  tlog << std::endl;
  if (switchedOn(key)) {
    tlog << heading << std::endl;
    DuplicationsTree duplications;
    duplications = static_cast<const Tree&>(tree);
    TreePrinter().printInjections(geneTrees, duplications, tlog);
  }
  tlog << costLabel << cost << std::endl << std::endl;
}

}  // namespace

void logOutInitialTrees(const ClArray& geneTrees, const SpeciesTree& tree) {
  if (!logAllowed() || !switchedOn("LogOutInitialTrees"))
    return;
  tlog << std::endl << "*****   Исходные деревья генов.   *****" << std::endl;
  TreePrinter().printGeneTrees(geneTrees, tlog);
  // A random search has no species tree yet: it is still a bare root.
  const bool bareRoot = tree.level() == 0 && tree.isLeaf();
  if (!bareRoot) {
    tlog << std::endl << "*****   Исходное дерево  видов.   *****" << std::endl;
    tree.printOn(tlog);
    tlog << ";" << std::endl;
  }
  tlog << std::endl;
}

void logOutCutResults(const ClArray& geneTrees, int removed) {
  if (!logAllowed())
    return;
  tlog << " * Проверка деревьев генов завершена." << std::endl;
  if (removed <= 0) {
    tlog << " * Деревья генов -- в порядке." << std::endl;
    return;
  }
  tlog << " ! Некоторые из деревьев генов были урезаны." << std::endl;
  if (switchedOn("LogOutCutGeneTrees")) {
    tlog << std::endl << "*****  Урезанные деревья генов.   *****" << std::endl;
    TreePrinter().printGeneTrees(geneTrees, tlog);
  }
}

void logOutAbsentGenes(const SrtArray& genes, int total) {
  if (!logAllowed() || !switchedOn("LogOutAbsentGenes") || genes.count() == 0)
    return;
  tlog << "Список имён генов, отсутствующих в дереве видов (" << genes.count() << " штук из "
       << total << "):" << std::endl;
  for (int i = 0; i < genes.count(); ++i) {
    genes[i]->printOn(tlog);
    tlog << (i + 1 < genes.count() ? ", " : ".\n");
  }
}

void logOutDroppedGeneTrees(const std::vector<DroppedGeneTree>& dropped) {
  if (!logAllowed() || dropped.empty())
    return;
  tlog << "Удалены деревья генов, в которых осталось меньше трёх генов (" << dropped.size()
       << " штук):" << std::endl;
  for (const DroppedGeneTree& tree : dropped) {
    tlog << " ! " << tree.position << "-е дерево";
    if (tree.name.length() > 0)
      tlog << " '" << tree.name.c_str() << "'";
    tlog << ": генов осталось " << tree.genesLeft << "." << std::endl;
  }
}

void logOutInitialInjections(const ClArray& geneTrees, const SpeciesTree& tree, double cost) {
  logOutInjections(geneTrees, tree, cost, "LogOutInitialInjections",
                   "Вложения исходных деревьев :", "Цена вложения исходных деревьев : ");
}

void logOutOptimizedInjections(const ClArray& geneTrees, const SpeciesTree& tree, double cost) {
  logOutInjections(
      geneTrees, tree, cost, "LogOutOptimizedInjections",
      "Вложения оптимизированных деревьев :", "Цена вложения результирующих деревьев : ");
}

void logOutNewTryHeader(int i) {
  if (!logAllowed())
    return;
  // The number sign is the KOI8-R byte 0x98.
  tlog << std::endl
       << std::endl
       << "########## Попытка " << '\x98' << i + 1 << " ##########" << std::endl
       << std::endl;
}

void logOutNewRandomSpeciesTree(const SpeciesTree& tree) {
  if (!logAllowed() || !switchedOn("LogOutRandomSpeciesTrees"))
    return;
  tlog << "Порождено новое случайное дерево видов:" << std::endl;
  tree.printOn(tlog);
  tlog << ";" << std::endl << std::endl;
}
