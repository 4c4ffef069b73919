#include "search/Morvex.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <vector>

#include "foundation/Texts.h"
#include "output/LogFile.h"
#include "output/TreePrinter.h"
#include "search/RandomTrees.h"
#include "search/SubtreeMove.h"
#include "settings/GlobalSettings.h"  // the settings-reading constructor and logAllowed
#include "trees/TreeWalk.h"

namespace {

// The recursive traversals report a failure with one empty line per level
// it passes through on its way up.
int failThroughLevels(std::size_t levels) {
  for (std::size_t i = 0; i < levels; ++i) std::cerr << std::endl;
  return -1;
}

constexpr int kMostPricingThreads = 64;
// A trial of single pricings times this many pairs; the choice then holds
// for kUse pricings. A sweep is a larger unit (a whole neighbourhood), and
// the first sweeps of a run, around the root, are its largest: a few pairs
// tell, and a trial that prices fewer of them the slower way costs less.
constexpr int kTrial = 32;
constexpr int kUse = 1024;
constexpr int kSweepTrial = 8;
constexpr int kSweepUse = 256;
// After the warm start, polish under the lengths with the passes alone: on
// simulated sets, moves in the polish found the very same trees from every
// start and took about half as long again (README, Subtree moves).
constexpr bool kPolishWithMoves = false;

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

// Reads the settings for callers without parameters of their own (tests,
// benchmarks); the run passes its parameters.
Morvex::Morvex(const ClArray& geneTrees, const SpeciesTree& speciesTree)
    : Morvex(
          geneTrees, speciesTree,
          OptimizerParameters{InjectionParameters{globalSettings.getRealSettingValue("CostRatio")},
                              globalSettings.getIntegerSettingValue("LocalOptimizationsOrder"),
                              globalSettings.getBooleanSettingValue("ShowProgressBar"),
                              globalSettings.getBooleanSettingValue("OrderSpeciesTreesBranches"),
                              globalSettings.getBooleanSettingValue("WarnAmbiguousTransitions")}) {}

int Morvex::bestVariantNumber(TreeModifier m) {
  const bool warnTies = logAllowed() && parameters_.warnAmbiguousTransitions;
  // Every variant's cost, in the order the variants are visited; those the
  // sweep prices are filled in when their batch is priced.
  std::vector<VariantCost>& visited = visitedVariants_;
  visited.clear();
  // The sweep's way: shared out among the threads or not, as the trial says.
  const bool shared = team_ != nullptr && sweepTrial_.way();
  const uint64_t priced = costPlan_.nodesPriced();
  const auto start = std::chrono::steady_clock::now();
  size_t decided = 0;
  long double best = 0.0;
  int result = m.variantNumber();
  // The choice, variant by variant as the one-by-one search made it; false
  // at a variant that could not be priced.
  const auto decide = [&]() {
    for (; decided < visited.size(); ++decided) {
      const int v = visited[decided].variant;
      const long double cost = visited[decided].cost;
      if (cost == -1) {
        if (logAllowed())
          tlog << text(TextId::InjectionFailedInLog);
        return false;
      }
      if (v == 0) {
        best = cost;
        result = v;
      } else if (cost < best) {
        best = cost;
        result = v;
      } else if (cost == best && warnTies) {
        tlog << text(TextId::AmbiguousMove) << std::endl;
      }
    }
    return true;
  };
  // Prices the batch of swept variants; one the sweep could not price is
  // visited again and priced as usual.
  const auto priceBatch = [&]() {
    const std::vector<long double>& costs = costPlan_.priceSweepVariants(team_.get(), shared);
    for (size_t i = decided; i < visited.size(); ++i) {
      VariantCost& entry = visited[i];
      if (entry.batchPlace < 0)
        continue;
      entry.cost = costs[static_cast<size_t>(entry.batchPlace)];
      entry.batchPlace = -1;
      if (entry.cost == -1) {
        const int here = m.variantNumber();
        m.makeModification(entry.variant);
        entry.cost = price();
        m.makeModification(here);
      }
    }
  };
  // The first arrangement is priced as usual and becomes the base of a
  // sweep, which prices the others in batches from a compact copy of what
  // they change.
  bool sweeping = false;
  do {
    const int v = m.variantNumber();
    const int place = sweeping ? costPlan_.addSweepVariant(speciesTree()) : -1;
    if (place >= 0) {
      visited.push_back({v, -1, place});
    } else {
      if (sweeping)
        priceBatch();  // before the plan leaves the sweep's base
      const long double cost = price();
      visited.push_back({v, cost, -1});
      if (cost == -1) {
        decide();
        costPlan_.endSweep();
        return -1;
      }
      if (!sweeping && !costPlan_.empty()) {
        bool failed = false;
        const long double base = costPlan_.beginSweep(speciesTree(), *m.node, failed);
        sweeping = !failed && base == cost;
      }
    }
    m.makeModification();
  } while (m.hasVariants() && m.variantNumber() != 0);
  if (sweeping)
    priceBatch();
  costPlan_.endSweep();
  if (team_ != nullptr)
    sweepTrial_.record(shared, secondsSince(start), costPlan_.nodesPriced() - priced);
  return decide() ? result : -1;
}

long double Morvex::optimize_Local(Tree& node) {
  TreeModifier modifier(node);
  if (!modifier.hasVariants())
    return 0;
  const int a = bestVariantNumber(modifier);
  if (a == -1) {
    if (logAllowed()) {
      tlog << text(TextId::BestVariantFailed) << std::endl;
      TreePrinter().psGraphPrint(node, tlog);
    }
    return -1;
  }
  const long double before = price();
  if (before == -1)
    return -1;
  if (a != 0)
    modifier.makeModification(a);
  const long double after = price();
  if (after == -1)
    return -1;
  return a > 0 ? before - after : 0;
}

int Morvex::optimize_Recoursive_UpToDown(Tree& start) {
  struct Frame {
    Tree* node;
    unsigned next;
  };
  std::vector<Frame> stack;
  int count = 0;
  // The node is optimized on entry; its children are then taken as they are
  // after that change.
  auto enter = [&](Tree& node) {
    stack.push_back({&node, 0});
    const long double gain = optimize_Local(node);
    if (gain == -1)
      return false;
    if (gain > 0)
      ++count;
    return true;
  };
  if (!enter(start))
    return failThroughLevels(stack.size());
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next < f.node->childCount()) {
      Tree& child = f.node->child(f.next++);
      if (!enter(child))
        return failThroughLevels(stack.size());
    } else {
      stack.pop_back();
    }
  }
  return count;
}

