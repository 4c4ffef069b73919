#pragma once

#include <chrono>
#include <string>

#include "foundation/ClArray.h"
#include "search/SearchParameters.h"
#include "trees/SpeciesTree.h"

// A random try as it comes back from wherever it was optimized: the
// optimized tree, its cost, and the console and log text the try wrote.
struct TryOutcome {
  int index = -1;
  int status = 0;  // 0, or -1 when the optimization failed
  long double cost = 0.0L;
  SpeciesTree tree;
  std::string console;
  std::string log;
};

// Tries optimized outside this process (by other processes of an MPI run).
// The random search hands out start trees in try order and collects the
// outcomes in any order; it reports them in try order itself.
class RemoteTries {
 public:
  virtual ~RemoteTries() = default;
  // How many tries may be out at once; 0 when there is nobody to take them.
  virtual int capacity() const = 0;
  // Hands the prepared gene trees and the parameters over; 0 or -1.
  virtual int begin(const ClArray& geneTrees, const SearchParameters& parameters) = 0;
  // Sends one try's start tree; 0 or -1.
  virtual int submit(int index, const SpeciesTree& start) = 0;
  // Waits at most `wait` for an outcome: 1 with `outcome` filled, 0 when
  // none came, -1 when a process was lost (after saying so).
  virtual int receive(TryOutcome& outcome, std::chrono::milliseconds wait) = 0;
};
