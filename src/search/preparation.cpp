#include "search/preparation.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/SrtArray.h"
#include "foundation/Texts.h"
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

// Where the walk over the leaves goes on after a pruning: at child `index`
// of `node`, or (index -1) from the node's first leaf. A null node: the tree
// is gone.
struct Resume {
  Tree* node;
  int index;
};

// Repairs a node P left with exactly one child C, so that no inner node
// hangs on a single branch.
Resume collapseSingleChild(Tree& node) {
  Tree& only = node.child(0);
  if (Tree* grandparent = node.parent()) {
    // C takes P's place, its branch extended by P's, as the last child.
    asGene(only).length += asGene(node).length;
    const int place = grandparent->childNumber(node);
    TreeManipulator target(*grandparent);
    target.takeChildFrom(TreeManipulator(node, 0));
    grandparent->removeChild(place);
    // Everything before P's place was walked already.
    return {grandparent, place};
  }
  if (only.isLeaf()) {
    // The root keeps the last gene rather than losing it with C; the root's
    // own length (the tree's scale factor) stays.
    node.name = only.name;
    asGene(node).speciesLabel = asGene(only).speciesLabel;
    node.removeChild(0);
    return {&node, -1};
  }
  // The root's only branch carries nothing: C's children become the root's.
  TreeManipulator root(node);
  while (only.childCount() > 0) root.takeChildFrom(TreeManipulator(only, 0));
  node.removeChild(0);
  return {&node, -1};
}

// Removes a leaf that has a parent and repairs the shape.
Resume pruneLeaf(Tree& leaf, EmptiedNodes emptied) {
  Tree* parent = leaf.parent();
  const int place = parent->childNumber(leaf);
  parent->removeChild(place);
  if (parent->childCount() == 1)
    return collapseSingleChild(*parent);
  if (parent->childCount() > 0)
    return {parent, place};
  if (emptied == EmptiedNodes::Keep)
    return {parent, -1};

  Tree* node = parent;
  while (node->isLeaf()) {
    Tree* up = node->parent();
    if (up == nullptr)
      return {nullptr, -1};
    up->removeChild(up->childNumber(*node));
    node = up;
  }
  return {node, -1};
}

// Puts the cursor on the first leaf the walk has not yet passed; false when
// the walk is over.
bool resumeWalk(TreeManipulator& cursor, const Resume& at) {
  if (at.index < 0) {
    cursor = TreeManipulator(*at.node);
    cursor.goToFirstLeaf();
    return true;
  }
  Tree* node = at.node;
  unsigned next = static_cast<unsigned>(at.index);
  while (next >= node->childCount()) {
    Tree* up = node->parent();
    if (up == nullptr)
      return false;
    next = static_cast<unsigned>(up->childNumber(*node)) + 1;
    node = up;
  }
  cursor = TreeManipulator(node->child(next));
  cursor.goToFirstLeaf();
  return true;
}

// Gene names removed so far, each once, in the order they were met.
struct RemovedGenes {
  std::unordered_set<std::string> seen;
  std::vector<String> names;
  // Species label of each name's first removal, for the console (empty: not in the genes table).
  std::vector<String> species;

  void add(const String& name, const String& label) {
    if (seen.insert(std::string(name.c_str(), static_cast<std::size_t>(name.length()))).second) {
      names.push_back(name);
      species.push_back(label);
    }
  }
};

// Removals from one node, the last one the walk changed, wait until the
// walk changes another node, and then go in one pass: one pass over a wide
// node instead of one per removal. Two kinds wait, both changing nothing but
// the node's list of children: an absent leaf whose parent keeps at least
// two children, and a two-child node folded into its parent (one child
// absent, the other appended to the parent, as a pruning does). The walk
// has passed every waiting slot, so it never meets one.
class DeferredRemovals {
 public:
  Tree* node() const { return node_; }
  // Children the node keeps once its waiting removals are done.
  unsigned remainingChildren(const Tree& node) const {
    return node.childCount() - (&node == node_ ? static_cast<unsigned>(slots_.size()) : 0);
  }
  void removeLeaf(Tree& leaf) { wait(*leaf.parent(), leaf); }
  // `leaf` is absent and its parent P has just one other child C, and P has
  // a parent G: C goes to the end of G's children, its branch extended by
  // P's, and P's removal waits. The walk goes on after P.
  Resume fold(Tree& leaf) {
    Tree& parent = *leaf.parent();
    Tree& grandparent = *parent.parent();
    parent.removeChild(parent.childNumber(leaf));
    asGene(parent.child(0)).length += asGene(parent).length;
    const unsigned place = wait(grandparent, parent);
    TreeManipulator(grandparent).takeChildFrom(TreeManipulator(parent, 0));
    return {&grandparent, static_cast<int>(place) + 1};
  }
  void apply() {
    if (node_ != nullptr)
      node_->removeChildrenAt(slots_);
    node_ = nullptr;
    slots_.clear();
  }