int Morvex::optimize_Recoursive_DownToUp(Tree& start) {
  struct Frame {
    Tree* node;
    unsigned next;
  };
  std::vector<Frame> stack{{&start, 0}};
  int count = 0;
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next < f.node->childCount()) {
      Tree* child = &f.node->child(f.next++);
      stack.push_back({child, 0});
      continue;
    }
    const long double gain = optimize_Local(*f.node);
    if (gain == -1)
      return failThroughLevels(stack.size());
    if (gain > 0)
      ++count;
    stack.pop_back();
  }
  return count;
}

int Morvex::optimize_Nth_Level(Tree& start, unsigned level) {
  struct Frame {
    Tree* node;
    unsigned next;
  };
  std::vector<Frame> stack{{&start, 0}};
  int count = 0;
  while (!stack.empty()) {
    Frame& f = stack.back();
    const unsigned nodeLevel = static_cast<unsigned>(f.node->level());
    if (nodeLevel == level) {
      const long double gain = optimize_Local(*f.node);
      if (gain == -1)
        return failThroughLevels(stack.size());
      if (gain > 0)
        ++count;
      stack.pop_back();
    } else if (nodeLevel < level && f.next < f.node->childCount()) {
      // Rearranging a node at the target level never touches nodes above
      // it, so the child lists walked here stay put.
      Tree* child = &f.node->child(f.next++);
      stack.push_back({child, 0});
    } else {
      stack.pop_back();
    }
  }
  return count;
}

// Optimizes the levels from `first` towards `last` (either direction), one
// pass of optimize_Nth_Level per level.
int Morvex::optimizeLevels(Tree& tree, int first, int last) {
  const int step = first <= last ? 1 : -1;
  int count = 0;
  for (int level = first; level != last + step; level += step) {
    const int c = optimize_Nth_Level(tree, static_cast<unsigned>(level));
    if (c == -1)
      return -1;
    count += c;
  }
  return count;
}

// Levels below height - 2 have no grandchildren and so no rearrangements.
int Morvex::optimize_ByLevels_UpToDown(Tree& tree) {
  const int height = tree.height();
  return height < 2 ? 0 : optimizeLevels(tree, 0, height - 2);
}

int Morvex::optimize_ByLevels_DownToUp(Tree& tree) {
  const int height = tree.height();
  return height < 2 ? 0 : optimizeLevels(tree, height - 2, 0);
}

