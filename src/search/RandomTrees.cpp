#include "search/RandomTrees.h"

#include <ctime>
#include <iostream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/SrtArray.h"
#include "foundation/Texts.h"
#include "output/LogFile.h"
#include "settings/GlobalSettings.h"
#include "trees/GeneTree.h"
#include "trees/TreeManipulator.h"
#include "trees/TreeWalk.h"

int32_t myrand_idum = 0x55555555;

namespace {

constexpr int32_t kStateMask = 123459876;  // 0x075BD924
constexpr int32_t kModulus = 2147483647;   // 2^31 - 1
constexpr int32_t kMultiplier = 16807;
// Schrage's decomposition of the modulus: kModulus = kMultiplier * kQuotient + kRemainder,
// so the product never leaves 32 bits.
constexpr int32_t kQuotient = 127773;
constexpr int32_t kRemainder = 2836;
constexpr int32_t kInitialState = 0x55555555;

// True until randomizeSpeciesTree has seeded the generator.
bool seedingPending = true;

void seedOnFirstUse(int seed) {
  if (!seedingPending)
    return;
  seedingPending = false;
  my_srandom(seed != 0 ? static_cast<long>(seed) : static_cast<long>(std::time(nullptr)));
}

// Species names of the genes table in table order: row k of the proximity
// matrix stands for names[k].
std::vector<String> tableSpecies(const GenesTable& table) {
  std::vector<String> names;
  names.reserve(static_cast<size_t>(table.count()));
  for (int k = 0; k < table.count(); ++k) names.push_back(table.element(k).species);
  return names;
}

int indexOfName(const std::vector<String>& names, const String& name) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name)
      return static_cast<int>(i);
  }
  return -1;
}

void removeFromPool(SrtArray& pool, const String& name) {
  // SrtArray::remove complains on the error stream about absent elements.
  const int i = pool.firstIndexOf(name);
  if (i < pool.count())
    pool.removeAt(i);
}

// Draws the sibling partner of species w in proportion to how often the two
// were siblings in the gene trees; -1 for none.
int drawPartner(const IntMatrix& m, int w, int numberOfNames) {
  const int32_t treesWithSpecies = m.get(w, w);
  // A species found in no gene tree (e.g. all its genes were pruned) has
  // nobody to pair with; drawing modulo its zero count would be undefined.
  if (treesWithSpecies <= 0)
    return -1;
  const int target = my_random() % treesWithSpecies;
  long long sum = 0;
  for (unsigned e = 0; e < m.columns(); ++e) {
    if (static_cast<int>(e) == w)
      continue;
    sum += m.get(w, static_cast<long>(e));
    if (target < sum)
      return static_cast<int>(e) < numberOfNames ? static_cast<int>(e) : -1;
  }
  return -1;
}

// Rebuilds the root's children as cherries of likely siblings and single
// leaves. False (after the error message) when a leaf is not a species of the
// genes table; the root then keeps the groups made so far.
bool groupByProximity(SpeciesTree& tree, const IntMatrix& m, const GenesTable& table) {
  const std::vector<String> names = tableSpecies(table);
  SrtArray pool(16);
  forEachLeaf(static_cast<const Tree&>(tree), [&pool](const Tree& leaf) { pool.add(leaf.name); });
  tree.flush();

  while (pool.count() > 0) {
    const String picked = *pool.at<String>(my_random() % pool.count());
    const int w = indexOfName(names, picked);
    if (w < 0) {
      std::cerr << text(TextId::RandomTreeFailed) << std::endl;
      return false;
    }
    const int partner = drawPartner(m, w, static_cast<int>(names.size()));
    // Taking the species out of the pool before the partner test keeps a
    // species listed twice in the genes table from pairing with itself.
    removeFromPool(pool, names[w]);

    SpeciesTree group;
    if (partner >= 0 && pool.contains(names[partner])) {
      group.addChild(names[partner]);
      group.addChild(names[w]);
      removeFromPool(pool, names[partner]);
    } else {
      group.name = names[w];
    }
    tree.addChild(group);
  }
  return true;
}

// Below a BioTree node every node is a BioTree (or a refinement of it).
BioTree& bioChild(const Tree& node, unsigned i) {
  return static_cast<BioTree&>(node.child(i));
}

const String& firstLeafName(const Tree& node) {
  const Tree* leaf = &node;
  while (!leaf->isLeaf()) leaf = &leaf->child(0);
  return leaf->name;
}

}  // namespace

void my_srandom(long seed) {
  myrand_idum = static_cast<int32_t>(seed);
}

float my_random01(int32_t* state) {
  int32_t s = *state ^ kStateMask;
  // A multiple of the modulus is a fixed point of the generator (it would
  // yield 0 forever, and my_random -1); such a seed restarts from the
  // initial state instead.
  if (s % kModulus == 0)
    s = kInitialState ^ kStateMask;
  const int32_t k = s / kQuotient;
  s = kMultiplier * (s - k * kQuotient) - kRemainder * k;
  if (s < 0)
    s += kModulus;
  *state = s ^ kStateMask;
  return static_cast<float>(s * 4.656612875245797e-10);
}

int my_random() {
  return static_cast<int>(static_cast<double>(my_random01(&myrand_idum)) * 2147483648.0 - 1.0);
}

void resetRandomSeeding() {
  seedingPending = true;
}

