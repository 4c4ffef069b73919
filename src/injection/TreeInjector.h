#pragma once

#include "foundation/ClArray.h"
#include "injection/InjectionParameters.h"
#include "injection/TreeInjection.h"

// Owns one TreeInjection per gene tree and injects them all into one species
// tree. The species tree may be rearranged in place between inject() calls:
// leaf images stay valid because rearrangements move nodes, never rebuild them.
class TreeInjector {
 public:
  TreeInjector(const ClArray& geneTrees, const SpeciesTree& speciesTree,
               const InjectionParameters& parameters);
  // Takes the cost ratio from the settings (CostRatio).
  TreeInjector(const ClArray& geneTrees, const SpeciesTree& speciesTree);
  virtual ~TreeInjector() = default;

  // Sum of the costs in gene-tree order, or -1 on the first failure.
  long double inject();
  bool injectionsComplete() const;
  void reset();
  int defineLengths();
  static void setNullLengths(BioTree& node);

  int count() const { return count_; }
  TreeInjection& injection(int i) const { return *injections_.at<TreeInjection>(i); }
  const ClArray& injections() const { return injections_; }
  const ClArray& geneTrees() const { return *geneTrees_; }
  SpeciesTree& speciesTree() const { return *speciesTree_; }

 protected:
  int count_ = 0;
  ClArray injections_;
  const ClArray* geneTrees_;  // non-owning: the caller's gene trees
  SpeciesTree* speciesTree_;  // non-owning: the tree injected into

 private:
  // Traversal stack shared by all injections, so inject() allocates nothing.
  TreeInjection::WalkBuffer walk_;
};