 private:
  unsigned wait(Tree& node, const Tree& child) {
    if (&node != node_) {
      apply();
      node_ = &node;
    }
    slots_.push_back(static_cast<unsigned>(node.childNumber(child)));
    return slots_.back();
  }

  Tree* node_ = nullptr;
  std::vector<unsigned> slots_;  // ascending: the walk goes left to right
};

// Prunes every leaf whose species is unknown or missing from `species`,
// recording the gene names once. True when nothing is left of the tree.
bool pruneAbsentLeaves(GeneTree& tree, const std::unordered_set<std::string>& species,
                       RemovedGenes& removed) {
  DeferredRemovals deferred;
  TreeManipulator cursor(tree);
  cursor.goToFirstLeaf();
  for (;;) {
    Tree& leaf = cursor.node();
    const String& label = asGene(leaf).speciesLabel;
    const bool absent = label.length() == 0 || species.count(label.c_str()) == 0;
    Tree* parent = leaf.parent();
    if (!absent || (parent != nullptr && deferred.remainingChildren(*parent) >= 3)) {
      if (absent) {
        removed.add(leaf.name, label);
        deferred.removeLeaf(leaf);
      }
      if (cursor.goToNextLeaf() != 0) {
        deferred.apply();
        return false;
      }
      continue;
    }
    removed.add(leaf.name, label);
    if (parent == nullptr)
      return true;
    Resume next{nullptr, -1};
    if (parent->childCount() == 2 && parent != deferred.node() && parent->parent() != nullptr) {
      next = deferred.fold(leaf);
    } else {
      deferred.apply();
      next = pruneLeaf(leaf, EmptiedNodes::RemoveUpward);
      if (next.node == nullptr)
        return true;
    }
    // Leaves the pruning moved are tested again where they now are.
    if (!resumeWalk(cursor, next)) {
      deferred.apply();
      return false;
    }
  }
}

}  // namespace

void setSpeciesOnGeneTrees(const ClArray& geneTrees, const GenesTable& table) {
  // The species of each gene name as GenesTable::whatSpecies() finds it (the
  // first record listing it), looked up once per gene instead of searched
  // for in every species' list.
  const auto bytes = [](const String& s) { return std::string(s.c_str(), s.length()); };
  std::unordered_map<std::string, int> recordOf;
  for (int e = 0; e < table.count(); ++e) {
    const SrtArray& genes = table.element(e).genes;
    for (int g = 0; g < genes.count(); ++g) {
      if (const auto* name = dynamic_cast<const String*>(genes[g]))
        recordOf.emplace(bytes(*name), e);
    }
  }
  for (int i = 0; i < geneTrees.size(); ++i) {
    auto* tree = dynamic_cast<GeneTree*>(geneTrees[i]);
    if (tree == nullptr)
      continue;
    forEachLeaf(static_cast<Tree&>(*tree), [&](Tree& leaf) {
      const auto found = recordOf.find(bytes(leaf.name));
      asGene(leaf).speciesLabel =
          found == recordOf.end() ? String() : table.element(found->second).species;
    });
  }
}

