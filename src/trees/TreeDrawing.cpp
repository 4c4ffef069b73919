#include "trees/TreeDrawing.h"

#include <ostream>
#include <string>
#include <vector>

#include "trees/GeneTree.h"

namespace {

bool isFirstChild(const Tree& node) {
  const Tree* parent = node.parent();
  return parent != nullptr && &parent->child(0) == &node;
}

// The drawing marks an ancestor's column blank once its last sibling below
// it has been drawn (children are drawn last to first), and "|" otherwise.
char columnMark(const Tree& ancestor) {
  return isFirstChild(ancestor) ? ' ' : '|';
}

}  // namespace

// Drawn from an explicit stack: the text of a deep tree is long, but drawing
// it must not cost a call frame per level.
void drawTree(const Tree& node, std::ostream& os) {
  const int height = node.root().height();
  // prefix[k] is the mark of the ancestor at level k + 1 of the node being drawn.
  std::string prefix;
  for (const Tree* a = node.parent(); a != nullptr && a->parent() != nullptr; a = a->parent()) {
    prefix.insert(prefix.begin(), columnMark(*a));
  }
  std::vector<const Tree*> stack{&node};
  while (!stack.empty()) {
    const Tree& n = *stack.back();
    stack.pop_back();
    if (n.parent() == nullptr) {
      os << "# ";
    } else {
      const int marks = n.level() - 1;
      prefix.resize(marks);
      os << prefix << (isFirstChild(n) ? '+' : '|');
      if (n.isLeaf()) {
        os << std::string(height - marks + 2, '-') << "* ";
      } else {
        os << "# ";
      }
      prefix.push_back(columnMark(n));
    }
    os << n.name;
    if (n.isLeaf() && n.isA() == classid::GeneTree) {
      os << "[" << static_cast<const GeneTree&>(n).speciesLabel << "]";
    }
    os << '\n';
    for (unsigned i = 0; i < n.childCount(); ++i) stack.push_back(&n.child(i));
  }
}
