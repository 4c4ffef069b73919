#pragma once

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
};
