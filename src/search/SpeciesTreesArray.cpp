#include "search/SpeciesTreesArray.h"

#include <cstdio>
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
  return e != nullptr && e->cost == cost && tree.isEqual(e->tree);
}

void SpeciesTreesArray::Element::printOn(std::ostream& os) const {
  tree.printOn(os);
  if (tree.name.length() > 0)
    os << "_";
  char text[64];
  std::snprintf(text, sizeof text, "%.8g", cost);
  os << "cost_" << text;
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
  return e != nullptr && e->cost >= cost;
}

SpeciesTreesArray::SpeciesTreesArray(int capacity) : SrtArray(16) {
  if (capacity > 0) {
    setSize(capacity);
    setFixedSize(true);
  }
}

bool SpeciesTreesArray::isEqual(const Object& other) const {
  if (this == &other)
    return true;
  if (other.isA() != classid::SpeciesTreesArray)
    return false;
  return SrtArray::isEqual(static_cast<const SrtArray&>(other));
}
