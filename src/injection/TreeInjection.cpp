#include "injection/TreeInjection.h"

#include <iostream>
#include <memory>

#include "foundation/Texts.h"
#include "injection/NodeCost.h"
#include "settings/RunLog.h"
#include "trees/CommonAncestor.h"
#include "trees/TreeDrawing.h"
#include "trees/TreeWalk.h"

namespace {

// Leaves of the tree below `top`, left to right.
void collectLeaves(const Tree& top, std::vector<const Tree*>& leaves) {
  forEachLeaf(top, [&leaves](const Tree& leaf) { leaves.push_back(&leaf); });
}

void reportTooFewLeaves(const Tree& tree) {
  if (!logAllowed())
    return;
  tlog << text(TextId::TooFewLeavesHead) << std::endl;
  drawTree(tree, tlog);
  tlog << text(TextId::TooFewLeavesTail) << std::endl;
}

// The walk is bound by memory latency (thousands of trees do not fit in the
// cache): children are requested as soon as their parent is entered, so
// their loads overlap with the work on their elder siblings.
void prefetchChildren(const TreeInjection& node) {
  for (unsigned i = 0; i < node.childCount(); ++i) {
    const char* child = reinterpret_cast<const char*>(&node.child(i));
    __builtin_prefetch(child);
    __builtin_prefetch(child + 64);
    __builtin_prefetch(child + 128);
  }
}

// Each level that passes a failure upward leaves one empty line on stderr.
void writeEmptyLines(size_t n) {
  for (size_t i = 0; i < n; ++i) std::cerr << std::endl;
}

}  // namespace

TreeInjection::TreeInjection(const String& name, double length, double costRatio)
    : GeneTree(name, length), costRatio(costRatio) {}

TreeInjection::TreeInjection(const TreeInjection& t)
    : GeneTree(t.name, t.length), costRatio(t.costRatio) {
  copyChildrenFrom(t);
  takeInjectionFields(t);
}

TreeInjection* TreeInjection::clone() const {
  return new TreeInjection(*this);
}

void TreeInjection::takeInjectionFields(const TreeInjection& source) {
  speciesLabel = source.speciesLabel;
  speciesNode = source.speciesNode;
  omissions = source.omissions;
  duplications = source.duplications;
  sumOfOmissions = source.sumOfOmissions;
  sumOfDuplications = source.sumOfDuplications;
  if (length != source.length)
    std::cerr << text(TextId::LengthsLost) << std::endl;
}

TreeInjection* TreeInjection::makeChildCopy(const Tree& src) const {
  if (src.isA() == classid::TreeInjection) {
    const auto& source = static_cast<const TreeInjection&>(src);
    auto* node = new TreeInjection(source.name, source.length, source.costRatio);
    node->takeInjectionFields(source);
    return node;
  }
  auto* node = new TreeInjection(src.name, lengthOf(src), costRatio);
  if (src.isA() == classid::GeneTree)
    node->speciesLabel = static_cast<const GeneTree&>(src).speciesLabel;
  return node;
}

TreeInjection& TreeInjection::operator=(const Tree& t) {
  if (&t == this)
    return *this;
  if (contains(t) || t.contains(*this)) {
    // The source overlaps this subtree and would be destroyed or grown while copied.
    std::unique_ptr<Tree> copy(t.clone());
    return operator=(*copy);
  }
  flush();
  name = t.name;
  if (t.isA() == classid::TreeInjection) {
    const auto& source = static_cast<const TreeInjection&>(t);
    length = source.length;
    copyChildrenFrom(source);
    takeInjectionFields(source);
  } else {
    // Only the gene-tree part: a plain Tree has no length, only a GeneTree a label.
    if (t.isA() != classid::Tree)
      length = lengthOf(t);
    if (t.isA() == classid::GeneTree)
      speciesLabel = static_cast<const GeneTree&>(t).speciesLabel;
    copyChildrenFrom(t);
  }
  return *this;
}

TreeInjection& TreeInjection::operator=(const TreeInjection& t) {
  return operator=(static_cast<const Tree&>(t));
}

TreeInjection& TreeInjection::operator=(const GeneTree& t) {
  return operator=(static_cast<const Tree&>(t));
}

TreeInjection& TreeInjection::operator=(const BioTree& t) {
  return operator=(static_cast<const Tree&>(t));
}

int TreeInjection::addChild(const Tree& t) {
  if (t.contains(*this))
    return -1;
  return appendCopy(std::unique_ptr<Tree>(makeChildCopy(t)), t);
}

bool TreeInjection::isLessThan(const Sortable& other) const {
  if (other.isA() != classid::TreeInjection)
    return false;
  return cost() < static_cast<const TreeInjection&>(other).cost();
}

void TreeInjection::printLabel(std::ostream& os) const {
  GeneTree::printLabel(os);
  if (speciesNode != nullptr) {
    os << "{-" << omissions << "," << duplications << "->" << speciesNode->name << "}";
  }
}

