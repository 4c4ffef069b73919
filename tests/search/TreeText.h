#pragma once

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "trees/GeneTree.h"
#include "trees/SpeciesTree.h"

// Small trees for the search tests, written as text. A node is
//   [name] [ "(" node {"," node} ")" [name] ] [":" length]
// so both "X(A(A0,A1),B)" (names before the bracket, as the optimizer's
// arrangements are usually written) and "((a:0.5,b),c)" work. Nodes are
// built in place, top down, so the trees keep the classes a parsed tree has.
namespace treetext {

class Reader {
 public:
  explicit Reader(const std::string& text) : text_(text) {}

  template <class Node>
  void readInto(Node& node) {
    node.name = String(readName().c_str());
    if (peek() == '(') {
      ++pos_;
      do {
        const int index = node.addChild(String());
        readInto(static_cast<Node&>(node.child(index)));
      } while (take(','));
      expect(')');
      const std::string after = readName();
      if (!after.empty())
        node.name = String(after.c_str());
    }
    if (take(':')) {
      const char* start = text_.c_str() + pos_;
      char* end = nullptr;
      node.length = std::strtod(start, &end);
      pos_ += static_cast<std::size_t>(end - start);
    }
  }

  void finish() {
    take(';');
    if (pos_ != text_.size())
      throw std::invalid_argument("trailing text in " + text_);
  }

 private:
  char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  bool take(char c) {
    if (peek() != c)
      return false;
    ++pos_;
    return true;
  }
  void expect(char c) {
    if (!take(c))
      throw std::invalid_argument(std::string("expected ") + c + " in " + text_);
  }
  std::string readName() {
    std::string name;
    while (pos_ < text_.size() && std::string("(),:;").find(text_[pos_]) == std::string::npos) {
      name += text_[pos_++];
    }
    return name;
  }

  std::string text_;
  std::size_t pos_ = 0;
};

// Below a species root the nodes are BioTree objects, as in any copied species tree.
inline std::unique_ptr<SpeciesTree> species(const std::string& text) {
  auto tree = std::make_unique<SpeciesTree>();
  Reader reader(text);
  reader.readInto(static_cast<BioTree&>(*tree));
  reader.finish();
  return tree;
}

// Leaves named SPECIES_suffix get the species label SPECIES; a leaf without
// "_" is labelled with its own name.
inline void labelLeaves(GeneTree& node) {
  if (node.isLeaf()) {
    const std::string name = node.name.c_str();
    node.speciesLabel = String(name.substr(0, name.find('_')).c_str());
    return;
  }
  for (unsigned i = 0; i < node.childCount(); ++i) labelLeaves(node.child(i));
}

inline std::unique_ptr<GeneTree> gene(const std::string& text) {
  auto tree = std::make_unique<GeneTree>();
  Reader reader(text);
  reader.readInto(*tree);
  reader.finish();
  labelLeaves(*tree);
  return tree;
}

// The arrangement written with names before brackets: X(A(A0,A1),B).
inline std::string prefixText(const Tree& node) {
  std::string text = node.name.c_str();
  if (node.isLeaf())
    return text;
  text += "(";
  for (unsigned i = 0; i < node.childCount(); ++i) {
    if (i > 0)
      text += ",";
    text += prefixText(node.child(i));
  }
  return text + ")";
}

}  // namespace treetext
