#pragma once

// The analysis tests' trees and data set. Gene leaves get the species named
// by their leaf name without its trailing digits (A2 belongs to species A).

#include <initializer_list>
#include <string>

#include "foundation/ClArray.h"
#include "input/GenesTable.h"
#include "support/TreeText.h"
#include "trees/GeneTree.h"
#include "trees/SpeciesTree.h"

namespace analysis_test {

inline GeneTree geneTree(const std::string& text) {
  GeneTree tree;
  readTree(tree, text, LeafSpecies::WithoutTrailingDigits);
  return tree;
}

inline SpeciesTree speciesTree(const std::string& text) {
  SpeciesTree tree;
  readTree(tree, text);
  return tree;
}

inline void addGeneTree(ClArray& trees, const std::string& text) {
  trees.add(geneTree(text));
}

// A genes table listing the given species, without genes (only the species
// section of the report reads it).
inline GenesTable genesTableOf(std::initializer_list<const char*> species) {
  GenesTable table;
  for (const char* s : species) {
    GenesTable::Element element;
    element.species = String(s);
    table.elements.add(element);
  }
  return table;
}

// The data set worked out by hand in the tests: species ((A,B),(C,D)) and
//  tree 1 ((A1,B1)x,(C1,(D1,A2)y)z)first: A2 sits among C and D;
//  tree 2 ((A1,C1),(B1,D1))second: every gene equally misplaced.
inline const char* kSpecies = "((A,B)AB,(C,D)CD)R";
inline const char* kFirstTree = "((A1,B1)x,(C1,(D1,A2)y)z)first";
inline const char* kSecondTree = "((A1,C1),(B1,D1))second";

}  // namespace analysis_test
