/*
 * Builds both plain results in memory, one Newick line per tree plus a table row that reuses that
 * same line, and then writes the two sibling files; each entry point returns 0 or -1.
 */
#include "search/PlainResults.h"

#include <string>

#include "output/PlainOutputs.h"

namespace {

const char* const kTableHeader = "rank\tcost\ttimes_found\ttree\n";

std::string tableRow(int rank, double cost, unsigned timesFound, const std::string& newick) {
  return std::to_string(rank) + "\t" + tableNumber(cost) + "\t" + std::to_string(timesFound) +
         "\t" + newick + "\n";
}

int writeBoth(const std::string& newick, const std::string& table, const String& results) {
  // The && stops at the first failure, so when the .nwk file cannot be written the .tsv file is
  // not attempted.
  const bool written = writeSiblingFile(siblingFileName(results, ".nwk"), results, newick) &&
                       writeSiblingFile(siblingFileName(results, ".tsv"), results, table);
  return written ? 0 : -1;
}

}  // namespace

int writePlainResults(const SpeciesTreesArray& list, const String& resultFileName) {
  std::string newick;
  std::string table = kTableHeader;
  for (int i = 0; i < list.count(); ++i) {
    const SpeciesTreesArray::Element& e = *list.element(i);
    const std::string line = newickLine(e.tree);
    newick += line + "\n";
    table += tableRow(i + 1, e.cost, e.timesFound, line);
  }
  return writeBoth(newick, table, resultFileName);
}

int writePlainResults(const SpeciesTree& tree, double cost, const String& resultFileName) {
  const std::string line = newickLine(tree);
  // A given-tree run has one tree, written as rank 1 and found once.
  return writeBoth(line + "\n", std::string(kTableHeader) + tableRow(1, cost, 1, line),
                   resultFileName);
}
