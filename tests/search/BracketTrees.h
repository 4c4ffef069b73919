#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "trees/GeneTree.h"
#include "trees/SpeciesTree.h"

// Builds test trees from the bracket text the trees print themselves in:
//   [SPECIES](child,child)name:length
// where the species label (gene trees only), the name and the length are
// optional. Children are added through the node's own addChild, so the node
// classes are those the program itself makes (BioTree below a SpeciesTree's
// children). Recursive on purpose: test trees are a few levels deep.
namespace bracket_trees {

class Reader {
 public:
  explicit Reader(const std::string& text) : text_(text) {}

  template <class T>
  void readNode(T& node) {
    if (peek() == '[') {
      ++pos_;
      std::string species = readUntil("]");
      expect(']');
      if constexpr (std::is_base_of_v<GeneTree, T>)
        node.speciesLabel = species.c_str();
    }
    if (peek() == '(') {
      ++pos_;
      for (;;) {
        T child;
        readNode(child);
        node.addChild(child);
        if (peek() == ',') {
          ++pos_;
          continue;
        }
        expect(')');
        break;
      }
    }
    node.name = readUntil("(),:[];").c_str();
    if (peek() == ':') {
      ++pos_;
      node.length = std::stod(readUntil("(),[];"));
    }
  }

  void finish() {
    if (peek() == ';')
      ++pos_;
    if (pos_ != text_.size())
      fail("trailing text");
  }

 private:
  char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  void expect(char c) {
    if (peek() != c)
      fail(std::string("expected '") + c + "'");
    ++pos_;
  }
  std::string readUntil(const char* stops) {
    const size_t start = pos_;
    while (pos_ < text_.size() && std::string(stops).find(text_[pos_]) == std::string::npos) ++pos_;
    return text_.substr(start, pos_ - start);
  }
  [[noreturn]] void fail(const std::string& what) const {
    throw std::invalid_argument(what + " at " + std::to_string(pos_) + " in " + text_);
  }

  const std::string& text_;
  size_t pos_ = 0;
};

}  // namespace bracket_trees

template <class T>
std::unique_ptr<T> treeFrom(const std::string& text) {
  auto root = std::make_unique<T>();
  bracket_trees::Reader reader(text);
  reader.readNode(*root);
  reader.finish();
  return root;
}

inline std::unique_ptr<GeneTree> geneTree(const std::string& text) {
  return treeFrom<GeneTree>(text);
}
inline std::unique_ptr<SpeciesTree> speciesTree(const std::string& text) {
  return treeFrom<SpeciesTree>(text);
}
