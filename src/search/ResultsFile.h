#pragma once

#include <string>

#include "foundation/ClArray.h"
#include "foundation/String.h"
#include "search/SpeciesTreesArray.h"

// The results file of the random search: the best species trees, cheapest
// first, one per line as "(tree)cost_<cost>x<times found>;", with branch
// lengths when DefineLengthsOnSpeciesTree asked for them.

// One root name such as "cost_12.5x3" taken apart. `hasCost` is false when
// the name holds no "cost_"; `count` is at least 1.
struct ResultLabel {
  bool hasCost = false;
  double cost = 0.0;
  // Half a unit of the last digit written: a true cost this close to `cost`
  // is the one that was written.
  double precision = 0.0;
  unsigned long count = 1;
};
ResultLabel parseResultLabel(const String& rootName);

// The cost as a line of the file writes it.
std::string writtenCost(double cost);

// Whether `actual` is the cost a label wrote, to the precision it was written with.
bool labelStates(const ResultLabel& label, double actual);

// Text of a results file with every ":length" removed, so that files written
// with branch lengths read back with the species-tree grammar.
std::string stripBranchLengths(const std::string& text);

// Writes the list to `fileName`, one tree per line. 0 or -1.
int writeResults(const SpeciesTreesArray& list, const String& fileName);

// Reads the trees of the file, lengths dropped; the number read, or -1. The
// trees before a syntax error are kept and `damaged` tells it happened.
int readResults(const String& fileName, ClArray& trees, bool& damaged);

// Copies the file to the first free backup name (name.bak, name.bak1, ...),
// so the trees after a syntax error are not lost when the file is rewritten.
// 0, or -1 when no copy could be made.
int keepDamagedResults(const String& fileName);
