// TreePrinter's layouts of injections: the PHYLIP form with images, the
// one-node-per-line table and the full injection report.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/ParallelText.h"
#include "foundation/SrtArray.h"
#include "foundation/Texts.h"
#include "foundation/WorkerPool.h"
#include "injection/DuplicationsTree.h"
#include "injection/TreeInjection.h"
#include "injection/TreeInjector.h"
#include "output/TreePrinter.h"
#include "settings/GlobalSettings.h"  // display switches of the injection printout
#include "trees/TreeManipulator.h"
#include "trees/TreeWalk.h"

namespace {

void writeIndent(std::ostream& os, int level) {
  for (int i = 0; i < level; ++i) os << "  ";
}

void writeSpaces(std::ostream& os, int n) {
  for (int i = 0; i < n; ++i) os << ' ';
}

std::string formatValue(double x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.8g", x);
  return buffer;
}

void writeNameOrMark(std::ostream& os, const String& name) {
  if (name.length() == 0) {
    os << text(TextId::UnnamedNodeMark);
  } else {
    os << name;
  }
}

struct Spread {
  double mean;
  double deviation;  // sample standard deviation
};

Spread spreadOf(const std::vector<double>& xs) {
  const double n = static_cast<double>(xs.size());
  double sum = 0.0;
  for (double x : xs) sum += x;
  const double mean = sum / n;
  double squares = 0.0;
  for (double x : xs) squares += (x - mean) * (x - mean);
  // One injection gives 0 / 0: the deviation of a single value is undefined.
  return {mean, std::sqrt(squares / (n - 1.0))};
}

// Cheap traits that every two equal trees share (Tree::isEqual compares
// unordered shapes with leaf names): the number of nodes and of leaves and
// the first and last leaf name in byte order. Comparing them first spares the
// full shape comparison against nearly every earlier injection.
struct ShapeTraits {
  int nodes = 0;
  int leaves = 0;
  std::string firstLeaf;
  std::string lastLeaf;

  bool operator==(const ShapeTraits& o) const {
    return nodes == o.nodes && leaves == o.leaves && firstLeaf == o.firstLeaf &&
           lastLeaf == o.lastLeaf;
  }
};

ShapeTraits traitsOf(const Tree& top) {
  ShapeTraits traits;
  forEachNode(top, [&traits](const Tree& n) {
    ++traits.nodes;
    if (!n.isLeaf())
      return;
    std::string name(n.name.c_str(), static_cast<size_t>(n.name.length()));
    if (traits.leaves == 0 || name < traits.firstLeaf)
      traits.firstLeaf = name;
    if (traits.leaves == 0 || name > traits.lastLeaf)
      traits.lastLeaf = name;
    ++traits.leaves;
  });
  return traits;
}

// Position (0-based) of the first injection equal to `x`, as
// ClArray::firstIndexOf finds it; count() when none.
int firstEqualInjection(const TreeInjector& injector, const std::vector<ShapeTraits>& traits,
                        const TreeInjection& x) {
  const ShapeTraits wanted = traitsOf(x);
  for (int i = 0; i < injector.count(); ++i) {
    const TreeInjection& candidate = injector.injection(i);
    if (&candidate == &x)
      return i;
    if (traits[static_cast<size_t>(i)] == wanted &&
        candidate.isEqual(static_cast<const Object&>(x)))
      return i;
  }
  return injector.count();
}

}  // namespace

void TreePrinter::phylipPrint(const TreeInjection& node, std::ostream& os) const {
  walkSubtree(
      node,
      [&os](const TreeInjection& n) {
        if (n.Tree::parent() != nullptr) {
          os << '\n';
          writeIndent(os, n.level());
        }
        if (!n.isLeaf())
          os << "(";
      },
      [&os](const TreeInjection&, unsigned) { os << ","; },
      [&os](const TreeInjection& n) {
        if (!n.isLeaf()) {
          os << '\n';
          writeIndent(os, n.level());
          os << ")";
        }
        os << n.name;
        // A node without an image shows only its name.
        if (n.speciesNode != nullptr && n.speciesNode->name.length() > 0)
          os << "--" << n.speciesNode->name;
        if (n.Tree::parent() == nullptr)
          os << ";" << '\n';
      });
}

void TreePrinter::columnPrint(const TreeInjection& node, std::ostream& os) const {
  forEachNode(node, [&os](const TreeInjection& n) {
    writeNameOrMark(os, n.name);
    if (n.speciesNode != nullptr) {
      const std::string o = formatValue(n.omissions);
      const std::string d = formatValue(n.duplications);
      writeSpaces(os, 20 - n.name.length());
      os << " -( " << o << ",";
      writeSpaces(os, 12 - static_cast<int>(o.size()));
      os << d;
      writeSpaces(os, 12 - static_cast<int>(d.size()));
      os << ")-> ";
      writeNameOrMark(os, n.speciesNode->name);
    }
    os << '\n';
  });
}

