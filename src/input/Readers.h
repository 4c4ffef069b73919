#pragma once

#include <istream>

#include "foundation/ClArray.h"
#include "foundation/String.h"
#include "input/GenesTable.h"
#include "trees/SpeciesTree.h"

// Readers of the input files. Each reads an opened stream; `name` is the file
// name the parser's messages give. Each returns -1 on failure.
int readGenesTable(std::istream& in, const String& name, GenesTable& table);
// Number of gene trees read.
int readGeneTrees(std::istream& in, const String& name, ClArray& trees);
// 1 when a tree was read, 0 when the input holds none.
int readSpeciesTree(std::istream& in, const String& name, SpeciesTree& tree);
// Species trees of a results file; the number read. A syntax error after at
// least one tree is tolerated; `damaged`, when given, tells it happened.
int readSpeciesTrees(std::istream& in, const String& name, ClArray& trees, bool* damaged = nullptr);

// The same readers on the file of that name, opened with the program's
// messages (a file that cannot be opened gives -1).
int readGenesTable(const String& fileName, GenesTable& table);
int readGeneTrees(const String& fileName, ClArray& trees);
int readSpeciesTree(const String& fileName, SpeciesTree& tree);
int readSpeciesTrees(const String& fileName, ClArray& trees, bool* damaged = nullptr);