int TreeInjection::injectLeaves(const SpeciesTree& speciesTree) {
  const Tree& geneRoot = root();
  const Tree& speciesRoot = speciesTree.root();
  // The only allocation of an injection: the first mapping of a gene tree.
  std::vector<const Tree*> geneLeaves;
  std::vector<const Tree*> speciesLeaves;
  collectLeaves(geneRoot, geneLeaves);
  collectLeaves(speciesRoot, speciesLeaves);
  if (geneLeaves.size() < 3) {
    reportTooFewLeaves(geneRoot);
    return -1;
  }
  if (speciesLeaves.size() < 3) {
    reportTooFewLeaves(speciesRoot);
    return -1;
  }
  for (const Tree* leaf : geneLeaves) {
    const auto* gene = dynamic_cast<const GeneTree*>(leaf);
    const Tree* image = nullptr;
    if (gene != nullptr) {
      for (const Tree* s : speciesLeaves) {
        if (s->name.isEqual(gene->speciesLabel)) {
          image = s;
          break;
        }
      }
    }
    if (image == nullptr) {
      if (logAllowed()) {
        tlog << std::endl << textf(TextId::GeneNotFound, leaf->name) << std::endl;
        speciesRoot.printOn(tlog);
        tlog << "\n\n";
      }
      return -1;
    }
    if (leaf->isA() == classid::TreeInjection) {
      const_cast<TreeInjection*>(static_cast<const TreeInjection*>(leaf))->speciesNode =
          const_cast<Tree*>(image);
    }
  }
  return 0;
}

long double TreeInjection::injectTo(const SpeciesTree& speciesTree) {
  WalkBuffer walk;
  bool failed = false;
  long double cost = injectTo(speciesTree, walk, failed);
  return failed ? -1.0L : cost;
}

bool TreeInjection::combineChildren() {
  const unsigned n = childCount();
  Tree* image = child(0).speciesNode;
  for (unsigned i = 1; i < n && image != nullptr; ++i)
    image = commonAncestor(image, child(i).speciesNode);
  if (image == nullptr)
    return false;

  const NodeCost values = nodeCost(
      image->level(), n, [this](unsigned i, int& level, double& length, double& om, double& dup) {
        const TreeInjection& c = child(i);
        level = c.speciesNode->level();
        length = c.length;
        om = c.sumOfOmissions;
        dup = c.sumOfDuplications;
      });
  speciesNode = image;
  omissions = values.omissions;
  duplications = values.duplications;
  sumOfOmissions = values.sumOfOmissions;
  sumOfDuplications = values.sumOfDuplications;
  return true;
}

// The hot path: runs once per gene tree for every rearrangement the optimizer
// tries. Leaf images persist between calls, so only inner nodes are computed,
// each from its children's images by level-based climbs. The post-order walk
// uses the caller's stack buffer instead of recursion (gene trees may be
// thousands of levels deep) and allocates nothing once the buffer has grown.
long double TreeInjection::injectTo(const SpeciesTree& speciesTree, WalkBuffer& walk,
                                    bool& failed) {
  failed = false;
  clearValues();
  if (isLeaf()) {
    if (injectLeaves(speciesTree) == 0)
      return 0.0L;
    failed = true;
    return -1.0L;
  }
  speciesNode = nullptr;
  for (int attempt = 0;; ++attempt) {
    walk.clear();
    prefetchChildren(*this);
    walk.push_back({this, 0});
    bool split = false;
    while (!walk.empty()) {
      TreeInjection* node = walk.back().node;
      unsigned next = walk.back().next;
      if (next < node->childCount()) {
        ++walk.back().next;
        TreeInjection& c = node->child(next);
        if (!c.isLeaf()) {
          prefetchChildren(c);
          walk.push_back({&c, 0});
          continue;
        }
        // Leaves cost nothing; writing their zeros anew would only dirty memory.
        if (c.omissions != 0.0 || c.duplications != 0.0 || c.sumOfOmissions != 0.0 ||
            c.sumOfDuplications != 0.0) {
          c.clearValues();
        }
        if (c.speciesNode == nullptr && c.injectLeaves(speciesTree) != 0) {
          writeEmptyLines(walk.size());
          reset();
          failed = true;
          return -1.0L;
        }
        continue;
      }
      if (!node->combineChildren()) {
        split = true;
        break;
      }
      walk.pop_back();
    }
    // Leaf images always point into the tree injected into; images left over
    // from another species tree are mapped again once rather than priced.
    if (!split && &speciesNode->root() == &speciesTree.root())
      break;
    if (attempt > 0) {
      std::cerr << textf(TextId::ImagesApart, root().name) << std::endl;
      writeEmptyLines(split ? walk.size() - 1 : 0);
      reset();
      failed = true;
      return -1.0L;
    }
    if (injectLeaves(speciesTree) != 0) {
      reset();
      failed = true;
      return -1.0L;
    }
  }
  return sumOfDuplications + sumOfOmissions * costRatio;
}

void TreeInjection::reset() {
  forEachNode(*this, [](TreeInjection& n) {
    if (n.isLeaf())
      return;
    n.speciesNode = nullptr;
    n.clearValues();
  });
}

int TreeInjection::defineLengths() {
  // The walk stops at the first node (pre-order) whose branch has no place.
  const TreeInjection* failed = findInPreOrder(*this, [](TreeInjection& g) {
    bool ok = g.speciesNode != nullptr;
    if (ok && g.level() != 0) {
      TreeInjection* parent = g.parent();
      ok = parent != nullptr && parent->speciesNode != nullptr;
      if (ok) {
        const int k = g.speciesNode->level() - parent->speciesNode->level();
        Tree* s = g.speciesNode;
        for (int step = 0; step < k && s != nullptr; ++step, s = s->parent()) {
          if (auto* bio = dynamic_cast<BioTree*>(s))
            bio->length += g.length / k;
        }
      }
    }
    return !ok;
  });
  if (failed == nullptr)
    return 0;
  // One empty line for every level between the failed node and this one.
  writeEmptyLines(static_cast<size_t>(failed->level() - level()));
  return -1;
}