int Morvex::optimize_Recoursive_BestToWorst(Tree& start) {
  // Each frame stands for one call: optimize the children, descend into the
  // most gaining child for as long as that keeps gaining, then once into
  // every other child.
  enum Phase { kFresh, kRepeatBest, kOthers };
  struct Frame {
    Tree* node;
    Phase phase;
    unsigned best;
    unsigned next;
    int count;
  };
  std::vector<Frame> stack{{&start, kFresh, 0, 0, 0}};
  bool hasResult = false;
  int result = 0;
  while (true) {
    Frame& f = stack.back();
    if (f.phase == kFresh) {
      if (f.node->level() == 0) {
        const long double gain = optimize_Local(*f.node);
        if (gain == -1)
          return failThroughLevels(stack.size());
        if (gain > 0)
          ++f.count;
      }
      const unsigned n = f.node->childCount();
      if (n > 0) {
        long double bestGain = 0.0;
        for (unsigned i = 0; i < n; ++i) {
          const long double gain = optimize_Local(f.node->child(i));
          if (gain == -1)
            return failThroughLevels(stack.size());
          if (gain > 0)
            ++f.count;
          if (gain > bestGain) {
            bestGain = gain;
            f.best = i;
          }
        }
        f.phase = kRepeatBest;
        Tree* child = &f.node->child(f.best);
        stack.push_back({child, kFresh, 0, 0, 0});
        continue;
      }
      f.phase = kOthers;  // a leaf has nothing more to do
    } else if (f.phase == kRepeatBest) {
      hasResult = false;
      if (result > 0) {
        f.count += result;
        Tree* child = &f.node->child(f.best);
        stack.push_back({child, kFresh, 0, 0, 0});
        continue;
      }
      f.phase = kOthers;
      f.next = 0;
    } else if (hasResult) {
      hasResult = false;
      f.count += result;
    }
    // kOthers: one descent into every child but the best one.
    const unsigned n = f.node->childCount();
    while (f.next < n && f.next == f.best) ++f.next;
    if (f.next < n) {
      Tree* child = &f.node->child(f.next++);
      stack.push_back({child, kFresh, 0, 0, 0});
      continue;
    }
    result = f.count;
    hasResult = true;
    stack.pop_back();
    if (stack.empty())
      return result;
  }
}


bool Morvex::PricingTrial::way() {
  if (left == 0) {
    if (trying) {
      trying = false;
      // Sharing out is kept unless working alone won three pairs in four:
      // on data large enough to be worth threads it is the faster way, and
      // the pairs are only as good as the machine is quiet.
      shared = 4 * wins[0] < 3 * (wins[0] + wins[1]);
      left = use;
    } else {
      trying = true;
      wins[0] = wins[1] = 0;
      waiting = false;
      left = 2 * pairs;
    }
  }
  if (!trying)
    return shared;
  // Pricings go in pairs, one each way, on neighbouring stretches of the
  // search; the way that goes first alternates from pair to pair, as a pass
  // prices ever smaller neighbourhoods from the root down.
  const int step = 2 * pairs - left;
  return (step / 2 % 2 == 0) == (step % 2 == 0);
}

void Morvex::PricingTrial::record(bool wasShared, double time, uint64_t work) {
  --left;
  if (!trying)
    return;
  // Neighbouring pricings may differ tenfold in size: they are compared by
  // the time per gene node priced.
  const double rate = time / static_cast<double>(work + 1);
  if (!waiting) {
    waiting = true;
    firstRate = rate;
    return;
  }
  // One win per pair: a moment of the machine busy with other work costs a
  // pair, not the whole trial.
  waiting = false;
  const double sharedRate = wasShared ? rate : firstRate;
  const double aloneRate = wasShared ? firstRate : rate;
  ++wins[sharedRate < aloneRate ? 1 : 0];
}

long double Morvex::pricedByTheFasterWay(bool& failed) {
  const bool shared = trial_.way();
  const uint64_t priced = costPlan_.nodesPriced();
  const auto start = std::chrono::steady_clock::now();
  const long double cost = shared ? costPlan_.cost(speciesTree(), failed, *team_)
                                  : costPlan_.cost(speciesTree(), failed);
  // A tree priced before costs a look at it either way: only pricings count.
  if (costPlan_.lastChanged())
    trial_.record(shared, secondsSince(start), costPlan_.nodesPriced() - priced);
  return cost;
}

long double Morvex::price() {
  if (!costPlan_.empty()) {
    bool failed = false;
    const long double cost =
        team_ != nullptr ? pricedByTheFasterWay(failed) : costPlan_.cost(speciesTree(), failed);
    return failed ? priceWithoutPlan() : cost;
  }
  return inject();
}

