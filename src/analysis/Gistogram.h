#pragma once

#include <iosfwd>
#include <memory>

#include "foundation/Object.h"

// A histogram of doubles over a fixed range [minValue, maxValue] with
// equal-width bins; printed as an HTML table of horizontal bars.
class Gistogram : public Clonable {
 public:
  Gistogram(double minValue, double maxValue, int numberOfBins = 16);
  Gistogram(const Gistogram& other);
  Gistogram& operator=(const Gistogram&) = delete;
  ~Gistogram() override = default;

  int isA() const override { return classid::Shared; }
  const char* nameOf() const override { return "Gistogram"; }
  // Histograms are never equal, not even to themselves.
  bool isEqual(const Object&) const override { return false; }
  void printOn(std::ostream& os) const override;
  Gistogram* clone() const override { return new Gistogram(*this); }

  // All counts 0.
  void flush();
  // The bin x fell into, or -1 (nothing counted) when x is outside the range.
  int addValue(double x);
  int binCount(int k) const { return (k >= 0 && k < numberOfBins) ? bins[k] : 0; }

  int numberOfBins = 16;
  double minValue = 0.0;
  double maxValue = 0.0;
  std::unique_ptr<int[]> bins;  // numberOfBins counts
  int numberOfValues = 0;
  int maxBinCount = 0;
};
