#pragma once

#include <iosfwd>

#include "foundation/String.h"
#include "trees/TreeBase.h"

// A named node with its depth. Invariants after every public operation:
// each child's parent is the node and each child's level is the node's + 1.
class Tree : public TreeBase {
 public:
  explicit Tree(const String& name = String(), unsigned delta = 2);
  // Deep copy as a new root.
  Tree(const Tree& t);
  ~Tree() override = default;

  // Appends a copy of t (of this node's class); -1 when t is this node or an ancestor.
  virtual int addChild(const Tree& t);
  // Appends a new leaf of this node's class.
  virtual int addChild(const String& name);
  // Deep copy of t's name and subtree; this node's level and parent stay.
  virtual Tree& operator=(const Tree& t);

  Tree* clone() const override;
  // True when this node is t or an ancestor of t.
  bool contains(const Tree& t) const;
  Tree& root() const;
  // Recomputes the level from the parent, descending only where it changed.
  int updateLevel();
  int numberOfSubtrees() const;
  int numberOfLeaves() const;
  int maximumPower() const;
  int height() const;
  int sizeInMemory() const;
  using TreeBase::childNumber;
  int childNumber(const String& name) const;

  // Structural equality with unordered children; only leaf names count.
  bool isEqual(const Tree& t) const;
  bool isEqual(const Object& other) const override;
  void printOn(std::ostream& os) const override;
  // Trees have no order: sorted arrays of trees keep insertion order.
  bool isLessThan(const Sortable&) const override { return false; }
  int isA() const override { return classid::Tree; }
  const char* nameOf() const override { return "Tree"; }

  int level() const { return level_; }
  Tree* parent() const { return static_cast<Tree*>(parent_); }
  Tree& child(unsigned i) const { return *static_cast<Tree*>(children_[i]); }

  String name;  // leaf: gene or species name; inner nodes usually empty

 protected:
  int level_ = 0;
};

// The shared empty tree returned by searches that find nothing; compare addresses.
extern Tree nullTree;
