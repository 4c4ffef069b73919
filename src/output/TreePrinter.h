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
  // Takes both by value: names the nodes of its own copies. The text of the
  // injections is made on up to `threads` threads.
  void printInjections(ClArray geneTrees, DuplicationsTree tree, std::ostream& os,
                       int threads = 1) const;
};
