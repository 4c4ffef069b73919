#include "app/RunSequence.h"

#include <fstream>
#include <iostream>

#include "analysis/InjectionAnalysis.h"
#include "app/Startup.h"
#include "foundation/IntMatrix.h"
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
      std::cerr << "Ошибка: значение " << key << " = " << value
                << " недопустимо; задайте 0 или положительное число." << std::endl;
      valid = false;
    }
  }
  return valid;
}

// Each prepared gene tree goes to a file named after the tree.
void writeGeneTreesFiles(const ClArray& geneTrees) {
  for (int i = 0; i < geneTrees.size(); ++i) {
    const GeneTree* tree = geneTrees.at<GeneTree>(i);
    if (tree == nullptr)
      continue;
    const String fileName = tree->name + ".ph";
    std::ofstream file;
    if (!openFile(file, fileName.c_str()))
      continue;  // openFile said why
    tree->printOn(file);
    file << ";";
  }
}

}  // namespace

int runSequence(int /*argc*/, char** /*argv*/, bool logSwitch) {
  // 1. Only the given species tree can be injected without optimization.
  int R = globalSettings.getIntegerSettingValue("NumberOfRandomSpeciesTrees");
  if (globalSettings.getBooleanSettingValue("InjectOnly") && R != 0) {
    Setting* s = globalSettings.setting(globalSettings.indexOf("NumberOfRandomSpeciesTrees"));
    s->setValue(0);
    R = 0;
    if (logSwitch) {
      tlog << std::endl
           << "Значение NumberOfRandSpeciesTrees изменено на 0 "
           << "в связи с тем, что значение InjectOnly равно true." << std::endl;
    }
  }
  if (!searchCountsAreValid())
    return kFailure;
  LeafNameSpecies leafSpecies;
  if (!leafSpecies.parse(globalSettings.getStringSettingValue("SpeciesFromLeafName"))) {
    std::cerr << "Ошибка: значение SpeciesFromLeafName = "
              << globalSettings.getStringSettingValue("SpeciesFromLeafName")
              << " не распознано; задайте whole, prefix:<разделитель>, suffix:<разделитель> "
                 "или пустое значение (таблица генов)."
              << std::endl;
    return kFailure;
  }

  // 2-5. Input.
  std::cout << "Чтение данных... " << std::flush;
  GenesTable table;
  if (!leafSpecies.used() && readGenesTable(table) == -1) {
    std::cerr << "Неудача при вводе таблицы генов." << std::endl;
    return kFailure;
  }
  ClArray geneTrees;
  if (readGeneTrees(geneTrees) == -1) {
    std::cerr << "Неудача при вводе деревьев генов." << std::endl;
    return kFailure;
  }
  if (geneTrees.size() == 0) {
    std::cerr << "В файле нет ни одного дерева генов (?)" << std::endl;
    return kFailure;
  }
  if (leafSpecies.used()) {
    if (logSwitch) {
      tlog << " * Виды генов берутся из имён листьев (SpeciesFromLeafName = "
           << leafSpecies.ruleText() << ")." << std::endl;
    }
    if (leafSpecies.buildTable(geneTrees, table) == -1) {
      std::cerr << "Неудача при определении видов по именам листьев." << std::endl;
      return kFailure;
    }
  }
  SpeciesTree speciesTree;
  if (R == 0) {
    const int read = readSpeciesTree(speciesTree);
    if (read == -1) {
      std::cerr << "Неудача при вводе дерева видов." << std::endl;
      return kFailure;
    }
    if (read == 0) {
      std::cerr << "В файле нет дерева видов (?)" << std::endl;
      return kFailure;
    }
    if (checkSpeciesTree(speciesTree) == -1)
      return kFailure;
  }
  logOutInitialTrees(geneTrees, speciesTree);
  std::cout << "Ok." << std::endl << "Предобработка данных... " << std::flush;

  // 8-12. Preparation of the gene trees.
  setSpeciesOnGeneTrees(geneTrees, table);
  if (R > 0)
    generateSpeciesTree(geneTrees, speciesTree);
  if (globalSettings.getBooleanSettingValue("CheckGeneTrees")) {
    if (logSwitch)
      tlog << std::endl << " * Проверяю деревья генов." << std::endl;
    const int removed = removeAbsentGenes(geneTrees, speciesTree);
    if (removed != 0)
      std::cout << "! " << removed << " генов удалены ! " << std::flush;
    if (geneTrees.size() <= 0) {
      std::cerr << "Деревья генов не соответствуют дереву видов (?)" << std::endl;
      return kFailure;
    }
    logOutCutResults(geneTrees, removed);
  } else if (logSwitch) {
    tlog << std::endl << " * Проверка деревья генов ПРОПУЩЕНА." << std::endl;
  }
  if (globalSettings.getBooleanSettingValue("MergeOneSpeciesSubtrees")) {
    if (logSwitch)
      tlog << " * Объединяю поддеревья принадлежащие одному виду." << std::endl;
    for (int i = 0; i < geneTrees.size(); ++i) {
      if (GeneTree* tree = geneTrees.at<GeneTree>(i))
        tree->mergeOneSpeciesSubrees();
    }
  }
  if (globalSettings.getBooleanSettingValue("IgnoreLengths")) {
    equalizeLengths(geneTrees);
  } else {
    normalizeGeneTrees(geneTrees);
  }

  // 13-14. The species-proximity matrix; cleared so that it is never shown
  // with undefined elements.
  const unsigned n = static_cast<unsigned>(table.count());
  IntMatrix proximity(n, n);
  proximity.initialize();
  const bool empirical = globalSettings.getBooleanSettingValue("UseEmpiricalProbability");
  const bool proximityComputed = R > 0 && empirical;
  if (proximityComputed)
    calculateProximity(proximity, geneTrees, table);

  // 15-16. Optional log sections and per-tree files.
  if (logSwitch) {
    if (globalSettings.getBooleanSettingValue("LogOutPreparedTrees")) {
      tlog << std::endl << "Деревья генов после предобработки:" << std::endl;
      TreePrinter().printGeneTrees(geneTrees, tlog);
      tlog << std::endl;
    }
    // Without a random search the matrix is never computed; all zeros would mislead.
    if (proximityComputed && globalSettings.getBooleanSettingValue("LogOutProximityMatrix")) {
      tlog << std::endl
           << "Матрица близости видов "
           << "(на диагонали стоят суммы чисел по строкам):" << std::endl;
      proximity.printOn(tlog);
      tlog << std::endl;
    }
  }
  if (globalSettings.getBooleanSettingValue("ProduceGeneTreesFiles")) {
    if (logSwitch) {
      tlog << std::endl << " * Создаю файлы с обработанными деревьями генов." << std::endl;
    }
    writeGeneTreesFiles(geneTrees);
  }
  std::cout << "Ok." << std::endl;

  // 18. The search.
  const int searched = R != 0 ? optimizeRandomSpeciesTrees(geneTrees, speciesTree, table, proximity)
                              : optimizeGivenSpeciesTree(geneTrees, speciesTree);
  if (searched == -1) {
    std::cerr << ":-(" << std::endl;
    return kFailure;
  }

  // 19. The analysis of the final injections.
  if (globalSettings.getBooleanSettingValue("LookForBadGenes") ||
      globalSettings.getBooleanSettingValue("AnalyseEvolutionaryEvents")) {
    std::cout << std::endl << "Поиск генов, мешающих вложению... " << std::flush;
    if (analyseInjections(geneTrees, speciesTree, table) == -1) {
      std::cerr << "Анализ вложений накрылся." << std::endl;
      return kFailure;
    }
    std::cout << "Ok." << std::endl;
  }

  // 20-21.
  if (logSwitch)
    finishLogFile(programName);
  std::cout << std::endl
            << "Работа программы успешно завершена.\n"
               "Коллектив разработчиков благодарит Вас за её использование.\n";
  return 0;
}
