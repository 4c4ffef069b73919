#pragma once

#include "foundation/ClArray.h"
#include "injection/InjectionParameters.h"
#include "injection/TreeInjection.h"

// Owns one TreeInjection per gene tree and injects them all into one species
// tree. The species tree may be rearranged in place between inject() calls:
// leaf images stay valid because rearrangements move nodes, never rebuild them.
//
// The injections are whole copies of the gene trees. A subclass that can
// price without them (the optimizer) constructs the injector with Deferred:
// the copies are then made only when something asks for them.
class TreeInjector {
 public:
  TreeInjector(const ClArray& geneTrees, const SpeciesTree& speciesTree,
               const InjectionParameters& parameters);
  // Takes the cost ratio from the settings (CostRatio).
  TreeInjector(const ClArray& geneTrees, const SpeciesTree& speciesTree);
  virtual ~TreeInjector() = default;

  // Sum of the costs in gene-tree order, or -1 on the first failure.
  virtual long double inject();
  bool injectionsComplete() const;
  void reset();
  int defineLengths();
  static void setNullLengths(BioTree& node);

  int count() const { return count_; }
  TreeInjection& injection(int i) const {
    makeInjections();
    return *injections_.at<TreeInjection>(i);
  }
  const ClArray& injections() const {
    makeInjections();
    return injections_;
  }
  const ClArray& geneTrees() const { return *geneTrees_; }
  SpeciesTree& speciesTree() const { return *speciesTree_; }

 protected:
  struct Deferred {};
  // The injections are made on first use (materialize()).
  TreeInjector(const ClArray& geneTrees, const SpeciesTree& speciesTree,
               const InjectionParameters& parameters, Deferred);
  // Makes the injections, copies of the gene trees not yet injected. A
  // subclass that priced without them overrides it to bring them in line.
  virtual void materialize();
  bool injectionsMade() const { return made_; }

  int count_ = 0;
  ClArray injections_;
  const ClArray* geneTrees_;  // non-owning: the caller's gene trees
  SpeciesTree* speciesTree_;  // non-owning: the tree injected into
  double costRatio_ = 1.0;

 private:
  // Every public way to the injections comes through here; the accessors
  // are const, the copies are a cache of the gene trees.
  void makeInjections() const {
    if (!made_)
      const_cast<TreeInjector*>(this)->materialize();
  }

  bool made_ = false;
  // Traversal stack shared by all injections, so inject() allocates nothing.
  TreeInjection::WalkBuffer walk_;
};
