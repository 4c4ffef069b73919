/*
 * Prints gene trees and species trees in the program's text layouts: numbered gene trees, an
 * indented PHYLIP form with branch lengths, pseudographics and a block of tree figures.
 * printTree_Exp chooses among these through display settings, and it alone changes its tree by
 * naming unnamed nodes before drawing. Lengths come from BioTree nodes, and any other node counts
 * as length 1.
 */
#include "output/TreePrinter.h"

#include <ostream>
#include <string>
#include <vector>

#include "foundation/Texts.h"
#include "settings/GlobalSettings.h"  // display switches of the printed trees
#include "trees/GeneTree.h"
#include "trees/TreeDrawing.h"
#include "trees/TreeManipulator.h"
#include "trees/TreeWalk.h"

namespace {

double lengthOf(const Tree& t) {
  const auto* bio = dynamic_cast<const BioTree*>(&t);
  return bio ? bio->length : 1.0;
}

void writeIndent(std::ostream& os, int level) {
  for (int i = 0; i < level; ++i) os << "  ";
}

}  // namespace

void TreePrinter::printGeneTrees(const ClArray& trees, std::ostream& os) const {
  for (int i = 0; i < trees.size(); ++i) {
    if (trees[i] == nullptr)
      continue;
    // Numbers follow array positions from 1, and empty slots are skipped without renumbering, so
    // each number matches the tree's position.
    os << textf(TextId::GeneTreeNumber, i + 1);
    trees[i]->printOn(os);
    os << ";" << '\n';
  }
}

void TreePrinter::psGraphPrint(const Tree& node, std::ostream& os) const {
  drawTree(node, os);
}

void TreePrinter::phylipPrint(const BioTree& node, std::ostream& os) const {
  walkSubtree(
      static_cast<const Tree&>(node),
      [&os](const Tree& n) {
        // Every node but the root starts on a new line, indented two spaces per level; a closing
        // parenthesis is indented to its node's level in the same way.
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
        // Only the root ends with ";" and has no length; every other node is followed by ":" and
        // its length.
        if (n.parent() == nullptr) {
          os << ";" << '\n';
        } else {
          os << ":" << lengthOf(n);
        }
      });
}

void TreePrinter::printTree_Exp(BioTree& tree, std::ostream& os) const {
  if (globalSettings.getBooleanSettingValue("ShowPhylipTrees")) {
    os << text(TextId::TreeInPhylip) << '\n';
    phylipPrint(tree, os);
  }
  if (globalSettings.getBooleanSettingValue("ShowPseudographicsTrees")) {
    os << text(TextId::TreeInPseudographics) << '\n';
    // The renaming happens after the PHYLIP form is printed, so that form still shows unnamed
    // nodes without names; the new names stay on the caller's tree.
    if (tree.name.length() == 0)
      tree.name = "Root";
    TreeManipulator(tree).nameUntitledSubtrees(String(), String());
    psGraphPrint(tree, os);
  }
  if (globalSettings.getBooleanSettingValue("ShowTreeInfo")) {
    os << text(TextId::TreeInformation) << '\n'
       << text(TextId::TreeNumberOfNodes) << tree.numberOfSubtrees() << ",\n"
       << text(TextId::TreeNumberOfLeaves) << tree.numberOfLeaves() << ",\n"
       << text(TextId::TreeHeight) << tree.height() << ",\n"
       << text(TextId::TreeLargestDegree) << tree.maximumPower() << ",\n"
       << text(TextId::TreeSizeInMemory) << tree.sizeInMemory() << text(TextId::TreeBytes)
       << "\n\n";
  }
}