namespace {

// The console hears of dropped trees too, by count, so a run that lost many
// does not pass for a run on all of them.
void reportDroppedGeneTrees(const std::vector<DroppedGeneTree>& dropped) {
  if (dropped.empty())
    return;
  std::cerr << textf(logAllowed() ? TextId::DroppedGeneTrees : TextId::DroppedGeneTreesNoLog,
                     dropped.size())
            << std::endl;
}

// The first genes by name, each with the species it lacked, and how many
// more: enough to see at once whether a name or a species is wrong.
void reportRemovedGenes(const RemovedGenes& removed) {
  constexpr size_t kShown = 10;
  const size_t total = removed.names.size();
  if (total == 0)
    return;
  std::vector<size_t> order(total);
  for (size_t i = 0; i < total; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&removed](size_t a, size_t b) {
    return removed.names[a].isLessThan(removed.names[b]);
  });
  std::cerr << textf(TextId::RemovedGenesHead, total) << '\n';
  for (size_t i = 0; i < std::min(total, kShown); ++i) {
    const String& gene = removed.names[order[i]];
    const String& species = removed.species[order[i]];
    std::cerr << (species.length() > 0 ? textf(TextId::RemovedGeneOfSpecies, gene, species)
                                       : textf(TextId::RemovedGeneWithoutSpecies, gene))
              << '\n';
  }
  if (total > kShown) {
    std::cerr << textf(logAllowed() ? TextId::RemovedGenesMore : TextId::RemovedGenesMoreNoLog,
                       total - kShown)
              << '\n';
  }
  std::cerr << std::flush;
}

}  // namespace

int removeAbsentGenes(ClArray& geneTrees, const SpeciesTree& speciesTree) {
  // A set of the species tree's leaf names answers hasSpecies for every gene
  // leaf without walking the species tree each time.
  std::unordered_set<std::string> species;
  forEachLeaf(static_cast<const Tree&>(speciesTree),
              [&species](const Tree& leaf) { species.insert(leaf.name.c_str()); });

  RemovedGenes removedGenes;
  std::vector<DroppedGeneTree> dropped;
  int leaves = 0;
  int i = 0;
  int position = 0;  // in the file, counting the trees dropped
  while (i < geneTrees.size()) {
    ++position;
    auto* tree = dynamic_cast<GeneTree*>(geneTrees[i]);
    if (tree == nullptr) {
      ++i;
      continue;
    }
    leaves += tree->numberOfLeaves();
    if (tree->isLeaf() && tree->level() == 0) {
      dropped.push_back({position, tree->name, 1});
      geneTrees.removeAtWithShift(i);
      continue;
    }
    const String name = tree->name;
    const bool emptied = pruneAbsentLeaves(*tree, species, removedGenes);
    const int left = emptied ? 0 : tree->numberOfLeaves();
    if (left <= 2) {
      dropped.push_back({position, name, left});
      geneTrees.removeAtWithShift(i);
    } else {
      ++i;
    }
  }
  // Before the names are sorted apart from their species.
  reportRemovedGenes(removedGenes);
  // Collected unsorted and sorted once: inserting thousands of names one by
  // one into the sorted array would shift it for each.
  std::stable_sort(removedGenes.names.begin(), removedGenes.names.end(),
                   [](const String& a, const String& b) { return a.isLessThan(b); });
  SrtArray removed(std::max(16, static_cast<int>(removedGenes.names.size())));
  for (const String& gene : removedGenes.names) removed.add(gene);
  logOutAbsentGenes(removed, leaves);
  logOutDroppedGeneTrees(dropped);
  reportDroppedGeneTrees(dropped);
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
    tlog << text(TextId::LogRemovingLengths) << std::endl;
  for (int i = 0; i < geneTrees.size(); ++i) {
    if (auto* tree = dynamic_cast<GeneTree*>(geneTrees[i]))
      equalizeLengths(*tree);
  }
  if (log)
    tlog << std::endl << text(TextId::LogLengthsSetToOne) << std::endl;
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
        // Pieces around the numbers, which keep the log stream's formatting.
        tlog << text(TextId::LogScaleHead) << i + 1;
        if (scale > 1) {
          tlog << text(TextId::LogScaleUp) << scale;
        } else {
          tlog << text(TextId::LogScaleDown) << 1 / scale;
        }
        tlog << text(TextId::LogScaleTail) << std::endl;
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
    std::cerr << text(TextId::SpeciesTreeTooSmall) << std::endl;
    return -1;
  }
  // Genes would all map to the first leaf of a repeated species, silently.
  const auto repeated = std::adjacent_find(names.begin(), names.end());
  if (repeated != names.end()) {
    std::cerr << textf(TextId::SpeciesTreeRepeated, *repeated) << std::endl;
    return -1;
  }
  return 0;
}