long double Morvex::priceWithoutPlan() {
  // The plan no longer fits the trees: full injections from here on, which
  // also report whatever went wrong. Unit-length pricing has no full
  // injection to fall back on.
  costPlan_.clear();
  planPriced_ = false;
  if (unitPricing_) {
    std::cerr << text(TextId::SpeciesTreeChangedWhilePricing) << std::endl;
    return -1;
  }
  return TreeInjector::inject();
}

long double Morvex::priceTrial() {
  if (costPlan_.empty())
    return price();
  bool failed = false;
  const long double cost = costPlan_.trialCost(speciesTree(), failed);
  return failed ? priceWithoutPlan() : cost;
}

void Morvex::mark(char c, bool showProgress) {
  progressMarks_ += c;
  if (showProgress)
    std::cout << c << std::flush;
}

int Morvex::sprRound(long double& cost) {
  const int radius = parameters_.sprRadius;
  Tree& root = speciesTree();
  std::vector<Tree*> pruned;
  forEachNode(root, [&pruned](Tree& node) { pruned.push_back(&node); });
  std::vector<Tree*> targets;
  std::vector<double> deltas;
  SubtreeMove move;
  int moves = 0;
  for (Tree* s : pruned) {
    if (!SubtreeMove::canPrune(*s))
      continue;
    targets.clear();
    forEachNode(root, [&](Tree& t) {
      if (SubtreeMove::canRegraft(*s, t) && (radius < 0 || SubtreeMove::distance(*s, t) <= radius))
        targets.push_back(&t);
    });
    // The plan estimates every target in one walk; only those that may be
    // the cheapest and below the cost now are priced, which gives the move
    // pricing every target would: the first of the cheapest, when cheaper.
    double tolerance = 0.0;
    bool estimated =
        !costPlan_.empty() && costPlan_.regraftDeltas(root, *s, targets, deltas, tolerance);
    const double lowest = estimated ? *std::min_element(deltas.begin(), deltas.end()) : 0.0;
    long double best = cost;
    Tree* bestTarget = nullptr;
    for (size_t k = 0; k < targets.size(); ++k) {
      if (estimated && !(deltas[k] < tolerance && deltas[k] <= lowest + 2 * tolerance))
        continue;
      Tree* t = targets[k];
      move.apply(*s, *t);
      const long double c = priceTrial();
      move.undo();
      if (!costPlan_.empty())
        costPlan_.revertTrial();
      if (c == -1) {
        if (logAllowed())
          tlog << text(TextId::InjectionFailedInLog);
        return -1;
      }
      if (estimated && std::fabs(static_cast<double>(c - cost) - deltas[k]) > tolerance) {
        // An estimate off by more than rounding: price every target.
        estimated = false;
        best = cost;
        bestTarget = nullptr;
        k = static_cast<size_t>(-1);
        continue;
      }
      if (c < best) {
        best = c;
        bestTarget = t;
      }
    }
    if (bestTarget != nullptr) {
      move.apply(*s, *bestTarget);
      cost = best;
      ++moves;
    }
  }
  return moves;
}

int Morvex::runPassesAndMoves(int order, bool showProgress, bool moves) {
  int steps = runPasses(order, showProgress);
  if (steps == -1 || !moves)
    return steps;
  while (true) {
    long double cost = price();
    if (cost == -1)
      return -1;
    const int moved = sprRound(cost);
    if (moved == -1) {
      std::cerr << text(TextId::MaximizeFailed) << std::endl;
      return -1;
    }
    if (logAllowed()) {
      tlog << textf(TextId::SubtreesMovedInLog, moved) << static_cast<double>(cost)
           << (unitPricing_ ? text(TextId::AtUnitLengthsInLog) : "") << std::endl;
    }
    if (moved == 0)
      return steps;
    ++steps;
    mark('+', showProgress);
    const int passes = runPasses(order, showProgress);
    if (passes == -1)
      return -1;
    steps += passes;
  }
}

long double Morvex::inject() {
  // A unit-length plan prices something else: the injections answer then.
  if (!injectionsMade() && useCostPlan_ && !(unitPricing_ && !costPlan_.empty()) &&
      ensurePlan(false)) {
    bool failed = false;
    const long double cost = costPlan_.cost(speciesTree(), failed);
    if (!failed) {
      planPriced_ = true;
      return cost;
    }
    costPlan_.clear();
  }
  // The injections report whatever the plan could not take.
  return TreeInjector::inject();
}

void Morvex::materialize() {
  const bool priced = planPriced_ && !costPlan_.empty() && !unitPricing_;
  if (!maximizing_) {
    // The copies take over from the plan.
    team_.reset();
    costPlan_.clear();
    unitPricing_ = false;
  }
  planPriced_ = false;
  TreeInjector::materialize();
  if (priced)
    TreeInjector::inject();
}

