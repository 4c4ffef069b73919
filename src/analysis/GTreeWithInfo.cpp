/*
 * Gives GTreeWithInfo its identity, sort order and report row: another object matches only when
 * its nameOf is exactly "GTreeWithInfo", equality looks at the tree number alone, and sorting goes
 * by descending mean dispersion.
 */
#include "analysis/GTreeWithInfo.h"

#include <cstring>
#include <ostream>

namespace {

const GTreeWithInfo* asGTreeWithInfo(const Object& other) {
  // An object with any other nameOf is never cast, so it is neither equal to nor less than a tree
  // record.
  if (std::strcmp(other.nameOf(), "GTreeWithInfo") != 0)
    return nullptr;
  return dynamic_cast<const GTreeWithInfo*>(&other);
}

}  // namespace

bool GTreeWithInfo::isEqual(const Object& other) const {
  const GTreeWithInfo* t = asGTreeWithInfo(other);
  return t != nullptr && t->treeNumber == treeNumber;
}

bool GTreeWithInfo::isLessThan(const Sortable& other) const {
  const GTreeWithInfo* t = asGTreeWithInfo(other);
  if (t == nullptr)
    return false;
  // Descending order: a tree with mean dispersion 0.8 sorts before one with 0.5.
  if (meanDispersion != t->meanDispersion)
    return meanDispersion > t->meanDispersion;
  if (meanCostDelta != t->meanCostDelta)
    return meanCostDelta < t->meanCostDelta;
  return treeName.isLessThan(t->treeName);
}

void GTreeWithInfo::printOn(std::ostream& os) const {
  os << "<td nowrap>" << treeNumber << " </td>";
  os << "<td nowrap><a href='#treeNo" << treeNumber << "'>" << treeName << "</a> </td>";
  os << "<td nowrap align='center'>" << String(meanDispersion, 3) << " </td>";
  os << "<td nowrap align='center'>" << String(meanDispersionPValue, 2) << " </td>";
  os << "<td nowrap align='center'>" << String(meanCostDelta, 5) << " </td>";
  os << "<td nowrap align='center'>" << String(meanCostDeltaPValue, 2) << " </td>";
}
