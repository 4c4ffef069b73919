/*
 * Implements GeneWithCost's identity, ordering, neighbour list and report row; another object
 * matches only when its nameOf is exactly "GeneWithCost", and sorting puts higher dispersion
 * first, then lower costDelta, then name.
 */
#include "analysis/GeneWithCost.h"

#include <cstring>
#include <ostream>

#include "analysis/Neighbour.h"

namespace {

const GeneWithCost* asGeneWithCost(const Object& other) {
  if (std::strcmp(other.nameOf(), "GeneWithCost") != 0)
    return nullptr;
  return dynamic_cast<const GeneWithCost*>(&other);
}

}  // namespace

// Only these six fields are set here; costChange, dispersion, deviation and the p-values keep
// their defaults until the statistics fill them.
GeneWithCost::GeneWithCost(const String& geneName, const String& speciesName, int treeNumber,
                           const String& treeName, double costDelta, double relativeLength)
    : geneName(geneName),
      speciesName(speciesName),
      treeNumber(treeNumber),
      treeName(treeName),
      costDelta(costDelta),
      relativeLength(relativeLength),
      neighbours(16) {}

bool GeneWithCost::isEqual(const Object& other) const {
  const GeneWithCost* g = asGeneWithCost(other);
  // Names play no part, so two different genes with the same costDelta compare equal.
  return g != nullptr && g->costDelta == costDelta;
}

bool GeneWithCost::isLessThan(const Sortable& other) const {
  const GeneWithCost* g = asGeneWithCost(other);
  if (g == nullptr)
    return false;
  if (dispersion != g->dispersion)
    return dispersion > g->dispersion;
  if (costDelta != g->costDelta)
    return costDelta < g->costDelta;
  return geneName.isLessThan(g->geneName);
}

void GeneWithCost::addNeighbour(const Neighbour& n) {
  neighbours.insertAt(n, neighbours.indexFor(n));
}

void GeneWithCost::printOn(std::ostream& os) const {
  os << "<td nowrap>" << geneName << " </td>";
  os << "<td nowrap align='center'><a href='#spec_" << speciesName << "'>" << speciesName
     << "</a> </td>";
  os << "<td nowrap><a href='#treeNo" << treeNumber << "'>" << treeName << "</a> </td>";
  os << "<td nowrap>" << String(costDelta, 5) << "%"
     << " </td>";
  os << "<td nowrap align='center'>" << String(costDeltaPValue, 2) << " </td>";
  os << "<td nowrap>" << String(relativeLength, 5) << " </td>";
  os << "<td nowrap align='center'>" << String(dispersion, 3) << " </td>";
  os << "<td nowrap align='center'>" << String(dispersionPValue, 2) << " </td>";
  // Deviation is printed as a multiple of sigma, three decimals, followed by the sigma sign.
  os << "<td nowrap>" << String(deviation, 3) << "&sigma;"
     << " </td>";
  os << "<td><font size='2'>";
  // All neighbours share one small-font cell, comma-separated, in their stored order.
  for (int i = 0; i < neighbours.count(); ++i) {
    if (i > 0)
      os << ", ";
    neighbours[i]->printOn(os);
  }
  os << "</font> </td>";
}
