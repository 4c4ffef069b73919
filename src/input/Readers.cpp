/*
 * Reads genes tables, gene trees and species trees from streams or from named files, logging
 * progress when the run log is allowed. The readers differ on syntax errors: a gene-tree file
 * fails as a whole, while the species-tree readers keep the trees read before the error. The file
 * versions open the file through readFile and then call the stream versions.
 */
#include "input/Readers.h"

#include <fstream>
#include <iostream>

#include "foundation/Texts.h"
#include "input/FileOpening.h"
#include "input/TreeParser.h"
#include "settings/RunLog.h"

namespace {

// Writes nothing unless logging is allowed.
void logLine(TextId id) {
  if (logAllowed())
    tlog << text(id) << std::endl;
}

// Species trees carry no lengths; lengths written by other programs are dropped.
void logIgnoredLengths(const TreeParser& parser, const String& name) {
  if (parser.ignoredLengths() > 0 && logAllowed()) {
    tlog << textf(TextId::LogIgnoredLengths, name, parser.ignoredLengths()) << std::endl;
  }
}

void logCount(TextId what, int count) {
  if (logAllowed())
    tlog << textf(what, count) << std::endl;
}

// Opens the file and hands it to `read`; -1 when it cannot be opened.
template <typename Read>
int readFile(const String& fileName, Read read) {
  std::ifstream in;
  if (!openFile(in, fileName.c_str()))
    return -1;
  // The reader's result is passed through; the stream closes when `in` goes out of scope.
  return read(in);
}

}  // namespace

int readGenesTable(std::istream& in, const String& name, GenesTable& table) {
  logLine(TextId::LogReadingGenesTable);
  if (table.readFile(in, name) == -1) {
    // Ends the line after the table reader's own message.
    std::cerr << std::endl;
    return -1;
  }
  logLine(TextId::LogGenesTableRead);
  return 0;
}

int readGeneTrees(std::istream& in, const String& name, ClArray& trees) {
  logLine(TextId::LogReadingGeneTrees);
  // A syntax error anywhere rejects the whole file.
  if (TreeParser(in, name, &trees).yyparse() != 0)
    return -1;
  logLine(TextId::LogGeneTreesRead);
  logCount(TextId::LogGeneTreesCount, trees.size());
  // The count includes any trees the array held before the call.
  return trees.size();
}

int readSpeciesTrees(std::istream& in, const String& name, ClArray& trees, bool* damaged) {
  if (damaged != nullptr)
    *damaged = false;
  logLine(TextId::LogReadingSpeciesTrees);
  // The trees before a syntax error are kept.
  int before = trees.size();
  TreeParser parser(in, name, &trees);
  if (parser.xxparse() != 0) {
    if (trees.size() == before)
      return -1;
    logLine(TextId::LogSpeciesTreesError);
    if (damaged != nullptr)
      *damaged = true;
  }
  logIgnoredLengths(parser, name);
  logLine(TextId::LogSpeciesTreesRead);
  logCount(TextId::LogSpeciesTreesCount, trees.size());
  return trees.size();
}

int readSpeciesTree(std::istream& in, const String& name, SpeciesTree& tree) {
  logLine(TextId::LogReadingSpeciesTree);
  ClArray read;
  TreeParser parser(in, name, &read);
  // Reads into a local array, so that only its first tree is copied into `tree`.
  if (parser.xxparse() != 0) {
    if (read.size() == 0)
      return -1;
    logLine(TextId::LogSpeciesTreeError);
  }
  logIgnoredLengths(parser, name);
  int result = 0;
  if (read.size() > 0) {
    if (read.size() > 1 && logAllowed()) {
      tlog << textf(TextId::LogSeveralSpeciesTrees, read.size()) << std::endl;
    }
    // Only the first tree is kept; the log reports how many there were.
    tree = *read.at<SpeciesTree>(0);
    result = 1;
  }
  logLine(TextId::LogSpeciesTreeRead);
  return result;
}

int readGenesTable(const String& fileName, GenesTable& table) {
  return readFile(fileName, [&](std::istream& in) { return readGenesTable(in, fileName, table); });
}

int readGeneTrees(const String& fileName, ClArray& trees) {
  return readFile(fileName, [&](std::istream& in) { return readGeneTrees(in, fileName, trees); });
}

int readSpeciesTree(const String& fileName, SpeciesTree& tree) {
  return readFile(fileName, [&](std::istream& in) { return readSpeciesTree(in, fileName, tree); });
}

int readSpeciesTrees(const String& fileName, ClArray& trees, bool* damaged) {
  // Cleared here as well, so that `damaged` is false even when the file cannot be opened.
  if (damaged != nullptr)
    *damaged = false;
  return readFile(fileName,
                  [&](std::istream& in) { return readSpeciesTrees(in, fileName, trees, damaged); });
}
