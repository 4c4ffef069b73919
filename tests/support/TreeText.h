#pragma once

// Test trees written as bracket text, the one reader every test uses:
//   node = ["[" species "]"] [name] ["(" node {"," node} ")" [name]] [":" length]
// with an optional ";" at the end. So "([HUMAN]g1:2,(b,c)x)" (as printOn
// writes trees) and "X(A(A0,A1),B)" (names before the bracket, as the
// optimizer's arrangements are usually written) both read; a name after ")"
// wins over one before "(". Names run to the next "(),:;[]"; spaces are
// part of them.
//
// Children are made in place by each parent's own addChild(name), so every
// node has the root's class (a copy would not: below the first level of a
// copied SpeciesTree the nodes are BioTree).
// The walk keeps its own stack, so deep test trees are safe. Text that does
// not fit (a stray byte, a length on a node without one, a species on a node
// that is not a gene) throws std::invalid_argument naming the place.

#include <cctype>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "trees/BioTree.h"
#include "trees/GeneTree.h"
#include "trees/SpeciesTree.h"
#include "trees/Tree.h"

// Which species a gene leaf without a written "[species]" gets.
enum class LeafSpecies {
  AsWritten,              // none
  BeforeUnderscore,       // HUMAN_11 -> HUMAN; a name without "_" is its own species
  WithoutTrailingDigits,  // A12 -> A
};

namespace treetext {

class Reader {
 public:
  explicit Reader(const std::string& text) : text_(text) {}

  // Fills `root`, which should have no children yet.
  void read(Tree& root) {
    std::vector<Tree*> open;  // nodes whose "(" is not closed yet
    Tree* node = &root;
    readStart(*node);
    for (;;) {
      if (take('(')) {
        open.push_back(node);
        node = newChild(*node);
        readStart(*node);
        continue;
      }
      readLength(*node);
      // Close every bracket that ends here, then go on with the next sibling.
      while (!open.empty() && !take(',')) {
        expect(')');
        node = open.back();
        open.pop_back();
        const std::string after = readName();
        if (!after.empty())
          node->name = String(after.c_str());
        readLength(*node);
      }
      if (open.empty())
        break;
      node = newChild(*open.back());
      readStart(*node);
    }
    take(';');
    if (pos_ != text_.size())
      fail("unexpected text");
  }

 private:
  char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  bool take(char c) {
    if (pos_ >= text_.size() || text_[pos_] != c)
      return false;
    ++pos_;
    return true;
  }
  void expect(char c) {
    if (!take(c))
      fail(std::string("expected '") + c + "'");
  }
  [[noreturn]] void fail(const std::string& what) const {
    throw std::invalid_argument(what + " at " + std::to_string(pos_) + " in \"" + text_ + "\"");
  }

  std::string readName() {
    const size_t start = pos_;
    while (pos_ < text_.size() && std::string("(),:;[]").find(text_[pos_]) == std::string::npos)
      ++pos_;
    return text_.substr(start, pos_ - start);
  }

  // "[species]" and a name before any "(".
  void readStart(Tree& node) {
    if (take('[')) {
      const std::string species = readName();
      expect(']');
      GeneTree* gene = dynamic_cast<GeneTree*>(&node);
      if (gene == nullptr)
        fail("a species on a node that is not a gene");
      gene->speciesLabel = String(species.c_str());
    }
    const std::string name = readName();
    if (!name.empty())
      node.name = String(name.c_str());
  }

  void readLength(Tree& node) {
    if (!take(':'))
      return;
    BioTree* bio = dynamic_cast<BioTree*>(&node);
    if (bio == nullptr)
      fail("a length on a node that has none");
    const char* start = text_.c_str() + pos_;
    char* end = nullptr;
    bio->length = std::strtod(start, &end);
    if (end == start)
      fail("a number expected");
    pos_ += static_cast<size_t>(end - start);
  }

  Tree* newChild(Tree& parent) {
    const int i = parent.addChild(String());
    if (i < 0)
      fail("addChild refused");
    return &parent.child(static_cast<unsigned>(i));
  }

  const std::string text_;
  size_t pos_ = 0;
};

inline std::string speciesOf(const std::string& gene, LeafSpecies rule) {
  if (rule == LeafSpecies::BeforeUnderscore)
    return gene.substr(0, gene.find('_'));
  std::string species = gene;
  if (rule == LeafSpecies::WithoutTrailingDigits) {
    while (!species.empty() && std::isdigit(static_cast<unsigned char>(species.back())))
      species.pop_back();
  }
  return species;
}

// Gives every gene leaf still without a species the one its name implies.
inline void labelLeaves(Tree& root, LeafSpecies rule) {
  if (rule == LeafSpecies::AsWritten)
    return;
  std::vector<Tree*> pending{&root};
  while (!pending.empty()) {
    Tree* node = pending.back();
    pending.pop_back();
    for (unsigned i = 0; i < node->childCount(); ++i) pending.push_back(&node->child(i));
    GeneTree* gene = dynamic_cast<GeneTree*>(node);
    if (node->isLeaf() && gene != nullptr && gene->speciesLabel.length() == 0)
      gene->speciesLabel = String(speciesOf(node->name.c_str(), rule).c_str());
  }
}

}  // namespace treetext

// Reads the text into an existing root (a stack object, a slot of an array).
template <class T>
void readTree(T& root, const std::string& text, LeafSpecies rule = LeafSpecies::AsWritten) {
  treetext::Reader(text).read(root);
  treetext::labelLeaves(root, rule);
}

// A new root of class T read from the text (by pointer: copying a tree is
// not neutral, a SpeciesTree copy has BioTree nodes).
template <class T>
std::unique_ptr<T> treeOf(const std::string& text, LeafSpecies rule = LeafSpecies::AsWritten) {
  auto root = std::make_unique<T>();
  readTree(*root, text, rule);
  return root;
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
