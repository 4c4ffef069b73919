/*
 * Keeps the cost-ordered list of best species trees and defines its elements. Elements compare by
 * cost through asElement, which gives null for any other class, so every comparison with a foreign
 * object is false. add sends elements to a capacity-limited sorted insert and passes other objects
 * straight to the base array. printOn writes the line form of the results file.
 */
#include "search/SpeciesTreesArray.h"

#include <cstdio>
#include <memory>
#include <ostream>

namespace {

const SpeciesTreesArray::Element* asElement(const Object& other) {
  if (other.isA() != classid::SpeciesTreesArrayElement)
    return nullptr;
  return static_cast<const SpeciesTreesArray::Element*>(&other);
}

}  // namespace

bool SpeciesTreesArray::Element::isEqual(const Object& other) const {
  const Element* e = asElement(other);
  // Costs must match exactly, not within any tolerance.
  return e != nullptr && e->cost == cost && tree.isEqual(e->tree);
}

void SpeciesTreesArray::Element::printOn(std::ostream& os) const {
  tree.printOn(os);
  // The underscore separates a root name the tree already has from the cost label.
  if (tree.name.length() > 0)
    os << "_";
  char text[64];
  std::snprintf(text, sizeof text, "%.8g", cost);
  os << "cost_" << text;
  // For example, cost 12.5 found 3 times prints "cost_12.5x3;", and found once prints
  // "cost_12.5;".
  if (timesFound != 1)
    os << "x" << timesFound;
  os << ";";
}

bool SpeciesTreesArray::Element::isLessThan(const Sortable& other) const {
  const Element* e = asElement(other);
  return e != nullptr && cost < e->cost;
}

bool SpeciesTreesArray::Element::isGraiterThan(const Sortable& other) const {
  const Element* e = asElement(other);
  return e != nullptr && cost > e->cost;
}

bool SpeciesTreesArray::Element::isNotLessThan(const Sortable& other) const {
  const Element* e = asElement(other);
  return e != nullptr && cost >= e->cost;
}

bool SpeciesTreesArray::Element::isNotGraiterThan(const Sortable& other) const {
  const Element* e = asElement(other);
  // The operands are reversed here, so this tests cost <= other cost.
  return e != nullptr && e->cost >= cost;
}

SpeciesTreesArray::SpeciesTreesArray(int capacity)
    : SrtArray(16), limit_(capacity > 0 ? capacity : 0) {}

int SpeciesTreesArray::add(const Clonable& x) {
  if (asElement(x) == nullptr)
    return SrtArray::add(x);
  return add(static_cast<const Sortable&>(x));
}

int SpeciesTreesArray::add(const Sortable& x) {
  // Below the limit, or with no limit, this is a plain sorted insert.
  if (limit_ == 0 || count() < limit_)
    return SrtArray::add(x);
  // A position at or past the end means x would come after the last tree. For example, with costs
  // 1, 2, 3 and a new 2.5, the 3 is dropped and 2.5 takes its place.
  const int i = indexFor(x, 0);
  if (i < 0 || i >= count())
    return -1;  // the new element would fall off the end
  // Copied before the last element goes, in case x is that element.
  const std::unique_ptr<Clonable> copy(x.clone());
  // Since i < count(), i is still a valid insert position after the removal, and the count stays
  // at the limit.
  removeAt(count() - 1);
  return insertAt(static_cast<const Sortable&>(*copy), i);
}

bool SpeciesTreesArray::isEqual(const Object& other) const {
  if (this == &other)
    return true;
  if (other.isA() != classid::SpeciesTreesArray)
    return false;
  // Only the elements are compared; the capacity limits of the two lists are not.
  return SrtArray::isEqual(static_cast<const SrtArray&>(other));
}
