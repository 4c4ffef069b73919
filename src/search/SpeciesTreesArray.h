#pragma once

#include <cstdint>

#include "foundation/SrtArray.h"
#include "trees/SpeciesTree.h"

// The best species trees found so far, by ascending injection cost. With a
// positive capacity the list keeps only that many trees: a better tree
// evicts the last one and a tree that would come after the last is refused.
class SpeciesTreesArray : public SrtArray {
 public:
  // One species tree with its cost and the number of cycles that found it.
  class Element : public Sortable {
   public:
    Element(const SpeciesTree& tree, double cost) : tree(tree), cost(cost) {}
    Element(const Element& other) : Sortable(other), tree(other.tree), cost(other.cost) {}

    int isA() const override { return classid::SpeciesTreesArrayElement; }
    const char* nameOf() const override { return "Element"; }
    // Same cost and the same tree (children unordered, leaf names only).
    bool isEqual(const Object& other) const override;
    // A copy counts as found once.
    Element* clone() const override { return new Element(*this); }
    // ((a,b),c)cost_12.5x3;  (the count only when it is not 1)
    void printOn(std::ostream& os) const override;

    // By cost; all four are false against another class.
    bool isLessThan(const Sortable& other) const override;
    bool isGraiterThan(const Sortable& other) const override;
    bool isNotLessThan(const Sortable& other) const override;
    bool isNotGraiterThan(const Sortable& other) const override;

    SpeciesTree tree;
    double cost;
    uint32_t timesFound = 1;
  };

  // capacity 0: the list grows without limit. A negative capacity is a
  // caller error; it is treated as 0. The slots are taken as trees arrive,
  // so a huge capacity costs nothing up front.
  explicit SpeciesTreesArray(int capacity = 0);
  SpeciesTreesArray(const SpeciesTreesArray& other) = default;

  Element* element(int i) const { return at<Element>(i); }
  int capacityLimit() const { return limit_; }

  // Sorted insertion; in a full list a better tree evicts the last one and
  // one that would come after the last is refused (-1).
  int add(const Clonable& x) override;
  int add(const Sortable& x);

  int isA() const override { return classid::SpeciesTreesArray; }
  const char* nameOf() const override { return "SpeciesTreesArray"; }
  bool isEqual(const Object& other) const override;
  SpeciesTreesArray* clone() const override { return new SpeciesTreesArray(*this); }

 private:
  int limit_ = 0;  // 0: no limit
};
