/*
 * Copies, links, compares, measures and prints subtrees, all with explicit stacks or walk helpers
 * instead of recursion. A copied subtree is built by copyChildrenFrom, and each new node comes
 * from its new parent's makeChildCopy, so subclasses choose the node class. Every attachment goes
 * through appendChild, which links the child and renumbers levels. contains and updateLevel both
 * rely on each child's level being its parent's level plus one. Equality numbers subtree shapes,
 * and printing hands each node's text to the printOpening and printLabel hooks.
 */
#include "trees/Tree.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Texts.h"
#include "trees/GeneTree.h"
#include "trees/TreeWalk.h"

namespace {
// A GeneTree so that GeneTree lookups can hand it out as a GeneTree&.
GeneTree emptyTreeObject;
}  // namespace

// Callers test for a failed search by comparing against this address, not by looking at the
// contents.
Tree& nullTree = emptyTreeObject;

Tree::Tree(const String& name, unsigned delta) : TreeBase(delta), name(name) {}

Tree::Tree(const Tree& t) : TreeBase(t.delta()), name(t.name) {
  // Runs while this object is still a Tree, so the copies are Tree nodes.
  copyChildrenFrom(t);
}

Tree* Tree::clone() const {
  return new Tree(*this);
}

Tree* Tree::makeChildCopy(const Tree& src) const {
  return new Tree(src.name, src.delta());
}

// Children are appended in index order at each node, so sibling order is kept even though the
// stack pops nodes in LIFO order.
void Tree::copyChildrenFrom(const Tree& src) {
  std::vector<std::pair<Tree*, const Tree*>> pending{{this, &src}};
  while (!pending.empty()) {
    auto [copy, original] = pending.back();
    pending.pop_back();
    for (unsigned i = 0; i < original->childCount(); ++i) {
      const Tree& from = original->child(i);
      Tree* node = copy->makeChildCopy(from);
      copy->appendChild(node);
      pending.emplace_back(node, &from);
    }
  }
}

// Suppose a detached root at level 0 is put under a node at level 3. updateLevel sets the root to
// 4 and walks down, giving each descendant its parent's level plus one.
int Tree::appendChild(Tree* child) {
  unsigned index = atAdd();
  setChildSlot(index, child);
  child->updateLevel();
  return static_cast<int>(index);
}

int Tree::appendCopy(std::unique_ptr<Tree> fresh, const Tree& t) {
  fresh->copyChildrenFrom(t);
  return appendChild(fresh.release());
}

int Tree::addChild(const Tree& t) {
  if (t.contains(*this))
    return -1;
  // A class mismatch only prints a warning. The copy is still made of plain Tree nodes.
  if (t.isA() != isA()) {
    std::cerr << textf(TextId::SubtreeKindDiffers, t.nameOf(), nameOf()) << std::endl;
  }
  return appendCopy(std::make_unique<Tree>(t.name, t.delta()), t);
}

int Tree::adoptChild(std::unique_ptr<Tree>&& child) {
  // A parentless child contains this node only when this node lies inside that child's subtree.
  // Adopting it then would create a cycle.
  if (!child || child->parent() != nullptr || child->contains(*this))
    return -1;
  return appendChild(child.release());
}

int Tree::addChild(const String& name) {
  // The leaf is only a template. The virtual addChild copies it into this node's class.
  Tree leaf(name);
  return addChild(leaf);
}

Tree& Tree::operator=(const Tree& t) {
  if (&t == this)
    return *this;
  // If t lies inside this subtree, flush would destroy it. If this node lies inside t, the copy
  // would read nodes while they are being replaced. Cloning first avoids both.
  if (contains(t) || t.contains(*this)) {
    // Flushing would destroy or reshape the source: copy it out first.
    std::unique_ptr<Tree> keep(t.clone());
    assignFrom(*keep);
  } else {
    assignFrom(t);
  }
  return *this;
}

void Tree::assignFrom(const Tree& src) {
  flush();
  name = src.name;
  // Copies go through the virtual addChild, so this node's class decides the class of the copied
  // nodes.
  for (unsigned i = 0; i < src.childCount(); ++i) addChild(src.child(i));
}

bool Tree::contains(const Tree& t) const {
  // A leaf is nobody's ancestor: adding leaves deep in a tree stays O(1).
  if (isLeaf())
    return &t == this;
  const Tree* node = &t;
  // The climb takes level(t) minus level(this) steps up from t. For example, this at level 2 and t
  // at level 5 gives three steps. If t is not deeper, the loop does not run, and the result is
  // true only when t is this node.
  for (int steps = t.level_ - level_; steps > 0 && node != nullptr; --steps) node = node->parent();
  return node == this;
}

Tree& Tree::root() const {
  const Tree* node = this;
  while (node->parent() != nullptr) node = node->parent();
  return const_cast<Tree&>(*node);
}

