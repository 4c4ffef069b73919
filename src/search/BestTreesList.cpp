#include "search/BestTreesList.h"

#include <iostream>
#include <string>
#include <vector>

#include "injection/TreeInjector.h"
#include "output/LogFile.h"
#include "search/ResultsFile.h"
#include "search/preparation.h"
#include "settings/GlobalSettings.h"  // logAllowed

// Costs read back from the results file are rounded to 8 digits, so a tree
// resumed with its written cost is not equal to the same tree injected
// again. A tree whose line in the results file would be the same is the same
// result: it is counted, not entered a second time.
int enterIntoList(SpeciesTreesArray& list, const SpeciesTree& tree, double cost,
                  bool& alreadyThere) {
  const SpeciesTreesArray::Element element(tree, cost);
  int found = list.firstIndexOf(static_cast<const Sortable&>(element));
  if (found >= list.count()) {
    // Rounding is monotonic, so the costs written the same way sit together
    // around the place of `cost` in the sorted list; only they are looked at,
    // which keeps a long unlimited list from costing its length per tree.
    const std::string written = writtenCost(cost);
    int low = 0;
    int high = list.count();
    while (low < high) {
      const int middle = low + (high - low) / 2;
      if (list.element(middle)->cost < cost) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    int first = low;
    while (first > 0 && writtenCost(list.element(first - 1)->cost) == written) --first;
    for (int i = first; i < list.count(); ++i) {
      const SpeciesTreesArray::Element& e = *list.element(i);
      if (writtenCost(e.cost) != written)
        break;
      if (e.tree.isEqual(tree)) {
        found = i;
        break;
      }
    }
  }
  alreadyThere = found < list.count();
  if (alreadyThere)
    return found;
  return list.add(static_cast<const Sortable&>(element));
}

namespace {

// The tree of one line with the cost it enters the list with; 0 or -1.
int priceResumedTree(const ClArray& geneTrees, SpeciesTree& tree, const ResultLabel& label,
                     bool trustLabel, bool defineLengths, const InjectionParameters& injection,
                     double& cost) {
  cost = label.cost;
  if (trustLabel && !defineLengths)
    return 0;
  TreeInjector injector(geneTrees, tree, injection);
  const long double injected = injector.inject();
  if (injected == -1) {
    std::cerr << "Неудача при вложении в прочитанное дерево." << std::endl;
    return -1;
  }
  if (!trustLabel)
    cost = static_cast<double>(injected);
  if (defineLengths && injector.defineLengths() == -1) {
    std::cerr << "Ошибка при определении длин на дереве видов." << std::endl;
    return -1;
  }
  return 0;
}

}  // namespace

int resumeBestTrees(const ClArray& geneTrees, const Tree& reference, SpeciesTreesArray& list,
                    const String& fileName, bool defineLengths,
                    const InjectionParameters& injection) {
  std::cout << "Обработка предыдущих результатов... " << std::flush;
  if (logAllowed())
    tlog << " * Считываю результаты предыдущего запуска." << std::endl;
  ClArray trees;
  bool damaged = false;
  if (readResults(fileName, trees, damaged) == -1) {
    std::cerr << "Неудача при вводе деревьев видов." << std::endl;
    return -1;
  }
  if (damaged && keepDamagedResults(fileName) == -1)
    return -1;
  const std::vector<std::string> referenceSpecies = sortedLeafNames(reference);
  int k = 0;
  for (int slot = 0; slot < trees.size(); ++slot) {
    const Tree* read = static_cast<const Tree*>(trees[slot]);
    if (read == nullptr)
      continue;
    SpeciesTree tree;
    tree = *read;
    const ResultLabel label = parseResultLabel(tree.name);
    tree.name = String();
    if (checkSpeciesTree(tree) == -1) {
      std::cerr << "Неудача при вводе деревьев видов." << std::endl;
      return -1;
    }
    // The first lines decide the minimum, so they are checked; a tree over
    // other species than the data's (an edited file) is priced anew rather
    // than trusted.
    const bool trustLabel = k > 2 && label.hasCost && sortedLeafNames(tree) == referenceSpecies;
    double cost = 0.0;
    if (priceResumedTree(geneTrees, tree, label, trustLabel, defineLengths, injection, cost) == -1)
      return -1;
    bool alreadyThere = false;
    const int j = enterIntoList(list, tree, cost, alreadyThere);
    if (j >= 0)
      list.element(j)->timesFound = static_cast<uint32_t>(label.count);
    ++k;
  }
  std::cout << "Ok." << std::endl;
  return 0;
}
