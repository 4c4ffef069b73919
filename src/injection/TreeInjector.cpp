#include "injection/TreeInjector.h"

#include <iostream>
#include <memory>

#include "foundation/Texts.h"
#include "settings/GlobalSettings.h"  // the settings-reading constructor
#include "settings/RunLog.h"
#include "trees/TreeDrawing.h"
#include "trees/TreeWalk.h"

TreeInjector::TreeInjector(const ClArray& geneTrees, const SpeciesTree& speciesTree)
    // Reads the settings for callers without parameters of their own (tests,
    // benchmarks, the log's injection tables); the run passes its parameters.
    : TreeInjector(geneTrees, speciesTree,
                   InjectionParameters{globalSettings.getRealSettingValue("CostRatio")}) {}

TreeInjector::TreeInjector(const ClArray& geneTrees, const SpeciesTree& speciesTree,
                           const InjectionParameters& parameters)
    : TreeInjector(geneTrees, speciesTree, parameters, Deferred()) {
  materialize();
}

TreeInjector::TreeInjector(const ClArray& geneTrees, const SpeciesTree& speciesTree,
                           const InjectionParameters& parameters, Deferred)
    : count_(geneTrees.size()),
      injections_(geneTrees.size() > 0 ? geneTrees.size() : 16),
      geneTrees_(&geneTrees),
      // The injector prices the tree; only defineLengths() writes to it.
      speciesTree_(const_cast<SpeciesTree*>(&speciesTree)),
      costRatio_(parameters.costRatio) {}

void TreeInjector::materialize() {
  if (made_)
    return;
  made_ = true;
  const ClArray& geneTrees = *geneTrees_;
  const double costRatio = costRatio_;
  for (int i = 0; i < count_; ++i) {
    // A blank or foreign slot becomes an empty injection, which then fails
    // with the too-few-leaves message instead of crashing.
    const auto* gene = dynamic_cast<const Tree*>(geneTrees[i]);
    const auto* bio = dynamic_cast<const BioTree*>(gene);
    auto root = std::make_unique<TreeInjection>(gene ? gene->name : String(),
                                                bio ? bio->length : 1.0, costRatio);
    if (gene != nullptr)
      *root = *gene;
    // Taken as built: a copy of it would double the work of every injector.
    injections_.adoptAt(std::move(root), i);
  }
}

long double TreeInjector::inject() {
  makeInjections();
  long double total = 0.0L;
  for (int i = 0; i < count_; ++i) {
    TreeInjection& root = injection(i);
    bool failed = false;
    root.injectTo(*speciesTree_, walk_, failed);
    if (failed) {
      if (logAllowed()) {
        tlog << text(TextId::InjectorFailedInLog);
        drawTree(root, tlog);
      }
      return -1.0L;
    }
    total += root.cost();
  }
  return total;
}

bool TreeInjector::injectionsComplete() const {
  makeInjections();
  for (int i = 0; i < count_; ++i) {
    if (injection(i).speciesNode == nullptr)
      return false;
  }
  return true;
}

void TreeInjector::reset() {
  makeInjections();
  for (int i = 0; i < count_; ++i) {
    TreeInjection& root = injection(i);
    if (!root.isLeaf())
      root.reset();
  }
}

void TreeInjector::setNullLengths(BioTree& node) {
  forEachNode(static_cast<Tree&>(node), [](Tree& n) {
    if (auto* bio = dynamic_cast<BioTree*>(&n))
      bio->length = 0.0;
  });
}

int TreeInjector::defineLengths() {
  if (!injectionsComplete())
    inject();
  speciesTree_->length = 0.0;
  for (unsigned i = 0; i < speciesTree_->childCount(); ++i) {
    if (auto* bio = dynamic_cast<BioTree*>(&speciesTree_->child(i)))
      setNullLengths(*bio);
  }
  for (int i = 0; i < count_; ++i) {
    if (injection(i).defineLengths() == -1) {
      std::cerr << std::endl;
      return -1;
    }
  }
  return 0;
}
