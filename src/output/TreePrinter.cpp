#include "output/TreePrinter.h"

#include <ostream>
#include <string>
#include <vector>

#include "injection/SubtreeWalk.h"
#include "settings/GlobalSettings.h"  // display switches of the printed trees
#include "trees/GeneTree.h"
#include "trees/TreeManipulator.h"

namespace {

double lengthOf(const Tree& t) {
  const auto* bio = dynamic_cast<const BioTree*>(&t);
  return bio ? bio->length : 1.0;
}

bool isFirstChild(const Tree& node) {
  const Tree* parent = node.parent();
  return parent != nullptr && &parent->child(0) == &node;
}

// The drawing marks an ancestor's column blank once its last sibling below
// it has been drawn (children are drawn last to first), and "|" otherwise.
char columnMark(const Tree& ancestor) {
  return isFirstChild(ancestor) ? ' ' : '|';
}

void writeIndent(std::ostream& os, int level) {
  for (int i = 0; i < level; ++i) os << "  ";
}

}  // namespace

void TreePrinter::printGeneTrees(const ClArray& trees, std::ostream& os) const {
  for (int i = 0; i < trees.size(); ++i) {
    if (trees[i] == nullptr)
      continue;
    os << i + 1 << "-е:\t";
    trees[i]->printOn(os);
    os << ";" << '\n';
  }
}

// Drawn from an explicit stack: the text of a deep tree is long, but drawing
// it must not cost a call frame per level.
void TreePrinter::psGraphPrint(const Tree& node, std::ostream& os) const {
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

void TreePrinter::phylipPrint(const BioTree& node, std::ostream& os) const {
  walkSubtree(
      static_cast<const Tree&>(node),
      [&os](const Tree& n) {
        if (n.parent() != nullptr) {
          os << '\n';
          writeIndent(os, n.level());
        }
        if (!n.isLeaf())
          os << "(";
      },
      [&os](const Tree&, unsigned) { os << ","; },
      [&os](const Tree& n) {
        if (!n.isLeaf()) {
          os << '\n';
          writeIndent(os, n.level());
          os << ")";
        }
        os << n.name;
        if (n.parent() == nullptr) {
          os << ";" << '\n';
        } else {
          os << ":" << lengthOf(n);
        }
      });
}

void TreePrinter::printTree_Exp(BioTree& tree, std::ostream& os) const {
  if (globalSettings.getBooleanSettingValue("ShowPhylipTrees")) {
    os << "(*) запись в PHYLIP-формате:" << '\n';
    phylipPrint(tree, os);
  }
  if (globalSettings.getBooleanSettingValue("ShowPseudographicsTrees")) {
    os << "(*) изобразение в псевдографическом виде:" << '\n';
    if (tree.name.length() == 0)
      tree.name = "Root";
    TreeManipulator(tree).nameUntitledSubtrees(String(), String());
    psGraphPrint(tree, os);
  }
  if (globalSettings.getBooleanSettingValue("ShowTreeInfo")) {
    os << "(*) информация:" << '\n'
       << " число вершин     :  " << tree.numberOfSubtrees() << ",\n"
       << " число листьев    :  " << tree.numberOfLeaves() << ",\n"
       << " высота (глубина) :  " << tree.height() << ",\n"
       << " макс. степень    :  " << tree.maximumPower() << ",\n"
       << " размер в памяти  : ~" << tree.sizeInMemory() << " байт.\n\n";
  }
}
