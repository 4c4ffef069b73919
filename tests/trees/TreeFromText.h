#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "trees/BioTree.h"
#include "trees/GeneTree.h"

// Builds a test tree from the bracket text that printOn writes, e.g.
// "([HUMAN]g1:2,(b,c)x)": "[label]" sets a GeneTree species label, ":len" a
// BioTree length. Nodes are made by each parent's addChild(name), so they
// take the class the tree gives to new leaves. Does not recurse.
template <class T>
void readTree(T& root, const std::string& text) {
  std::size_t p = 0;
  auto readOpening = [&](Tree& node) {
    if (p < text.size() && text[p] == '[') {
      std::size_t end = text.find(']', p);
      if (GeneTree* gene = dynamic_cast<GeneTree*>(&node)) {
        gene->speciesLabel = String(text.substr(p + 1, end - p - 1).c_str());
      }
      p = end + 1;
    }
  };
  auto readLabel = [&](Tree& node) {
    std::size_t end = text.find_first_of("(),:", p);
    if (end == std::string::npos)
      end = text.size();
    node.name = String(text.substr(p, end - p).c_str());
    p = end;
    if (p < text.size() && text[p] == ':') {
      char* after = nullptr;
      double length = std::strtod(text.c_str() + p + 1, &after);
      if (BioTree* bio = dynamic_cast<BioTree*>(&node))
        bio->length = length;
      p = static_cast<std::size_t>(after - text.c_str());
    }
  };
  auto newChild = [&](Tree& parent) -> Tree* {
    int k = parent.addChild(String());
    Tree* node = &parent.child(static_cast<unsigned>(k));
    readOpening(*node);
    return node;
  };
  std::vector<Tree*> open;  // nodes whose "(" is not closed yet
  Tree* node = &root;
  readOpening(root);
  while (p < text.size()) {
    char c = text[p];
    if (c == '(') {
      ++p;
      open.push_back(node);
      node = newChild(*node);
    } else if (c == ',') {
      ++p;
      node = newChild(*open.back());
    } else if (c == ')') {
      ++p;
      node = open.back();
      open.pop_back();
      readLabel(*node);
    } else {
      readLabel(*node);
    }
  }
}

// A new root of class T read from the text (by pointer: copying a tree is
// not neutral, a SpeciesTree copy has BioTree nodes).
template <class T>
std::unique_ptr<T> treeOf(const std::string& text) {
  auto root = std::make_unique<T>();
  readTree(*root, text);
  return root;
}
