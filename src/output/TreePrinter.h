#pragma once

#include <iosfwd>

#include "foundation/ClArray.h"
#include "trees/BioTree.h"

class TreeInjection;
class DuplicationsTree;

// Stateless printing of trees and injections in the program's fixed layouts.
class TreePrinter {
 public:
  void printGeneTrees(const ClArray& trees, std::ostream& os) const;
  void psGraphPrint(const Tree& node, std::ostream& os) const;
  void phylipPrint(const BioTree& node, std::ostream& os) const;
  // Renames unnamed nodes of `tree` before drawing it.
  void printTree_Exp(BioTree& tree, std::ostream& os) const;

  void phylipPrint(const TreeInjection& node, std::ostream& os) const;
  void columnPrint(const TreeInjection& node, std::ostream& os) const;
  // Names the nodes of its own copies of the gene trees and of `tree`
  // (taken by value). The copies and the text of the injections are made on
  // up to `threads` threads.
  void printInjections(const ClArray& geneTrees, DuplicationsTree tree, std::ostream& os,
                       int threads = 1) const;
};
