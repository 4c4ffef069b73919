#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/WorkerTeam.h"
#include "injection/CostPlan.h"
#include "injection/TreeInjector.h"
#include "search/SearchParameters.h"
#include "search/TreeModifier.h"

// An injector that improves its own species tree: at each node it tries every
// arrangement of the subtrees just below, keeps the cheapest, and repeats
// passes over the tree until a pass gains nothing. Nodes are taken as Tree&
// because below the root of a copied species tree they are BioTree objects.
//
// The traversals walk the tree with explicit stacks, so a deep caterpillar
// cannot exhaust the call stack.
//
// With the cost plan in use the optimizer prices from the plan alone, built
// from the gene trees themselves: the injections, a whole copy of every gene
// tree, are made only when something asks for them (or when the plan cannot
// be built), so that each optimizer holds no node copies of its own.
class Morvex : public TreeInjector {
 public:
  Morvex(const ClArray& geneTrees, const SpeciesTree& speciesTree,
         const OptimizerParameters& parameters)
      : TreeInjector(geneTrees, speciesTree, parameters.injection, Deferred()),
        parameters_(parameters) {}
  // Takes the parameters from the settings.
  Morvex(const ClArray& geneTrees, const SpeciesTree& speciesTree);

  // The total cost, as TreeInjector::inject() gives it; from the plan while
  // the injections are not made.
  long double inject() override;
  // Passes until one gains nothing; the number of effective passes, or -1.
  int maximize();
  // Best arrangement at one node; the gain (> 0 when the node changed), or -1.
  long double optimize_Local(Tree& node);
  // Tries every variant on the copy `m`; the best variant number (ties go to
  // the lowest), or -1. The tree ends in its starting arrangement.
  int bestVariantNumber(TreeModifier m);

  // Traversals: the number of nodes whose local optimization gained, or -1.
  int optimize_Nth_Level(Tree& node, unsigned level);
  int optimize_ByLevels_UpToDown(Tree& tree);
  int optimize_ByLevels_DownToUp(Tree& tree);
  int optimize_Recoursive_UpToDown(Tree& node);
  int optimize_Recoursive_DownToUp(Tree& node);
  int optimize_Recoursive_BestToWorst(Tree& node);

  // maximize() prices rearrangements with a CostPlan unless this is turned
  // off; the results are the same either way, the switch lets tests and
  // benchmarks compare the two.
  void setCostPlanUse(bool on) { useCostPlan_ = on; }

  // One round of subtree moves (SprRadius): every subtree in turn, in the
  // pre-order of the tree as the round starts, is tried on every branch
  // within the radius (in the pre-order of the tree at that moment) and moved
  // to the cheapest one when that lowers the cost (ties go to the earliest
  // branch). `cost` is the cost before and after. The number of moves, or -1.
  int sprRound(long double& cost);
  // What maximize() showed or would have shown as progress: "#" per
  // effective pass, "+" per effective round of subtree moves.
  const std::string& progressMarks() const { return progressMarks_; }

 private:
  // maximize() proper.
  int maximizeWithinPlan();
  int optimizeLevels(Tree& tree, int first, int last);
  // The passes of maximize(): their number, or -1.
  int runPasses(int order, bool showProgress);
  // Passes and rounds of subtree moves in turn until a round moves nothing;
  // the number of effective passes and rounds, or -1.
  int runPassesAndMoves(int order, bool showProgress, bool moves);
  // Builds the plan (and the pricing team) for the present injections, or
  // for the gene trees while there are none.
  void startPricing(bool unitLengths);
  // Drops the team, and the plan unless it stands in for the injections.
  void stopPricing();
  // A plan of the kind asked for, built when there is none; false when it
  // cannot be built.
  bool ensurePlan(bool unitLengths);
  // Makes the injections; after a plan priced the tree they are injected
  // into it, so that their node fields are as a full injection leaves them.
  void materialize() override;
  void mark(char c, bool showProgress);
  // The total cost of the current species tree: from the plan while one is
  // built (inside maximize), by a full inject() otherwise.
  long double price();
  // The same for a candidate that will be undone at once: the plan then
  // goes back to the tree before it (CostPlan::revertTrial).
  long double priceTrial();
  // Drops the plan that no longer fits and prices by a full injection.
  long double priceWithoutPlan();
  // The plan's cost, alone or shared out, whichever was faster at the last trial.
  long double pricedByTheFasterWay(bool& failed);

  // Built inside maximize() only, after its first full inject(), and dropped
  // before it returns: only then are the gene trees and leaf images known to
  // stay fixed while the species tree is rearranged.
  CostPlan costPlan_;
  // The threads that price the plan's gene trees side by side; present
  // only while the plan is, and only with more than one pricing thread.
  std::unique_ptr<WorkerTeam> team_;
  // Sharing out pays only when a pricing takes much longer than handing it
  // over, which depends on the data and on how busy the machine is; so both
  // ways are timed now and then, in pairs, and sharing out is used until the
  // next trial unless working alone won three pairs in four. Either way gives the same costs. One trial
  // for single pricings, one for the sweeps (a sweep goes one way throughout).
  struct PricingTrial {
    int pairs = 1;        // pairs timed in a trial
    int use = 1;          // pricings that a choice then holds for
    int left = 0;         // pricings before the next decision
    bool trying = false;  // timing both ways now
    bool shared = true;   // the way in use
    int wins[2] = {0, 0};  // pairs of the trial won, alone and shared
    bool waiting = false;  // the first pricing of a pair is timed
    double firstRate = 0.0;
    // The way of the next pricing.
    bool way();
    // The time of a pricing that went the way way() gave and the gene nodes
    // it priced; counts it.
    void record(bool wasShared, double time, uint64_t work);
  };
  PricingTrial trial_;
  PricingTrial sweepTrial_;
  // bestVariantNumber()'s list, kept between calls so as not to allocate.
  struct VariantCost {
    int variant;
    long double cost;
    int batchPlace;  // its place in the sweep's batch until priced, else -1
  };
  std::vector<VariantCost> visitedVariants_;
  OptimizerParameters parameters_;
  bool useCostPlan_ = true;
  // Set while the plan prices with unit lengths: a full injection would
  // price something else, so a plan that fails is then an error.
  bool unitPricing_ = false;
  // Whether the plan has priced the species tree with the lengths (the
  // injections would otherwise have been injected by now).
  bool planPriced_ = false;
  bool maximizing_ = false;
  std::string progressMarks_;
};
