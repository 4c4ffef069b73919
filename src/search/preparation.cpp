#include "search/preparation.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <unordered_set>

#include "foundation/SrtArray.h"
#include "output/LogFile.h"
#include "output/LogSections.h"
#include "settings/GlobalSettings.h"
#include "trees/TreeManipulator.h"
#include "trees/TreeWalk.h"

namespace {

// Every node of a gene tree is a GeneTree (or a refinement such as an injection).
GeneTree& asGene(Tree& node) {
  return static_cast<GeneTree&>(node);
}

// What happens to an inner node left without children by a pruning.
enum class EmptiedNodes {
  RemoveUpward,  // removed, and so on upward; an emptied root empties the tree
  Keep,          // stays as a leaf
};

// Repairs a node P left with exactly one child C, so that no inner node
// hangs on a single branch. Returns the node below which the shape changed.
Tree* collapseSingleChild(Tree& node) {
  Tree& only = node.child(0);
  if (Tree* grandparent = node.parent()) {
    // C takes P's place, its branch extended by P's, as the last child.
    asGene(only).length += asGene(node).length;
    TreeManipulator target(*grandparent);
    target.takeChildFrom(TreeManipulator(node, 0));
    grandparent->removeChild(grandparent->childNumber(node));
    return grandparent;
  }
  if (only.isLeaf()) {
    // The root keeps the last gene rather than losing it with C; the root's
    // own length (the tree's scale factor) stays.
    node.name = only.name;
    asGene(node).speciesLabel = asGene(only).speciesLabel;
    node.removeChild(0);
    return &node;
  }
  // The root's only branch carries nothing: C's children become the root's.
  TreeManipulator root(node);
  while (only.childCount() > 0) root.takeChildFrom(TreeManipulator(only, 0));
  node.removeChild(0);
  return &node;
}

// Removes a leaf that has a parent and repairs the shape. Returns the node
// below which the tree changed, or null when the whole tree emptied.
Tree* pruneLeaf(Tree& leaf, EmptiedNodes emptied) {
  Tree* parent = leaf.parent();
  parent->removeChild(parent->childNumber(leaf));
  if (parent->childCount() == 1)
    return collapseSingleChild(*parent);
  if (parent->childCount() > 0 || emptied == EmptiedNodes::Keep)
    return parent;

  Tree* node = parent;
  while (node->isLeaf()) {
    Tree* up = node->parent();
    if (up == nullptr)
      return nullptr;
    up->removeChild(up->childNumber(*node));
    node = up;
  }
  return node;
}

// Prunes every leaf whose species is unknown or missing from `species`,
// recording the gene names once. True when nothing is left of the tree.
bool pruneAbsentLeaves(GeneTree& tree, const std::unordered_set<std::string>& species,
                       SrtArray& removed) {
  TreeManipulator cursor(tree);
  cursor.goToFirstLeaf();
  for (;;) {
    Tree& leaf = cursor.node();
    const String& label = asGene(leaf).speciesLabel;
    const bool absent = label.length() == 0 || species.count(label.c_str()) == 0;
    if (!absent) {
      if (cursor.goToNextLeaf() != 0)
        return false;
      continue;
    }
    if (!removed.contains(leaf.name))
      removed.add(leaf.name);
    if (leaf.parent() == nullptr)
      return true;
    Tree* changed = pruneLeaf(leaf, EmptiedNodes::RemoveUpward);
    if (changed == nullptr)
      return true;
    // Leaves below the repaired node may have moved; test them again.
    cursor = TreeManipulator(*changed);
    cursor.goToFirstLeaf();
  }
}

}  // namespace

void setSpeciesOnGeneTrees(const ClArray& geneTrees, const GenesTable& table) {
  for (int i = 0; i < geneTrees.size(); ++i) {
    auto* tree = dynamic_cast<GeneTree*>(geneTrees[i]);
    if (tree == nullptr)
      continue;
    forEachLeaf(static_cast<Tree&>(*tree),
                [&table](Tree& leaf) { asGene(leaf).speciesLabel = table.whatSpecies(leaf.name); });
  }
}

