#include "search/BestTreesList.h"

#include <iostream>
#include <string>
#include <vector>

#include "foundation/Texts.h"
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

// Prices the tree of one line, deriving its lengths when asked; 0 or -1.
int priceResumedTree(const ClArray& geneTrees, SpeciesTree& tree, bool defineLengths,
                     const InjectionParameters& injection, double& cost) {
  TreeInjector injector(geneTrees, tree, injection);
  const long double injected = injector.inject();
  if (injected == -1) {
    std::cerr << text(TextId::ResumedInjectionFailed) << std::endl;
    return -1;
  }
  cost = static_cast<double>(injected);
  if (defineLengths && injector.defineLengths() == -1) {
    std::cerr << text(TextId::LengthsFailed) << std::endl;
    return -1;
  }
  return 0;
}

// A tree listed twice was found as many times as both lines say.
void addFindings(SpeciesTreesArray::Element& element, unsigned long count, bool alreadyThere) {
  const unsigned long most = UINT32_MAX;
  const unsigned long before = alreadyThere ? element.timesFound : 0;
  element.timesFound = static_cast<uint32_t>(count >= most - before ? most : before + count);
}

// One line per tree whose written cost was not its cost.
void reportCorrections(const std::vector<std::string>& corrections) {
  for (const std::string& line : corrections) {
    std::cout << line << std::endl;
    if (logAllowed())
      tlog << line << std::endl;
  }
}

}  // namespace

int resumeBestTrees(const ClArray& geneTrees, SpeciesTreesArray& list, const String& fileName,
                    bool defineLengths, const InjectionParameters& injection) {
  std::cout << text(TextId::ReadingEarlierResults) << std::flush;
  if (logAllowed())
    tlog << text(TextId::ReadingEarlierResultsInLog) << std::endl;
  ClArray trees;
  bool damaged = false;
  if (readResults(fileName, trees, damaged) == -1) {
    std::cerr << text(TextId::SpeciesTreesNotRead) << std::endl;
    return -1;
  }
  if (damaged && keepDamagedResults(fileName) == -1)
    return -1;
  std::vector<std::string> corrections;
  int k = 0;
  for (int slot = 0; slot < trees.size(); ++slot) {
    const Tree* read = static_cast<const Tree*>(trees[slot]);
    if (read == nullptr)
      continue;
    SpeciesTree tree;
    tree = *read;
    const ResultLabel label = parseResultLabel(tree.name);
    tree.name = String();
    ++k;
    if (checkSpeciesTree(tree) == -1) {
      std::cerr << text(TextId::SpeciesTreesNotRead) << std::endl;
      return -1;
    }
    // Every tree is priced again (one injection each): a written cost is
    // text anyone can edit, and the first line decides the minimum.
    double cost = 0.0;
    if (priceResumedTree(geneTrees, tree, defineLengths, injection, cost) == -1)
      return -1;
    if (label.hasCost && !labelStates(label, cost)) {
      corrections.push_back(
          textf(TextId::CostCorrected, k, fileName, writtenCost(label.cost), writtenCost(cost)));
    }
    bool alreadyThere = false;
    const int j = enterIntoList(list, tree, cost, alreadyThere);
    if (j >= 0)
      addFindings(*list.element(j), label.count, alreadyThere);
  }
  if (k == 0) {
    // Not "Ok.": an empty file is no list to continue, whatever made it so.
    std::cout << textf(TextId::EmptyResultsFile, fileName) << std::endl;
    if (logAllowed())
      tlog << text(TextId::EmptyResultsFileInLog) << std::endl;
    return 0;
  }
  std::cout << "Ok." << std::endl;
  reportCorrections(corrections);
  return 0;
}
