#pragma once

#include <iosfwd>

#include "foundation/Object.h"

// Another gene of the same gene tree lying close to a given gene, with the
// distance between the two genes' species in the species tree.
class Neighbour : public Sortable {
 public:
  Neighbour() = default;
  Neighbour(int geneDistance, int speciesDistance, double costDelta)
      : geneDistance(geneDistance), speciesDistance(speciesDistance), costDelta(costDelta) {}
  Neighbour(const Neighbour& other) = default;
  ~Neighbour() override = default;

  int isA() const override { return classid::Shared; }
  const char* nameOf() const override { return "Neighbour"; }
  // Same class and all three fields equal.
  bool isEqual(const Object& other) const override;
  // geneDistance/speciesDistance, both plain decimals.
  void printOn(std::ostream& os) const override;
  Neighbour* clone() const override { return new Neighbour(*this); }
  // Closer genes first; equal distances keep their insertion order.
  bool isLessThan(const Sortable& other) const override;

  int geneDistance = 0;     // edges between the two leaves in the gene tree
  int speciesDistance = 0;  // edges between their species nodes (0: same species)
  double costDelta = 0.0;   // the neighbouring gene's cost increment
};