int removeAbsentGenes(ClArray& geneTrees, const SpeciesTree& speciesTree) {
  // A set of the species tree's leaf names answers hasSpecies for every gene
  // leaf without walking the species tree each time.
  std::unordered_set<std::string> species;
  forEachLeaf(static_cast<const Tree&>(speciesTree),
              [&species](const Tree& leaf) { species.insert(leaf.name.c_str()); });

  SrtArray removed(16);
  int leaves = 0;
  int i = 0;
  while (i < geneTrees.size()) {
    auto* tree = dynamic_cast<GeneTree*>(geneTrees[i]);
    if (tree == nullptr) {
      ++i;
      continue;
    }
    leaves += tree->numberOfLeaves();
    if (tree->isLeaf() && tree->level() == 0) {
      geneTrees.removeAtWithShift(i);
      continue;
    }
    const bool emptied = pruneAbsentLeaves(*tree, species, removed);
    if (emptied || tree->numberOfLeaves() <= 2) {
      geneTrees.removeAtWithShift(i);
    } else {
      ++i;
    }
  }
  logOutAbsentGenes(removed, leaves);
  return removed.count();
}

int removeGene(GeneTree& tree, const String& gene) {
  if (tree.isLeaf())
    return -1;
  Tree* leaf =
      findLeaf(static_cast<Tree&>(tree), [&gene](const Tree& node) { return node.name == gene; });
  if (leaf == nullptr)
    return -1;
  pruneLeaf(*leaf, EmptiedNodes::Keep);
  return 0;
}

void equalizeLengths(GeneTree& node) {
  forEachNode(static_cast<Tree&>(node), [](Tree& each) { asGene(each).length = 1.0; });
}

void equalizeLengths(const ClArray& geneTrees) {
  const bool log = logAllowed();
  if (log)
    tlog << " * Удаляю из деревьев генов информацию о длинах ветвей." << std::endl;
  for (int i = 0; i < geneTrees.size(); ++i) {
    if (auto* tree = dynamic_cast<GeneTree*>(geneTrees[i]))
      equalizeLengths(*tree);
  }
  if (log)
    tlog << std::endl << "Длины рёбер всех деревьев установлены в единицу." << std::endl;
}

bool normalizeGeneTrees(const ClArray& geneTrees, double dampingFactor) {
  const bool log = logAllowed();
  bool rescaled = false;
  for (int i = 0; i < geneTrees.size(); ++i) {
    auto* tree = dynamic_cast<GeneTree*>(geneTrees[i]);
    if (tree == nullptr)
      continue;

    // The root's own length is the scale of the whole tree.
    const double scale = tree->length;
    if (scale > 0 && scale != 1) {
      tree->scaleLengths(scale);
      tree->length = 1.0;
      rescaled = true;
      if (log) {
        tlog << "Длины рёбер " << i + 1;
        if (scale > 1) {
          tlog << "-го дерева генов увеличены в " << scale;
        } else {
          tlog << "-го дерева генов уменьшины в " << 1 / scale;
        }
        tlog << " раз(а)." << std::endl;
      }
    }

    if (dampingFactor <= 0)
      continue;
    double sum = 0;
    int count = 0;
    forEachLeaf(static_cast<Tree&>(*tree), [&](Tree& leaf) {
      sum += asGene(leaf).length;
      ++count;
    });
    const double mean = sum / count;
    // Only a positive mean gives a damping scale (lengths at or below zero
    // would divide by zero or make long branches grow instead).
    if (!(mean > 0))
      continue;
    const double logBase = std::log(1 + dampingFactor);
    forEachLeaf(static_cast<Tree&>(*tree), [&](Tree& leaf) {
      double& x = asGene(leaf).length;
      if (x > mean)
        x = mean + (x - mean) * std::exp(-(x / mean) * logBase);
    });
  }
  return rescaled;
}

std::vector<std::string> sortedLeafNames(const Tree& tree) {
  std::vector<std::string> names;
  forEachLeaf(tree, [&names](const Tree& leaf) { names.emplace_back(leaf.name.c_str()); });
  std::sort(names.begin(), names.end());
  return names;
}

int checkSpeciesTree(const Tree& speciesTree) {
  const std::vector<std::string> names = sortedLeafNames(speciesTree);
  if (names.size() < 3) {
    std::cerr << "В дереве видов меньше трёх листьев - задача бессодержательна." << std::endl;
    return -1;
  }
  // Genes would all map to the first leaf of a repeated species, silently.
  const auto repeated = std::adjacent_find(names.begin(), names.end());
  if (repeated != names.end()) {
    std::cerr << "В дереве видов вид '" << *repeated
              << "' встречается более одного раза; исправьте дерево видов." << std::endl;
    return -1;
  }
  return 0;
}
