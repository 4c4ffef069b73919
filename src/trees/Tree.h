#pragma once

#include <iosfwd>
#include <memory>

#include "foundation/String.h"
#include "trees/TreeBase.h"

// A named node with its depth. Invariants after every public operation:
// each child's parent is the node and each child's level is the node's + 1.
//
// Trees can be thousands of levels deep, so every whole-subtree operation
// here (copy, destroy, print, compare, statistics, level updates) walks with
// an explicit stack. Subclasses keep it that way by customising the hooks
// below instead of recursing themselves:
//  - makeChildCopy: the class and own fields of each node of a copied subtree;
//  - printOpening / printLabel: the text a node adds before and after its
//    children in printOn.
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
  // Appends a subtree that nobody else holds without copying it: O(size of
  // the subtree) for the level renumbering only, where addChild also copies.
  // The nodes keep their own classes. Takes ownership and returns the index;
  // returns -1 and leaves `child` with the caller when it is null, has a
  // parent, or holds this node.
  int adoptChild(std::unique_ptr<Tree>&& child);
  // Deep copy of t's name and subtree; this node's level and parent stay.
  // t may lie inside this subtree or above it: it is copied before anything changes.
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
  // "(" children ")" name, for the whole subtree; each node's own part comes
  // from its printOpening and printLabel.
  void printOn(std::ostream& os) const override;
  // What this node writes before its children (nothing for a plain Tree).
  virtual void printOpening(std::ostream& os) const;
  // What this node writes after its children: its name.
  virtual void printLabel(std::ostream& os) const;
  // Trees have no order: sorted arrays of trees keep insertion order.
  bool isLessThan(const Sortable&) const override { return false; }
  int isA() const override { return classid::Tree; }
  const char* nameOf() const override { return "Tree"; }

  int level() const { return level_; }
  Tree* parent() const { return static_cast<Tree*>(parent_); }
  Tree& child(unsigned i) const { return *static_cast<Tree*>(children_[i]); }

  String name;  // leaf: gene or species name; inner nodes usually empty

 protected:
  friend class TreeManipulator;

  // A new childless node copying src's own fields, of the class this node
  // gives to the nodes of a subtree copied below it.
  virtual Tree* makeChildCopy(const Tree& src) const;
  // Appends deep copies of src's children to this node, each node made by
  // its new parent's makeChildCopy. src must not lie inside this subtree.
  void copyChildrenFrom(const Tree& src);
  // Takes over `child`, the root of a detached subtree: appends it, links it
  // and renumbers its levels; returns its index.
  int appendChild(Tree* child);
  // Fills `fresh` with a copy of t's subtree and appends it; returns its index.
  int appendCopy(std::unique_ptr<Tree> fresh, const Tree& t);
  void detachedFromParent() override { updateLevel(); }

  int level_ = 0;

 private:
  // Tree assignment proper; src must not overlap this subtree.
  void assignFrom(const Tree& src);
};

// The shared empty tree returned by searches that find nothing; compare
// addresses. The object behind it is an empty GeneTree, so lookups typed as
// gene-tree nodes can return it too.
extern Tree& nullTree;