bool Morvex::ensurePlan(bool unitLengths) {
  if (!costPlan_.empty() && unitPricing_ == unitLengths)
    return true;
  costPlan_.clear();
  planPriced_ = false;
  // With injections the plan takes their images and values; without, it
  // lays out the gene trees and prices every node at first.
  const bool built = injectionsMade()
                         ? costPlan_.build(*this, unitLengths)
                         : costPlan_.build(geneTrees(), speciesTree(), costRatio_, unitLengths);
  unitPricing_ = unitLengths && built;
  return built;
}

void Morvex::startPricing(bool unitLengths) {
  // Without a plan the pricing goes by inject(), which tries the plan once
  // more and then makes the injections.
  if (useCostPlan_ || unitLengths) {
    ensurePlan(unitLengths);
  } else {
    costPlan_.clear();
    unitPricing_ = false;
  }
  // More threads than gene trees, or than CostPlan shares out, would only wait.
  const int pricingThreads = std::min({parameters_.pricingThreads, count(), kMostPricingThreads});
  if (!costPlan_.empty() && pricingThreads > 1) {
    team_ = std::make_unique<WorkerTeam>(pricingThreads);
    trial_ = PricingTrial{kTrial, kUse};
    sweepTrial_ = PricingTrial{kSweepTrial, kSweepUse};
  }
}

void Morvex::stopPricing() {
  team_.reset();
  if (injectionsMade() || unitPricing_) {
    costPlan_.clear();
    unitPricing_ = false;
    planPriced_ = false;
  }
}

int Morvex::runPasses(int order, bool showProgress) {
  SpeciesTree& root = speciesTree();
  int passes = 0;
  int c = 0;
  do {
    switch (order) {
      case 0:
        c = optimize_Recoursive_UpToDown(root);
        break;
      case 1:
        c = optimize_Recoursive_DownToUp(root);
        break;
      case 2:
        c = optimize_ByLevels_UpToDown(root);
        break;
      case 3:
        c = optimize_ByLevels_DownToUp(root);
        break;
      default:
        c = optimize_Recoursive_BestToWorst(root);
        break;
    }
    if (c == -1) {
      std::cerr << text(TextId::MaximizeFailed) << std::endl;
      return -1;
    }
    if (c != 0) {
      if (price() == -1) {
        std::cerr << textf(TextId::PassInjectionFailed, passes + 1) << std::endl;
        return -1;
      }
      ++passes;
      mark('#', showProgress);
    }
  } while (c > 0);
  return passes;
}

int Morvex::maximize() {
  maximizing_ = true;
  const int steps = maximizeWithinPlan();
  maximizing_ = false;
  return steps;
}

int Morvex::maximizeWithinPlan() {
  progressMarks_.clear();
  if (inject() == -1) {
    std::cerr << text(TextId::InitialInjectionFailed) << std::endl;
    return -1;
  }
  const int order = parameters_.visitOrder;
  if (order < 0 || order > 4) {
    std::cerr << text(TextId::UnknownVisitOrder);
    return -1;
  }
  const bool showProgress = parameters_.showProgress;
  const bool moves = parameters_.sprRadius != 0;
  int steps = 0;
  bool warmStarted = false;
  if (moves && parameters_.lengthsInUse) {
    // Warm start: with lengths, every way out of a poor local optimum first
    // climbs; under unit lengths the search reaches far better trees, which
    // the search under the lengths then polishes.
    startPricing(true);
    if (unitPricing_) {
      steps = runPassesAndMoves(order, showProgress, true);
      stopPricing();
      if (steps == -1)
        return -1;
      if (inject() == -1) {
        std::cerr << text(TextId::MaximizeFailed) << std::endl;
        return -1;
      }
      warmStarted = true;
    } else {
      stopPricing();
    }
  }
  // From here until the passes end only the species tree changes.
  startPricing(false);
  const int polished =
      runPassesAndMoves(order, showProgress, moves && (!warmStarted || kPolishWithMoves));
  const bool planned = !costPlan_.empty();
  stopPricing();
  if (polished == -1)
    return -1;
  steps += polished;
  // The plan leaves the injections' node fields as they were; bring them in
  // line with the final tree, as a caller of maximize() may read them.
  // Without injections the plan kept is what prices the final tree.
  if (planned && injectionsMade() && inject() == -1) {
    std::cerr << text(TextId::MaximizeFailed) << std::endl;
    return -1;
  }
  if (parameters_.orderBranches) {
    orderSpeciesTreeBranches(speciesTree());
  }
  return steps;
}
