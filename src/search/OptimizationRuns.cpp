#include "search/OptimizationRuns.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <sstream>

#include "injection/DuplicationsTree.h"
#include "injection/TreeInjector.h"
#include "input/FileOpening.h"
#include "input/Readers.h"
#include "input/TreeParser.h"
#include "output/LogFile.h"
#include "output/LogSections.h"
#include "output/TreePrinter.h"
#include "search/Morvex.h"
#include "search/PlainResults.h"
#include "search/RandomTrees.h"
#include "search/preparation.h"
#include "settings/GlobalSettings.h"

namespace {

// The program's messages name a file as "name".
std::string quoted(const String& name) {
  return std::string("\"") + name.c_str() + "\".";
}

int numberOfDigits(int n) {
  int digits = 1;
  for (; n >= 10; n /= 10) ++digits;
  return digits;
}

void writeMinimum(const SpeciesTreesArray& list, int minCycle) {
  const double minimum = list.element(0)->cost;
  if (minCycle == -1) {
    std::cout << ", min=" << minimum;
  } else {
    std::cout << ", min(#" << minCycle + 1 << ")=" << minimum;
  }
}

// The cost as the results file writes it.
std::string writtenCost(double cost) {
  char text[64];
  std::snprintf(text, sizeof text, "%.8g", cost);
  return text;
}

// Enters a tree into the list, or counts one more finding of an equal tree.
// The index of the tree in the list, or -1 when the full list refuses it.
//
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

}  // namespace

ResultLabel parseResultLabel(const String& rootName) {
  ResultLabel label;
  // indexOf answers the length when the text is absent.
  const int at = rootName.indexOf(String("cost_"));
  if (at >= rootName.length())
    return label;
  label.hasCost = true;
  const int from = at + 5;
  const int x = rootName.indexOf('x', from);
  const String costText = rootName.substring(from, x);
  label.cost = std::strtod(costText.c_str(), nullptr);
  if (x < rootName.length()) {
    const long count = std::strtol(rootName.c_str() + x + 1, nullptr, 10);
    // A count that is missing, 0 or negative cannot be right; the tree was found at least once.
    if (count > 0)
      label.count = static_cast<unsigned long>(count);
  }
  return label;
}

std::string stripBranchLengths(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  const std::size_t n = text.size();
  auto isDigit = [&](std::size_t i) {
    return i < n && std::isdigit(static_cast<unsigned char>(text[i])) != 0;
  };
  std::size_t i = 0;
  while (i < n) {
    if (text[i] != ':') {
      out += text[i++];
      continue;
    }
    // ":" blanks, an optional sign, digits with an optional fraction and exponent.
    std::size_t j = i + 1;
    while (j < n && (text[j] == ' ' || text[j] == '\t')) ++j;
    if (j < n && (text[j] == '-' || text[j] == '+'))
      ++j;
    const std::size_t numberStart = j;
    while (isDigit(j)) ++j;
    bool digits = j > numberStart;
    if (j < n && text[j] == '.') {
      ++j;
      const std::size_t fraction = j;
      while (isDigit(j)) ++j;
      digits = digits || j > fraction;
    }
    if (!digits) {
      out += text[i++];  // "label:name" and the like stay as they are
      continue;
    }
    if (j < n && (text[j] == 'e' || text[j] == 'E')) {
      std::size_t k = j + 1;
      if (k < n && (text[k] == '-' || text[k] == '+'))
        ++k;
      if (isDigit(k)) {
        while (isDigit(k)) ++k;
        j = k;
      }
    }
    i = j;
  }
  return out;
}

int writeResults(const SpeciesTreesArray& list) {
  const String name = globalSettings.getStringSettingValue("ResultFileName");
  if (logAllowed()) {
    tlog << std::endl << " * Пишу список деревьев видов в файл " << quoted(name) << std::endl;
  }
  std::ofstream file;
  // openFile reports a failure on the error stream and a success in the log.
  if (!openFile(file, name.c_str()))
    return -1;
  list.printOn(file);
  file.close();
  return writePlainResults(list);
}

void logOutBestSpeciesTrees(const SpeciesTree& best, const SpeciesTreesArray& list, int R) {
  if (!logAllowed())
    return;
  tlog << std::endl << "Лучшее дерево видов :" << std::endl;
  best.printOn(tlog);
  tlog << ";" << std::endl;
  if (R == 1)
    return;
  if (R >= 2) {
    tlog << "Лучшие деревья видов :" << std::endl << std::endl;
  } else {
    tlog << "Остальные оптимизированные деревья видов :" << std::endl;
  }
  list.printOn(tlog);
  tlog << std::endl;
}