void generateSpeciesTree(const ClArray& geneTrees, SpeciesTree& tree) {
  const bool log = logAllowed();
  if (log)
    tlog << text(TextId::ListingSpeciesInLog) << std::endl;

  SrtArray species(16);
  for (int i = 0; i < geneTrees.size(); ++i) {
    const auto* geneTree = dynamic_cast<const GeneTree*>(geneTrees[i]);
    if (geneTree == nullptr)
      continue;
    const SrtArray treeSpecies = geneTree->speciesList();
    for (int j = 0; j < treeSpecies.count(); ++j) {
      const String& name = *treeSpecies.at<String>(j);
      if (!species.contains(name))
        species.add(name);
    }
  }

  if (log) {
    tlog << std::endl << text(TextId::SpeciesListTitle) << std::endl;
    for (int j = 0; j < species.count(); ++j) {
      if (j > 0)
        tlog << (j % 10 == 0 ? ",\n" : ", ");
      tlog << *species.at<String>(j);
    }
    tlog << "." << std::endl;
  }

  tree.flush();
  tree.name = String();
  tree.length = 1.0;
  for (int j = 0; j < species.count(); ++j) tree.addChild(*species.at<String>(j));
}

void calculateProximity(IntMatrix& m, const ClArray& geneTrees, const GenesTable& table) {
  if (logAllowed()) {
    tlog << text(TextId::ProximityInLog) << std::endl;
  }
  m.initialize();
  const std::vector<String> names = tableSpecies(table);
  const int n = static_cast<int>(names.size());

  std::vector<const Tree*> firstLeaf(names.size());
  std::vector<int> present;  // rows of the species found in the current tree, ascending
  for (int i = 0; i < geneTrees.size(); ++i) {
    const auto* geneTree = dynamic_cast<const GeneTree*>(geneTrees[i]);
    if (geneTree == nullptr)
      continue;

    // One leaf walk per tree instead of a search per species pair: the first
    // leaf of every species label, in left-to-right order.
    std::unordered_map<std::string, const Tree*> firstOfLabel;
    forEachLeaf(*geneTree, [&firstOfLabel](const Tree& leaf) {
      const auto* gene = dynamic_cast<const GeneTree*>(&leaf);
      if (gene == nullptr || gene->speciesLabel.length() == 0)
        return;
      firstOfLabel.emplace(gene->speciesLabel.c_str(), &leaf);
    });
    // Only the rows of species present in this tree are touched, so a big
    // genes table does not cost its square for every gene tree.
    present.clear();
    for (int k = 0; k < n; ++k) {
      const auto found = firstOfLabel.find(names[k].c_str());
      firstLeaf[k] = found == firstOfLabel.end() ? nullptr : found->second;
      if (firstLeaf[k] != nullptr)
        present.push_back(k);
    }

    for (std::size_t pk = 0; pk < present.size(); ++pk) {
      const int k = present[pk];
      const Tree* a = firstLeaf[k];
      m.set(k, k, m.get(k, k) + 1);
      for (std::size_t pl = 0; pl < pk; ++pl) {
        const int l = present[pl];
        const Tree* b = firstLeaf[l];
        // Two leaves fewer than 3 edges apart are the same leaf or siblings.
        const bool siblings = a == b || (a->parent() != nullptr && a->parent() == b->parent());
        if (siblings)
          m.set(k, l, m.get(k, l) + 1);
      }
    }
  }

  for (int k = 0; k < n; ++k) {
    for (int l = 0; l < k; ++l) m.set(l, k, m.get(k, l));
  }
}

void randomizeSpeciesTree(SpeciesTree& tree, const IntMatrix& m, const GenesTable& table,
                          const RandomTreeParameters& parameters) {
  seedOnFirstUse(parameters.seed);
  if (parameters.pairByProximity) {
    if (!groupByProximity(tree, m, table))
      return;
  } else {
    SpeciesTree star;
    forEachLeaf(static_cast<const Tree&>(tree), [&star](const Tree& leaf) { star.addChild(leaf); });
    tree = star;
  }
  randomDevide(tree);
}

void randomDevide(BioTree& start) {
  // Parents are split before their children, first child first, so the draws
  // come in the same order as a recursive split would take them.
  std::vector<BioTree*> pending{&start};
  while (!pending.empty()) {
    BioTree& node = *pending.back();
    pending.pop_back();
    const unsigned count = node.childCount();
    if (count < 3)
      continue;

    const unsigned k = static_cast<unsigned>(my_random() % static_cast<int>(count - 1)) + 1;
    BioTree left;
    BioTree right;
    for (unsigned i = 0; i < k; ++i) left.addChild(node.child(i));
    for (unsigned i = k; i < count; ++i) right.addChild(node.child(i));
    node.flush();
    for (const BioTree* part : {&left, &right}) {
      if (part->childCount() == 1) {
        node.addChild(part->child(0));
      } else {
        node.addChild(*part);
      }
    }
    pending.push_back(&bioChild(node, 1));
    pending.push_back(&bioChild(node, 0));
  }
}

void orderSpeciesTreeBranches(BioTree& start) {
  // Post-order with an explicit stack: a node is compared once both of its
  // first two subtrees are in order. The flag says the children were queued.
  std::vector<std::pair<Tree*, bool>> pending{{&start, false}};
  while (!pending.empty()) {
    auto [node, childrenQueued] = pending.back();
    if (node->childCount() < 2) {
      pending.pop_back();
      continue;
    }
    if (!childrenQueued) {
      pending.back().second = true;
      pending.emplace_back(&node->child(1), false);
      pending.emplace_back(&node->child(0), false);
      continue;
    }
    pending.pop_back();
    if (firstLeafName(node->child(1)).isLessThan(firstLeafName(node->child(0)))) {
      TreeManipulator first(*node, 0);
      first.interchangeChildren(TreeManipulator(*node, 1));
    }
  }
}