int Tree::updateLevel() {
  int fresh = parent() == nullptr ? 0 : parent()->level_ + 1;
  // Descendants of a node whose level did not change are already consistent, so the walk stops
  // there.
  if (fresh == level_)
    return level_;
  level_ = fresh;
  std::vector<Tree*> pending{this};
  while (!pending.empty()) {
    Tree* node = pending.back();
    pending.pop_back();
    for (unsigned i = 0; i < node->childCount(); ++i) {
      Tree& c = node->child(i);
      if (c.level_ != node->level_ + 1) {
        c.level_ = node->level_ + 1;
        pending.push_back(&c);
      }
    }
  }
  return level_;
}

int Tree::numberOfSubtrees() const {
  int n = 0;
  forEachNode(*this, [&](const Tree&) { ++n; });
  return n;
}

int Tree::numberOfLeaves() const {
  int n = 0;
  forEachNode(*this, [&](const Tree& node) { n += node.isLeaf() ? 1 : 0; });
  return n;
}

int Tree::maximumPower() const {
  unsigned most = 0;
  forEachNode(*this, [&](const Tree& node) { most = std::max(most, node.childCount()); });
  return static_cast<int>(most);
}

int Tree::height() const {
  int most = 0;
  // Entering this node raises depth to 0. For a chain root, a, b the maximum reached is 2.
  int depth = -1;  // of the node being entered, below this one
  walkSubtree(
      *this, [&](const Tree&) { most = std::max(most, ++depth); }, [](const Tree&, unsigned) {},
      [&](const Tree&) { --depth; });
  return most;
}

int Tree::sizeInMemory() const {
  int size = 0;
  forEachNode(*this, [&](const Tree& node) {
    size += 37 + node.name.length() + 4 * static_cast<int>(node.childCount());
  });
  return size;
}

int Tree::childNumber(const String& name) const {
  for (unsigned i = 0; i < childCount(); ++i) {
    if (child(i).name.isEqual(name))
      return static_cast<int>(i);
  }
  return -1;
}

namespace {
// Gives equal numbers to subtrees that are equal up to the order of
// children, looking only at leaf names. Matching children pairwise, as the
// definition reads, costs quadratic time or worse on large trees; numbering
// shapes bottom-up through shared dictionaries decides the same relation.
class ShapeNumbering {
 public:
  int number(const Tree& top) {
    // Children are listed level by level. Parents come before children, which is all the backward
    // loop needs.
    std::vector<const Tree*> order{&top};  // pre-order: parents before children
    std::vector<int> parentOf{-1};
    for (std::size_t k = 0; k < order.size(); ++k) {
      for (unsigned i = 0; i < order[k]->childCount(); ++i) {
        order.push_back(&order[k]->child(i));
        parentOf.push_back(static_cast<int>(k));
      }
    }
    std::vector<std::vector<int>> childShapes(order.size());
    int shape = 0;
    for (std::size_t k = order.size(); k-- > 0;) {  // children before parents
      const Tree& node = *order[k];
      if (node.isLeaf()) {
        // Both dictionaries draw from one counter, so leaf and inner ids never collide. For
        // example, leaves A and B get 0 and 1. Inner nodes (B,A) and (A,B) both sort to [0,1] and
        // get 2.
        shape = idOf(leafIds_, std::string(node.name.c_str(), node.name.length()));
      } else {
        std::vector<int>& shapes = childShapes[k];
        std::sort(shapes.begin(), shapes.end());
        shape = idOf(innerIds_, shapes);
        // Swapping with an empty vector frees the child list once it has been used.
        std::vector<int>().swap(shapes);
      }
      if (parentOf[k] >= 0)
        childShapes[parentOf[k]].push_back(shape);
    }
    // The last node handled is index 0, the top.
    return shape;
  }

 private:
  template <class Key>
  int idOf(std::map<Key, int>& ids, const Key& key) {
    auto [it, inserted] = ids.emplace(key, next_);
    if (inserted)
      ++next_;
    return it->second;
  }

  int next_ = 0;
  std::map<std::string, int> leafIds_;
  std::map<std::vector<int>, int> innerIds_;
};
}  // namespace

bool Tree::isEqual(const Tree& t) const {
  if (&t == this)
    return true;
  if (childCount() != t.childCount())
    return false;
  if (isLeaf())
    return name.isEqual(t.name);
  ShapeNumbering numbering;
  // One numbering object serves both trees, so their ids are comparable.
  return numbering.number(*this) == numbering.number(t);
}

bool Tree::isEqual(const Object& other) const {
  // Classes must match exactly: a Tree and a GeneTree of the same shape are unequal.
  if (other.isA() != isA())
    return false;
  const Tree* t = dynamic_cast<const Tree*>(&other);
  return t != nullptr && isEqual(*t);
}

void Tree::printOpening(std::ostream&) const {}

void Tree::printLabel(std::ostream& os) const {
  name.printOn(os);
}

void Tree::printOn(std::ostream& os) const {
  // For example, a node r with leaves a and b prints "(a,b)r". The middle callback writes the
  // comma between children.
  walkSubtree(
      *this,
      [&os](const Tree& node) {
        node.printOpening(os);
        if (node.childCount() > 0)
          os << "(";
      },
      [&os](const Tree&, unsigned) { os << ","; },
      [&os](const Tree& node) {
        if (!node.isLeaf())
          os << ")";
        node.printLabel(os);
      });
}