int optimizeGivenSpeciesTree(const ClArray& geneTrees, SpeciesTree& tree) {
  std::cout << "Вложение исходных деревьев... " << std::flush;
  const long double c0 = TreeInjector(geneTrees, tree).inject();
  if (c0 == -1) {
    std::cerr << "Неудача при вложении исходных деревьев." << std::endl;
    return -1;
  }
  logOutInitialInjections(geneTrees, tree, static_cast<double>(c0));
  std::cout << "Ok." << std::endl;

  const String name = globalSettings.getStringSettingValue("ResultFileName");
  if (globalSettings.getBooleanSettingValue("InjectOnly")) {
    if (logAllowed())
      tlog << std::endl << " * Оптимизация вложения выключена." << std::endl;
    if (globalSettings.getBooleanSettingValue("ShowInjections")) {
      if (logAllowed())
        tlog << " * Пишу вложение в файл " << quoted(name) << std::endl;
      std::ofstream file;
      if (!openFile(file, name.c_str()))
        return -1;
      TreePrinter().printInjections(geneTrees, DuplicationsTree(tree), file);
      std::cout << "Вложение успешно осуществлено." << std::endl
                << std::endl
                << "Вложение помещено в файл " << quoted(name) << std::endl;
    }
    return 0;
  }

  std::cout << "Оптимизация вложения:" << std::endl;
  if (logAllowed())
    tlog << " * Оптимизирую вложение.\n";
  Morvex morvex(geneTrees, tree);
  const std::clock_t t1 = std::clock();
  const int passes = morvex.maximize();
  const std::clock_t t2 = std::clock();
  if (passes == -1) {
    std::cerr << ":-(" << std::endl;
    return -1;
  }
  std::cout << std::endl;
  if (passes < 1) {
    std::cout << "Качество вложения повысить не удалось." << std::endl;
  } else {
    const long double c1 = morvex.inject();
    if (c1 == -1) {
      std::cerr << "Неудача при вложении оптимизированных деревьев." << std::endl;
      return -1;
    }
    logOutOptimizedInjections(geneTrees, tree, static_cast<double>(c1));
    if (globalSettings.getBooleanSettingValue("DefineLengthsOnSpeciesTree") &&
        TreeInjector(geneTrees, tree).defineLengths() == -1) {
      std::cerr << "Ошибка при определении длин на дереве видов." << std::endl;
      return -1;
    }
    std::cout << std::endl;
    if (logAllowed()) {
      tlog << " * Пишу результирующее дерево видов в файл " << quoted(name) << std::endl;
    }
    std::ofstream file;
    if (!openFile(file, name.c_str()))
      return -1;
    TreePrinter().phylipPrint(tree, file);
    file.close();
    if (writePlainResults(tree, static_cast<double>(c1)) == -1)
      return -1;
    std::cout << "Качество вложения удалось повысить." << std::endl
              << std::endl
              << "Результирующее дерево видов помещено в файл " << quoted(name) << std::endl
              << std::endl
              << "Число  эффективных  проходов : " << passes << ".\n"
              << "Начальная   цена   вложения  : " << static_cast<double>(c0) << ".\n"
              << "Результирующая цена вложения : " << static_cast<double>(c1) << ".\n";
    if (logAllowed()) {
      tlog << std::endl << "Результирующее дерево видов :" << std::endl;
      SpeciesTree copy(tree);
      TreePrinter().printTree_Exp(copy, tlog);
    }
  }
  if (logAllowed()) {
    tlog << " * Алгоритм оптимизации работал < " << (t2 - t1 + 1) / 1000000.0 << " секунд."
         << std::endl;
  }
  return 0;
}

