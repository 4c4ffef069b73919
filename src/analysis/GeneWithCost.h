#pragma once

#include <iosfwd>

#include "foundation/SrtArray.h"
#include "foundation/String.h"

class Neighbour;

// One gene of one gene tree with the statistics of the injection analysis.
class GeneWithCost : public Sortable {
 public:
  GeneWithCost() : neighbours(16) {}
  GeneWithCost(const String& geneName, const String& speciesName, int treeNumber,
               const String& treeName, double costDelta, double relativeLength);
  GeneWithCost(const GeneWithCost& other) = default;
  ~GeneWithCost() override = default;

  int isA() const override { return classid::Shared; }
  const char* nameOf() const override { return "GeneWithCost"; }
  // Same class and equal costDelta; no other field counts.
  bool isEqual(const Object& other) const override;
  // The ten cells of the gene's report row (without the <tr> frame).
  void printOn(std::ostream& os) const override;
  GeneWithCost* clone() const override { return new GeneWithCost(*this); }
  // Most scattered neighbours first, then the larger cost drop, then the name.
  bool isLessThan(const Sortable& other) const override;

  // Inserts a neighbour after those not farther away.
  void addNeighbour(const Neighbour& n);

  String geneName;
  String speciesName;
  int treeNumber = 0;  // 1-based position of the gene tree in input order
  String treeName;
  double costDelta = 0.0;       // cost change in percent when the gene is cut out
  double costChange = 0.0;      // the same change in cost units
  double relativeLength = 0.0;  // branch length, divided by the tree's mean once known
  double dispersion = 0.0;      // species distance per gene distance of the neighbours
  double deviation = 0.0;       // (costDelta - tree mean) / tree standard deviation
  double costDeltaPValue = -1.0;
  double dispersionPValue = -1.0;
  SrtArray neighbours;  // of Neighbour, ascending by gene distance
};