void TreePrinter::printInjections(const ClArray& originals, DuplicationsTree tree, std::ostream& os,
                                  int threads) const {
  const bool show = globalSettings.getBooleanSettingValue("ShowInjections");
  const bool tables = globalSettings.getBooleanSettingValue("ShowInjectionTables");
  const bool trees = globalSettings.getBooleanSettingValue("ShowInjectionTrees");
  const bool info = globalSettings.getBooleanSettingValue("ShowInjectionsInfo");
  const bool statistics = globalSettings.getBooleanSettingValue("ShowInjectionStatistics");
  if (!show && !info && !statistics)
    return;

  // Copies of the gene trees, named and scaled for the printout, each made
  // apart on the threads and placed where its original is.
  const bool normalize = globalSettings.getBooleanSettingValue("NormalizeGeneTrees");
  const int count = originals.size();
  std::vector<std::unique_ptr<Clonable>> copies(static_cast<size_t>(count));
  std::atomic<int> next{0};
  const auto copy = [&](int) {
    for (int i = next++; i < count; i = next++) {
      if (originals[i] == nullptr)
        continue;
      copies[static_cast<size_t>(i)].reset(originals[i]->clone());
      auto* gene = dynamic_cast<Tree*>(copies[static_cast<size_t>(i)].get());
      if (gene == nullptr)
        continue;
      if (gene->name.length() == 0)
        gene->name = String(textf(TextId::UnnamedGeneTreeRoot, i + 1).c_str());
      TreeManipulator(*gene).nameUntitledSubtrees(String(), String());
      if (normalize) {
        if (auto* bio = dynamic_cast<BioTree*>(gene))
          bio->scaleLengths(1.0 / bio->numberOfLeaves());
      }
    }
  };
  const int parts = std::max(1, std::min(threads, count));
  WorkerPool pool(parts - 1);
  pool.forEach(parts, copy);
  ClArray geneTrees(originals.delta());
  geneTrees.setSize(count);
  for (int i = 0; i < count; ++i) {
    if (copies[static_cast<size_t>(i)] != nullptr)
      geneTrees.adoptAt(std::move(copies[static_cast<size_t>(i)]), i);
  }
  if (tree.name.length() == 0)
    tree.name = "SpecRoot";
  TreeManipulator(tree).nameUntitledSubtrees(String(), String());

  TreeInjector injector(geneTrees, tree);
  const long double total = injector.inject();
  if (total == -1.0L) {
    // The reasons are in the log; printing uninjected trees would only mislead.
    os << text(TextId::TotalInjectionCost) << -1.0 << '\n';
    return;
  }
  const double r = globalSettings.getRealSettingValue("CostRatio");
  const bool sortInjections = globalSettings.getBooleanSettingValue("SortInjections");
  // Copies in cost order, made only when asked for and sorted at once
  // rather than shifted into place one by one.
  SrtArray sorted;
  if (sortInjections) {
    std::vector<std::unique_ptr<Clonable>> copies;
    const ClArray& all = injector.injections();
    for (int i = 0; i < all.size(); ++i) {
      if (all[i] != nullptr)
        copies.emplace_back(all[i]->clone());
    }
    sorted.addInOrder(std::move(copies));
  }

  const int n = injector.count();
  std::vector<ShapeTraits> traits;
  if (sortInjections) {
    for (int i = 0; i < n; ++i) traits.push_back(traitsOf(injector.injection(i)));
  }
  // Each injection's text depends on it alone: made side by side, written in order.
  writeInOrder(os, n, threads, [&](int i, std::ostream& os) {
    const int k = i + 1;
    const TreeInjection* injection;
    if (sortInjections) {
      injection = sorted.at<TreeInjection>(k - 1);
      // The first equal entry: equal gene trees share the first one's position.
      const int j = firstEqualInjection(injector, traits, *injection) + 1;
      os << textf(TextId::SortedInjectionNumber, k, j);
    } else {
      injection = &injector.injection(k - 1);
      os << textf(TextId::InjectionNumber, k);
    }
    os << '\n';
    if (show && tables) {
      os << text(TextId::InjectionAsTable) << '\n';
      columnPrint(*injection, os);
    }
    if (show && trees) {
      os << text(TextId::InjectionInPhylip) << '\n';
      phylipPrint(*injection, os);
    }
    if (info) {
      os << text(TextId::InjectionCost) << injection->cost() << '\n'
         << text(TextId::InjectionCostOfOmissions) << injection->sumOfOmissions << " * " << r
         << '\n'
         << text(TextId::InjectionCostOfDuplications) << injection->sumOfDuplications << '\n';
    }
    if (show || info)
      os << '\n';
  }, 16);
  if (!show && !info)
    os << '\n';
  os << text(TextId::TotalInjectionCost) << static_cast<double>(total) << '\n';

  if (!statistics)
    return;
  tree.defineNumberOfDuplications(injector);
  os << '\n' << text(TextId::InjectionDuplicationsTree) << '\n';
  tree.printOn(os);
  os << ";" << '\n' << '\n';

  std::vector<double> costs, omissions, duplications;
  for (int i = 0; i < n; ++i) {
    const TreeInjection& injection = injector.injection(i);
    costs.push_back(injection.cost());
    omissions.push_back(injection.sumOfOmissions);
    duplications.push_back(injection.sumOfDuplications);
  }
  const Spread cost = spreadOf(costs);
  const Spread omission = spreadOf(omissions);
  const Spread duplication = spreadOf(duplications);
  os << text(TextId::InjectionStatisticsTitle) << '\n';
  if (normalize)
    os << text(TextId::InjectionLargeTreesScaled) << '\n';
  os << text(TextId::InjectionMeanCost) << cost.mean << '\n'
     << text(TextId::InjectionMeanOmissions) << omission.mean << " * " << r << '\n'
     << text(TextId::InjectionMeanDuplications) << duplication.mean << '\n'
     << text(TextId::InjectionCostDeviation) << cost.deviation << '\n'
     << text(TextId::InjectionOmissionsDeviation) << omission.deviation << " * " << r << '\n'
     << text(TextId::InjectionDuplicationsDeviation) << duplication.deviation << '\n'
     << '\n';
}
