/*
 * Compares and prints Neighbour records; every comparison goes through asNeighbour, so a record of
 * another class is never equal to or less than a Neighbour.
 */
#include "analysis/Neighbour.h"

#include <cstring>
#include <ostream>

namespace {

// Several record classes share class number -1, so the name tells them apart.
const Neighbour* asNeighbour(const Object& other) {
  // A class that reports another name is refused before the cast, even if it derives from
  // Neighbour.
  if (std::strcmp(other.nameOf(), "Neighbour") != 0)
    return nullptr;
  return dynamic_cast<const Neighbour*>(&other);
}

}  // namespace

bool Neighbour::isEqual(const Object& other) const {
  const Neighbour* n = asNeighbour(other);
  return n != nullptr && n->geneDistance == geneDistance && n->speciesDistance == speciesDistance &&
         n->costDelta == costDelta;
}

void Neighbour::printOn(std::ostream& os) const {
  os << geneDistance << '/' << speciesDistance;
}

bool Neighbour::isLessThan(const Sortable& other) const {
  const Neighbour* n = asNeighbour(other);
  return n != nullptr && geneDistance < n->geneDistance;
}
