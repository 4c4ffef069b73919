#include "trees/GeneTree.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include "trees/TreeWalk.h"

GeneTree::GeneTree(const String& name, double length) : BioTree(name, length) {}

GeneTree::GeneTree(const GeneTree& t)
    : BioTree(t.name, t.length, t.delta()), speciesLabel(t.speciesLabel) {
  // Runs while this object is a GeneTree: every copied node is a GeneTree.
  copyChildrenFrom(t);
}

GeneTree* GeneTree::makeChildCopy(const Tree& src) const {
  GeneTree* node = new GeneTree(src.name, lengthOf(src));
  if (src.isA() == classid::GeneTree)
    node->speciesLabel = static_cast<const GeneTree&>(src).speciesLabel;
  return node;
}

GeneTree& GeneTree::operator=(const GeneTree& t) {
  String label = t.speciesLabel;  // read first: the assignment may destroy t
  BioTree::operator=(static_cast<const Tree&>(t));
  speciesLabel = label;
  return *this;
}

GeneTree& GeneTree::operator=(const Tree& t) {
  bool takeLabel = t.isA() == classid::GeneTree;
  String label = takeLabel ? static_cast<const GeneTree&>(t).speciesLabel : String();
  BioTree::operator=(t);
  if (takeLabel)
    speciesLabel = label;
  return *this;
}

int GeneTree::addChild(const Tree& t) {
  if (t.contains(*this))
    return -1;
  return appendCopy(std::unique_ptr<Tree>(GeneTree::makeChildCopy(t)), t);
}

int GeneTree::addChild(const String& name) {
  return Tree::addChild(name);
}

GeneTree* GeneTree::clone() const {
  return new GeneTree(*this);
}

void GeneTree::printOn(std::ostream& os) const {
  Tree::printOn(os);
}

void GeneTree::printOpening(std::ostream& os) const {
  if (speciesLabel.length() > 0)
    os << "[" << speciesLabel << "]";
}

namespace {
// The node as a GeneTree, or null: foreign nodes can be moved into a gene tree.
const GeneTree* asGene(const Tree& node) {
  return dynamic_cast<const GeneTree*>(&node);
}
}  // namespace

String GeneTree::whatSpecies(const String& gene) const {
  const Tree* found = findLeaf(static_cast<const Tree&>(*this), [&](const Tree& node) {
    const GeneTree* leaf = asGene(node);
    return leaf != nullptr && node.name.isEqual(gene) && leaf->speciesLabel.length() > 0;
  });
  return found != nullptr ? static_cast<const GeneTree*>(found)->speciesLabel : String();
}

const GeneTree& GeneTree::species(const String& s) const {
  const Tree* found = findLeaf(static_cast<const Tree&>(*this), [&](const Tree& node) {
    const GeneTree* leaf = asGene(node);
    return leaf != nullptr && leaf->speciesLabel.isEqual(s);
  });
  return found != nullptr ? static_cast<const GeneTree&>(*found)
                          : static_cast<const GeneTree&>(nullTree);
}

GeneTree& GeneTree::gene(const String& g) {
  Tree* found = findLeaf(static_cast<Tree&>(*this), [&](const Tree& node) {
    return asGene(node) != nullptr && node.name.isEqual(g);
  });
  return found != nullptr ? static_cast<GeneTree&>(*found) : static_cast<GeneTree&>(nullTree);
}

namespace {
// Sorted copies of the given strings in one array; the names are sorted
// first so that each insertion lands at the end instead of shifting.
SrtArray sortedArrayOf(std::vector<const String*>& names, bool distinct) {
  std::stable_sort(names.begin(), names.end(),
                   [](const String* a, const String* b) { return a->isLessThan(*b); });
  if (distinct) {
    names.erase(std::unique(names.begin(), names.end(),
                            [](const String* a, const String* b) { return a->isEqual(*b); }),
                names.end());
  }
  SrtArray result(std::max(16, static_cast<int>(names.size())));
  for (const String* name : names) result.add(*name);
  return result;
}
}  // namespace

SrtArray GeneTree::speciesList() const {
  std::vector<const String*> labels;
  forEachLeaf(static_cast<const Tree&>(*this), [&](const Tree& leaf) {
    const GeneTree* gene = asGene(leaf);
    if (gene != nullptr && gene->speciesLabel.length() > 0)
      labels.push_back(&gene->speciesLabel);
  });
  return sortedArrayOf(labels, true);
}

SrtArray GeneTree::geneList() const {
  std::vector<const String*> names;
  forEachLeaf(static_cast<const Tree&>(*this),
              [&](const Tree& leaf) { names.push_back(&leaf.name); });
  return sortedArrayOf(names, false);
}

void GeneTree::cutGene(const String& g) {
  // The scan of each node, with the recursion into inner children carried
  // by an explicit stack of (node, index of the child being looked at).
  struct Frame {
    Tree* node;
    unsigned next;
  };
  std::vector<Frame> pending{{this, 0}};
  while (!pending.empty()) {
    Frame& top = pending.back();
    Tree* node = top.node;
    if (top.next < node->childCount()) {
      Tree& c = node->child(top.next);
      if (!c.isLeaf()) {
        pending.push_back({&c, 0});  // invalidates `top`
      } else if (c.name.isEqual(g)) {
        node->removeChild(static_cast<int>(top.next));
      } else {
        ++top.next;
      }
      continue;
    }
    pending.pop_back();
    if (pending.empty())
      break;
    // `node` is done; its parent decides whether it collapses.
    Frame& up = pending.back();
    if (node->childCount() == 1) {
      Tree& only = node->child(0);
      if (BioTree* bio = dynamic_cast<BioTree*>(&only))
        bio->length += lengthOf(*node);
      up.node->addChild(only);
      up.node->removeChild(static_cast<int>(up.next));
    } else {
      ++up.next;
    }
  }
}

void GeneTree::mergeOneSpeciesSubrees() {
  std::vector<Tree*> order;  // pre-order; walked backwards, children come before parents
  forEachNode(static_cast<Tree&>(*this), [&](Tree& node) { order.push_back(&node); });
  // A merge destroys only the children of the node being merged, which were
  // all handled before it and are never visited again.
  for (std::size_t k = order.size(); k-- > 0;) {
    GeneTree* node = dynamic_cast<GeneTree*>(order[k]);
    if (node == nullptr || node->isLeaf())
      continue;
    const GeneTree* first = asGene(node->Tree::child(0));
    if (first == nullptr || !first->isLeaf())
      continue;
    const String& s = first->speciesLabel;
    double sum = first->length;
    bool oneSpecies = true;
    for (unsigned i = 1; i < node->childCount() && oneSpecies; ++i) {
      const GeneTree* c = asGene(node->Tree::child(i));
      oneSpecies = c != nullptr && c->isLeaf() && c->speciesLabel.isEqual(s);
      if (oneSpecies)
        sum += c->length;
    }
    if (!oneSpecies)
      continue;
    String merged = first->name;
    for (unsigned i = 1; i < node->childCount(); ++i) {
      merged += "+";
      merged += node->Tree::child(i).name;
    }
    node->speciesLabel = s;
    node->name = merged;
    node->length += sum / node->childCount();
    node->flush();
  }
}
