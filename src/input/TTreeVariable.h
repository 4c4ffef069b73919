#pragma once

#include <cstddef>
#include <memory>

#include "input/TVariable.h"
#include "trees/BioTree.h"

// A tree variable: holds the tree last assigned to it, none before that.
class TTreeVariable : public TVariable {
 public:
  TTreeVariable(const String& name, int type) : TVariable(name, type) {}

  // The tree and a line end; only the line end while nothing is assigned.
  void printon(std::ostream& os) const override;

  std::unique_ptr<BioTree> tree;
  std::size_t nodeCount = 0;  // of `tree`, so a use is priced before it is copied
};
