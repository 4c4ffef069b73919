#pragma once

// Trees for the analysis tests, written as bracket text: "(a,b)name:length".
// Gene leaves get the species named by their leaf name without its trailing
// digits (A2 belongs to species A).

#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "foundation/ClArray.h"
#include "input/GenesTable.h"
#include "trees/BioTree.h"
#include "trees/GeneTree.h"
#include "trees/SpeciesTree.h"

namespace analysis_test {

inline std::string speciesOf(const std::string& gene) {
  std::string species = gene;
  while (!species.empty() && std::isdigit(static_cast<unsigned char>(species.back())))
    species.pop_back();
  return species;
}

// Fills `node` from text[pos...]; children are made by the node's own addChild,
// so every node has the root's class.
inline void fillNode(Tree& node, const std::string& text, size_t& pos) {
  if (pos < text.size() && text[pos] == '(') {
    ++pos;
    for (;;) {
      const int i = node.addChild(String(""));
      if (i < 0)
        throw std::runtime_error("addChild refused");
      fillNode(node.child(static_cast<unsigned>(i)), text, pos);
      if (pos < text.size() && text[pos] == ',') {
        ++pos;
        continue;
      }
      if (pos >= text.size() || text[pos] != ')')
        throw std::runtime_error("')' expected: " + text);
      ++pos;
      break;
    }
  }
  std::string name;
  while (pos < text.size() && std::string(",():;").find(text[pos]) == std::string::npos)
    name += text[pos++];
  node.name = String(name.c_str());
  if (pos < text.size() && text[pos] == ':') {
    ++pos;
    const char* start = text.c_str() + pos;
    char* end = nullptr;
    const double length = std::strtod(start, &end);
    pos += static_cast<size_t>(end - start);
    if (BioTree* bio = dynamic_cast<BioTree*>(&node))
      bio->length = length;
  }
  if (node.isLeaf()) {
    if (GeneTree* gene = dynamic_cast<GeneTree*>(&node))
      gene->speciesLabel = String(speciesOf(name).c_str());
  }
}

inline GeneTree geneTree(const std::string& text) {
  GeneTree tree;
  size_t pos = 0;
  fillNode(tree, text, pos);
  return tree;
}

inline SpeciesTree speciesTree(const std::string& text) {
  SpeciesTree tree;
  size_t pos = 0;
  fillNode(tree, text, pos);
  return tree;
}

inline void addGeneTree(ClArray& trees, const std::string& text) {
  GeneTree tree;
  size_t pos = 0;
  fillNode(tree, text, pos);
  trees.add(tree);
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