namespace {

// Reads the trees of the results file. A file written with
// DefineLengthsOnSpeciesTree carries branch lengths, which the species-tree
// grammar does not accept; they are dropped before parsing.
int readPreviousResults(ClArray& trees, bool& damaged) {
  damaged = false;
  const String name = globalSettings.getStringSettingValue("ResultFileName");
  std::string text;
  {
    std::ifstream in(name.c_str(), std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::string stripped = stripBranchLengths(text);
  if (stripped == text)
    return readSpeciesTrees(trees, &damaged);

  // The same steps as readSpeciesTrees, on the text without lengths.
  std::ifstream file;
  if (!openFile(file, name.c_str()))
    return -1;
  const bool log = logAllowed();
  if (log)
    tlog << " * Читаю деревья видов." << std::endl;
  std::istringstream in(stripped);
  const int before = trees.size();
  if (TreeParser(in, name, &trees).xxparse() != 0) {
    if (trees.size() == before)
      return -1;
    if (log)
      tlog << " ! Ошибка в файле с деревьями видов." << std::endl;
    damaged = true;
  }
  if (log) {
    tlog << " * Чтение деревьев видов успешно завершено." << std::endl
         << " * Прочтено " << trees.size() << " деревьев видов." << std::endl;
  }
  return trees.size();
}

// The results file is rewritten from the trees read before a syntax error;
// the trees after it would be lost, so the file is first kept under a free
// backup name. 0, or -1 when no copy could be made.
int keepDamagedResults() {
  const std::string name = globalSettings.getStringSettingValue("ResultFileName").c_str();
  for (int n = 0; n < 100; ++n) {
    const std::string backup = name + ".bak" + (n == 0 ? std::string() : std::to_string(n));
    std::error_code failed;
    if (std::filesystem::exists(backup, failed))
      continue;
    if (!std::filesystem::copy_file(name, backup, failed)) {
      std::cerr << "Не удаётся сохранить копию файла '" << name << "' как '" << backup << "'."
                << std::endl;
      return -1;
    }
    std::cerr << "В файле '" << name << "' ошибка: прочитаны деревья до неё; "
              << "исходный файл сохранён как '" << backup << "'." << std::endl;
    return 0;
  }
  std::cerr << "Не удаётся подобрать имя для копии файла '" << name << "'." << std::endl;
  return -1;
}

// Loads the list from the results file of an earlier run. 0 or -1.
int resumeFromResults(const ClArray& geneTrees, const Tree& reference, SpeciesTreesArray& list) {
  std::cout << "Обработка предыдущих результатов... " << std::flush;
  if (logAllowed())
    tlog << " * Считываю результаты предыдущего запуска." << std::endl;
  ClArray trees;
  bool damaged = false;
  if (readPreviousResults(trees, damaged) == -1) {
    std::cerr << "Неудача при вводе деревьев видов." << std::endl;
    return -1;
  }
  if (damaged && keepDamagedResults() == -1)
    return -1;
  const bool defineLengths = globalSettings.getBooleanSettingValue("DefineLengthsOnSpeciesTree");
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
    double cost = label.cost;
    if (checkSpeciesTree(tree) == -1) {
      std::cerr << "Неудача при вводе деревьев видов." << std::endl;
      return -1;
    }
    // A tree over other species than the data's (an edited file) is priced
    // anew rather than trusted.
    const bool otherSpecies = sortedLeafNames(tree) != referenceSpecies;
    if (k <= 2 || !label.hasCost || defineLengths || otherSpecies) {
      // The first lines are checked, since they decide the minimum; lengths
      // dropped on reading are derived again from the injections.
      TreeInjector injector(geneTrees, tree);
      const long double injected = injector.inject();
      if (injected == -1) {
        std::cerr << "Неудача при вложении в прочитанное дерево." << std::endl;
        return -1;
      }
      if (k <= 2 || !label.hasCost || otherSpecies)
        cost = static_cast<double>(injected);
      if (defineLengths && injector.defineLengths() == -1) {
        std::cerr << "Ошибка при определении длин на дереве видов." << std::endl;
        return -1;
      }
    }
    bool alreadyThere = false;
    const int j = enterIntoList(list, tree, cost, alreadyThere);
    if (j >= 0)
      list.element(j)->timesFound = static_cast<uint32_t>(label.count);
    ++k;
  }
  std::cout << "Ok." << std::endl;
  return 0;
}

}  // namespace

int optimizeRandomSpeciesTrees(const ClArray& geneTrees, SpeciesTree& tree, const GenesTable& table,
                               const IntMatrix& proximity) {
  const int R = globalSettings.getIntegerSettingValue("NumberOfResultSpeciesTrees");
  const int N = globalSettings.getIntegerSettingValue("NumberOfRandomSpeciesTrees");
  const int P = globalSettings.getIntegerSettingValue("AutosavePeriod");
  const String name = globalSettings.getStringSettingValue("ResultFileName");
  if (R < 0) {
    std::cerr << "Ошибка: NumberOfResultSpeciesTrees = " << R
              << " - размер списка лучших деревьев не может быть отрицательным." << std::endl;
    return -1;
  }
  SpeciesTreesArray list(R);
  if (R > 0 && list.size() != R) {
    // A list that could not get its slots would refuse every tree silently.
    std::cerr << "Ошибка: NumberOfResultSpeciesTrees = " << R
              << " - слишком большой размер списка лучших деревьев." << std::endl;
    return -1;
  }
  SpeciesTree best(tree);
  int minCycle = -1;

  std::error_code noError;
  // Only a regular file is an earlier results file: a directory of that name
  // must never be removed (writing the results will report it instead).
  const bool regularFile = std::filesystem::is_regular_file(name.c_str(), noError);
  std::FILE* previous = regularFile ? std::fopen(name.c_str(), "r") : nullptr;
  if (previous != nullptr) {
    std::fclose(previous);
    if (!globalSettings.getBooleanSettingValue("ResumeCalculations")) {
      std::remove(name.c_str());
    } else {
      if (resumeFromResults(geneTrees, tree, list) == -1)
        return -1;
      // The resumed list already knows the best tree, even when it holds only one.
      if (list.count() >= 1)
        best = list.element(0)->tree;
    }
  }

  std::cout << "Начало циклической оптимизации." << std::endl << std::endl;
  const bool log = logAllowed();
  const bool defineLengths = globalSettings.getBooleanSettingValue("DefineLengthsOnSpeciesTree");
  const bool beep = globalSettings.getBooleanSettingValue("BeepOnNewMinimum");
  const int width = numberOfDigits(N);
  for (int i = 0; i < N; ++i) {
    std::cout << "#" << std::setw(width) << std::setfill('0') << i + 1 << std::setfill(' ') << "/"
              << N << " : " << std::flush;
    logOutNewTryHeader(i);
    randomizeSpeciesTree(tree, proximity, table);
    logOutNewRandomSpeciesTree(tree);

    Morvex morvex(geneTrees, tree);
    const long double c0 = morvex.inject();
    if (c0 == -1) {
      std::cerr << "Неудача при вложении исходных деревьев." << std::endl;
      return -1;
    }
    logOutInitialInjections(geneTrees, tree, static_cast<double>(c0));
    if (log)
      tlog << " * Оптимизирую вложения." << std::endl;

    const int p = morvex.maximize();
    if (p == -1) {
      std::cerr << ":-(" << std::endl;
      return -1;
    }
    long double c1 = c0;
    if (p <= 0) {
      std::cout << "Q=" << static_cast<double>(c0);
    } else {
      c1 = morvex.inject();
      if (c1 == -1) {
        std::cerr << "Неудача при вложении оптимизированных деревьев." << std::endl;
        return -1;
      }
      logOutOptimizedInjections(geneTrees, tree, static_cast<double>(c1));
      if (defineLengths && morvex.defineLengths() == -1) {
        std::cerr << "Ошибка при определении длин на дереве видов." << std::endl;
        return -1;
      }
      std::cout << " " << static_cast<double>(c0) << "-->" << static_cast<double>(c1);
    }

    bool alreadyThere = false;
    const int j = enterIntoList(list, tree, static_cast<double>(c1), alreadyThere);
    if (alreadyThere)
      ++list.element(j)->timesFound;

    if (j == -1) {
      writeMinimum(list, minCycle);
    } else if (j == 0 && list.element(0)->timesFound == 1) {
      best = tree;
      if (list.count() >= 2) {
        std::cout << " - новый минимум !";
        if (log)
          tlog << std::endl << "Достигнут новый минимум цены вложения!" << std::endl;
        if (beep)
          std::cerr << '\a';
      }
      minCycle = i;
    } else {
      std::cout << ": No." << j + 1 << "/" << list.count();
      writeMinimum(list, minCycle);
      if (log) {
        tlog << std::endl
             << "Дерево видов заняло " << j + 1 << "-е место из " << list.count()
             << " в списке лучших." << std::endl;
      }
    }
    std::cout << std::endl;

    if (P != 0 && (i + 1) % P == 0 && i < N - 1) {
      if (writeResults(list) == -1) {
        std::cerr << std::endl;
        return -1;
      }
      std::cout << "Текущий список лучших деревьев видов записан в файл." << std::endl;
    }
  }

  if (list.count() == 0) {
    // Nothing was optimized and nothing resumed: there is no minimum to report.
    std::cerr << "Нет результатов: список лучших деревьев видов пуст (задайте "
                 "NumberOfRandomSpeciesTrees > 0 или продолжите расчёт из файла "
              << quoted(name) << ")" << std::endl;
    return -1;
  }
  tree = best;
  logOutBestSpeciesTrees(tree, list, R);
  if (writeResults(list) == -1) {
    std::cerr << std::endl;
    return -1;
  }
  std::cout << std::endl
            << "Результаты работы помещены в файл " << quoted(name) << std::endl
            << std::endl
            << "Минимум цены вложения : " << list.element(0)->cost << ".\n";
  return 0;
}
