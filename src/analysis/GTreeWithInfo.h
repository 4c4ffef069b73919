#pragma once

#include <iosfwd>

#include "foundation/String.h"

// One gene tree with the means of its genes' statistics.
class GTreeWithInfo : public Sortable {
 public:
  GTreeWithInfo() = default;
  GTreeWithInfo(const String& treeName, int treeNumber, double meanCostDelta, double meanDispersion)
      : treeName(treeName),
        treeNumber(treeNumber),
        meanCostDelta(meanCostDelta),
        meanDispersion(meanDispersion) {}
  GTreeWithInfo(const GTreeWithInfo& other) = default;
  ~GTreeWithInfo() override = default;

  int isA() const override { return classid::Shared; }
  const char* nameOf() const override { return "GTreeWithInfo"; }
  // Same class and equal tree number.
  bool isEqual(const Object& other) const override;
  // The six cells of the tree's report row (without the <tr> frame).
  void printOn(std::ostream& os) const override;
  GTreeWithInfo* clone() const override { return new GTreeWithInfo(*this); }
  // Most scattered first, then the larger mean cost drop, then the name.
  bool isLessThan(const Sortable& other) const override;

  String treeName;
  int treeNumber = 0;  // 1-based position in input order
  double meanCostDelta = 0.0;
  double meanDispersion = 0.0;  // over the genes that have neighbours
  double meanCostDeltaPValue = -1.0;
  double meanDispersionPValue = -1.0;
};
