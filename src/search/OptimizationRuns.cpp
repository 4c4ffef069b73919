#include "search/OptimizationRuns.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/Texts.h"
#include "foundation/WorkerPool.h"
#include "injection/DuplicationsTree.h"
#include "injection/TreeInjector.h"
#include "input/FileOpening.h"
#include "output/ConsoleProgress.h"
#include "output/LogFile.h"
#include "output/LogSections.h"
#include "output/TreePrinter.h"
#include "search/BestTreesList.h"
#include "search/Morvex.h"
#include "search/PlainResults.h"
#include "search/RandomTrees.h"
#include "search/ResultsFile.h"
#include "settings/GlobalSettings.h"  // logAllowed

namespace {

// The program's messages name a file as "name".
std::string quoted(const String& name) {
  return std::string("\"") + name.c_str() + "\".";
}

int numberOfDigits(int n) {
  int digits = 1;
  for (; n >= 10; n /= 10) ++digits;
  return digits;
}

// ---- The given species tree ----

// Writes the injections of every gene tree into the results file; 0 or -1.
int writeInjections(const ClArray& geneTrees, const SpeciesTree& tree, const String& name,
                    int threads) {
  if (logAllowed())
    tlog << text(TextId::WritingInjectionsInLog) << quoted(name) << std::endl;
  AtomicFile file;
  if (!openFile(file, name.c_str()))
    return -1;
  TreePrinter().printInjections(geneTrees, DuplicationsTree(tree), file.stream(), threads);
  if (!commitFile(file))
    return -1;
  std::cout << text(TextId::InjectionDone) << std::endl
            << std::endl
            << text(TextId::InjectionsWrittenTo) << quoted(name) << std::endl;
  return 0;
}

// Writes the optimized tree into the results file; 0 or -1.
int writeOptimizedTree(const SpeciesTree& tree, const String& name) {
  if (logAllowed())
    tlog << text(TextId::WritingResultTreeInLog) << quoted(name) << std::endl;
  AtomicFile file;
  if (!openFile(file, name.c_str()))
    return -1;
  TreePrinter().phylipPrint(tree, file.stream());
  return commitFile(file) ? 0 : -1;
}

// After an improving optimization: prices the new tree, derives its lengths
// when asked, writes it and reports; 0 or -1.
int finishImprovedTree(const ClArray& geneTrees, SpeciesTree& tree, Morvex& morvex, int passes,
                       long double c0, const SearchParameters& parameters) {
  const long double c1 = morvex.inject();
  if (c1 == -1) {
    std::cerr << text(TextId::OptimizedInjectionFailed) << std::endl;
    return -1;
  }
  logOutOptimizedInjections(geneTrees, tree, static_cast<double>(c1));
  if (parameters.defineLengths &&
      TreeInjector(geneTrees, tree, parameters.optimizer.injection).defineLengths() == -1) {
    std::cerr << text(TextId::LengthsFailed) << std::endl;
    return -1;
  }
  std::cout << std::endl;
  const String& name = parameters.resultFileName;
  if (writeOptimizedTree(tree, name) == -1 ||
      writePlainResults(tree, static_cast<double>(c1), name) == -1)
    return -1;
  std::cout << text(TextId::Improved) << std::endl
            << std::endl
            << text(TextId::ResultTreeWrittenTo) << quoted(name) << std::endl
            << std::endl
            << text(TextId::EffectivePasses) << passes << ".\n"
            << text(TextId::InitialCost) << static_cast<double>(c0) << ".\n"
            << text(TextId::ResultingCost) << static_cast<double>(c1) << ".\n";
  if (logAllowed()) {
    tlog << std::endl << text(TextId::ResultTreeInLog) << std::endl;
    SpeciesTree copy(tree);
    TreePrinter().printTree_Exp(copy, tlog);
  }
  return 0;
}

// Optimizes the tree in place and reports the outcome; 0 or -1.
int optimizeOnce(const ClArray& geneTrees, SpeciesTree& tree, long double c0,
                 const SearchParameters& parameters) {
  std::cout << text(TextId::OptimizingInjection) << std::endl;
  if (logAllowed())
    tlog << text(TextId::OptimizingInLog);
  OptimizerParameters optimizer = parameters.optimizer;
  optimizer.pricingThreads = parameters.threads;
  Morvex morvex(geneTrees, tree, optimizer);
  const std::clock_t t1 = std::clock();
  const int passes = morvex.maximize();
  const std::clock_t t2 = std::clock();
  if (passes == -1) {
    std::cerr << ":-(" << std::endl;
    return -1;
  }
  std::cout << std::endl;
  if (passes < 1) {
    // The cost is said all the same: it is the answer for the given tree.
    std::cout << text(TextId::NotImproved) << std::endl
              << std::endl
              << text(TextId::GivenTreeCost) << static_cast<double>(c0) << ".\n";
  } else if (finishImprovedTree(geneTrees, tree, morvex, passes, c0, parameters) == -1) {
    return -1;
  }
  if (logAllowed()) {
    tlog << text(TextId::OptimizerTime) << (t2 - t1 + 1) / 1000000.0 << text(TextId::Seconds)
         << std::endl;
  }
  return 0;
}

}  // namespace

int optimizeGivenSpeciesTree(const ClArray& geneTrees, SpeciesTree& tree,
                             const SearchParameters& parameters) {
  std::cout << text(TextId::InjectingInitialTrees) << std::flush;
  // Priced as the optimizer prices, without a copy of every gene tree; a
  // tree the plan cannot take is injected in full, which reports the failure.
  const long double c0 = Morvex(geneTrees, tree, parameters.optimizer).inject();
  if (c0 == -1) {
    std::cerr << text(TextId::InitialInjectionFailed) << std::endl;
    return -1;
  }
  logOutInitialInjections(geneTrees, tree, static_cast<double>(c0));
  std::cout << "Ok." << std::endl;

  if (!parameters.injectOnly)
    return optimizeOnce(geneTrees, tree, c0, parameters);
  if (logAllowed())
    tlog << std::endl << text(TextId::OptimizationOff) << std::endl;
  if (!parameters.showInjections)
    return 0;
  return writeInjections(geneTrees, tree, parameters.resultFileName, parameters.threads);
}

void logOutBestSpeciesTrees(const SpeciesTree& best, const SpeciesTreesArray& list, int R) {
  if (!logAllowed())
    return;
  tlog << std::endl << text(TextId::BestTreeTitle) << std::endl;
  best.printOn(tlog);
  tlog << ";" << std::endl;
  if (R == 1)
    return;
  if (R >= 2) {
    tlog << text(TextId::BestTreesTitle) << std::endl << std::endl;
  } else {
    tlog << text(TextId::OtherTreesTitle) << std::endl;
  }
  list.printOn(tlog);
  tlog << std::endl;
}

namespace {

// ---- Random species trees ----

// Optimizes one try's random tree in place: the try's log text, then its
// console text after the try number. `cost` is the final cost. With
// `deferProgress` the progress marks come after the passes instead of during
// them (same text). 0 or -1.
int optimizeTry(const ClArray& geneTrees, SpeciesTree& tree, int i,
                const SearchParameters& parameters, std::ostream& console, bool deferProgress,
                long double& cost) {
  logOutNewTryHeader(i);
  logOutNewRandomSpeciesTree(tree);
  OptimizerParameters optimizer = parameters.optimizer;
  if (deferProgress)
    optimizer.showProgress = false;
  Morvex morvex(geneTrees, tree, optimizer);
  const long double c0 = morvex.inject();
  if (c0 == -1) {
    std::cerr << text(TextId::InitialInjectionFailed) << std::endl;
    return -1;
  }
  logOutInitialInjections(geneTrees, tree, static_cast<double>(c0));
  if (logAllowed())
    tlog << text(TextId::OptimizingInjectionsInLog) << std::endl;
  const int passes = morvex.maximize();
  if (passes == -1) {
    std::cerr << ":-(" << std::endl;
    return -1;
  }
  if (deferProgress && parameters.optimizer.showProgress)
    console << morvex.progressMarks();
  cost = c0;
  if (passes <= 0) {
    console << "Q=" << static_cast<double>(c0);
    return 0;
  }
  cost = morvex.inject();
  if (cost == -1) {
    std::cerr << text(TextId::OptimizedInjectionFailed) << std::endl;
    return -1;
  }
  logOutOptimizedInjections(geneTrees, tree, static_cast<double>(cost));
  if (parameters.defineLengths && morvex.defineLengths() == -1) {
    std::cerr << text(TextId::LengthsFailed) << std::endl;
    return -1;
  }
  console << " " << static_cast<double>(c0) << "-->" << static_cast<double>(cost);
  return 0;
}

// A try on its way: handed out, then done.
struct PendingTry {
  TryOutcome outcome;
  bool remote = false;
  bool done = false;  // guarded by TryQueue::mutex for a local try
};

// The tries handed to the local threads, and the signal that one is done.
struct TryQueue {
  std::mutex mutex;
  std::condition_variable finished;
  int running = 0;         // local tries handed out and not done
  bool cancelled = false;  // a try failed: the others are skipped
};

// One search from random species trees: the list of the best trees, the best
// tree and the try that found the current minimum, kept across the tries.
class RandomSearch {
 public:
  RandomSearch(const ClArray& geneTrees, SpeciesTree& tree, const GenesTable& table,
               const IntMatrix& proximity, const SearchParameters& parameters, RemoteTries* remote)
      : remote_(remote),
        geneTrees_(geneTrees),
        tree_(tree),
        table_(table),
        proximity_(proximity),
        p_(parameters),
        list_(parameters.listSize),
        best_(tree) {}

  int run() {
    if (!listIsUsable() || takeEarlierResults() == -1)
      return -1;
    std::cout << text(TextId::SearchStarts) << std::endl << std::endl;
    // A uniform start keeps the leaf order of the tree before it, so only
    // proximity-drawn starts are known before the previous try ends.
    const bool startsKnownAhead = p_.randomTrees.pairByProximity;
    const int workers = std::min(p_.threads, p_.randomTries);
    const bool elsewhere = remote_ != nullptr && remote_->capacity() > 0;
    const bool sideBySide = (workers > 1 || elsewhere) && startsKnownAhead && p_.randomTries > 1;
    // Threads left over by the tries price the gene trees of each try.
    tryParameters_ = p_;
    tryParameters_.optimizer.pricingThreads = std::max(1, p_.threads / (sideBySide ? workers : 1));
    int status = 0;
    {
      ConsoleProgress progress(p_.randomTries);  // a live status line, on a terminal only
      progress_ = &progress;
      status = sideBySide ? runOnWorkers(workers, elsewhere ? remote_ : nullptr) : runInTurn();
      progress_ = nullptr;
    }
    return status == -1 ? -1 : finish();
  }

 private:
  // A negative size would make the list refuse every tree silently.
  bool listIsUsable() const {
    if (p_.listSize < 0) {
      std::cerr << textf(TextId::NegativeListSize, p_.listSize) << std::endl;
      return false;
    }
    return true;
  }

  // An earlier results file is continued, or left to be replaced; 0 or -1.
  int takeEarlierResults() {
    std::error_code noError;
    // Only a regular file is an earlier results file: a directory of that name
    // must never be removed (writing the results will report it instead).
    const bool regularFile = std::filesystem::is_regular_file(p_.resultFileName.c_str(), noError);
    std::FILE* previous = regularFile ? std::fopen(p_.resultFileName.c_str(), "r") : nullptr;
    if (previous == nullptr)
      return 0;
    std::fclose(previous);
    // Without resuming, the earlier list is not removed but replaced by the
    // first save, whole: a run killed before that leaves it as it was.
    if (!p_.resume)
      return 0;
    if (resumeBestTrees(geneTrees_, list_, p_.resultFileName, p_.defineLengths,
                        p_.optimizer.injection) == -1)
      return -1;
    // The resumed list already knows the best tree, even when it holds only one.
    if (list_.count() >= 1)
      best_ = list_.element(0)->tree;
    return 0;
  }

  int runInTurn() {
    for (int i = 0; i < p_.randomTries; ++i) {
      writeTryNumber(i);
      randomizeSpeciesTree(tree_, proximity_, table_, p_.randomTrees);
      long double cost = 0.0L;
      if (optimizeTry(geneTrees_, tree_, i, tryParameters_, std::cout, false, cost) == -1 ||
          closeTry(i, cost) == -1)
        return -1;
    }
    return 0;
  }

  // The start trees are drawn here in try order, exactly as runInTurn draws
  // them; the threads (and the other processes, if any) optimize them side
  // by side, and each try is reported, entered and saved in try order once
  // it is done, so that everything written is the same as in turn.
  int runOnWorkers(int workers, RemoteTries* remote) {
    TryQueue queue;
    std::vector<std::unique_ptr<PendingTry>> tries(static_cast<size_t>(p_.randomTries));
    SpeciesTree draw(tree_);
    const int remoteSlots = remote != nullptr ? remote->capacity() : 0;
    if (remoteSlots > 0 && remote->begin(geneTrees_, p_) == -1)
      return -1;
    int submitted = 0;
    int remoteOut = 0;
    // Declared after what its tasks use: its destructor waits for them.
    WorkerPool pool(workers);
    // Tries drawn ahead keep everyone busy while the tries are reported,
    // without holding many trees.
    const int ahead = 2 * (workers + remoteSlots);
    int status = 0;
    for (int i = 0; i < p_.randomTries && status == 0; ++i) {
      writeTryNumber(i);
      PendingTry* t = nullptr;
      while (status == 0) {
        // Hand out the next tries while someone is free to take them.
        while (submitted < p_.randomTries && submitted <= i + ahead) {
          bool local = false;
          {
            std::lock_guard<std::mutex> lock(queue.mutex);
            local = queue.running < workers;
          }
          if (!local && remoteOut >= remoteSlots)
            break;
          randomizeSpeciesTree(draw, proximity_, table_, p_.randomTrees);
          auto pending = std::make_unique<PendingTry>();
          pending->outcome.index = submitted;
          if (local) {
            pending->outcome.tree = draw;
            {
              std::lock_guard<std::mutex> lock(queue.mutex);
              ++queue.running;
            }
            pool.submit([this, &queue, job = pending.get()] { optimizeOnWorker(*job, queue); });
          } else {
            pending->remote = true;
            if (remote->submit(submitted, draw) == -1) {
              status = -1;
              break;
            }
            ++remoteOut;
          }
          tries[static_cast<size_t>(submitted++)] = std::move(pending);
        }
        t = tries[static_cast<size_t>(i)].get();
        if (status == -1 || isDone(*t, queue))
          break;
        if (remoteOut > 0) {
          // Both kinds of tries are awaited: the processes' by a short wait
          // on them, the threads' by looking between two waits.
          TryOutcome outcome;
          const int got = remote->receive(outcome, std::chrono::milliseconds(2));
          if (got == -1) {
            status = -1;
          } else if (got == 1) {
            --remoteOut;
            PendingTry& back = *tries.at(static_cast<size_t>(outcome.index));
            back.outcome = std::move(outcome);
            back.done = true;
          }
        } else {
          // Also woken when a thread gets free, which then takes the next try.
          const bool moreToHandOut = submitted < p_.randomTries && submitted <= i + ahead;
          std::unique_lock<std::mutex> lock(queue.mutex);
          queue.finished.wait(
              lock, [&] { return t->done || (moreToHandOut && queue.running < workers); });
        }
      }
      if (status == -1)
        break;
      std::cout << t->outcome.console << std::flush;
      if (logAllowed())
        tlog << t->outcome.log;
      tree_ = t->outcome.tree;
      status = t->outcome.status == -1 ? -1 : closeTry(i, t->outcome.cost);
      tries[static_cast<size_t>(i)].reset();
    }
    if (status == -1) {
      std::lock_guard<std::mutex> lock(queue.mutex);
      queue.cancelled = true;
    }
    return status;
  }

  static bool isDone(const PendingTry& t, TryQueue& queue) {
    if (t.remote)
      return t.done;
    std::lock_guard<std::mutex> lock(queue.mutex);
    return t.done;
  }

  // Runs on a thread of the pool.
  void optimizeOnWorker(PendingTry& t, TryQueue& queue) {
    bool skip = false;
    {
      std::lock_guard<std::mutex> lock(queue.mutex);
      skip = queue.cancelled;
    }
    if (!skip)
      optimizeRandomTry(geneTrees_, tryParameters_, t.outcome);
    {
      std::lock_guard<std::mutex> lock(queue.mutex);
      t.done = true;
      --queue.running;
    }
    queue.finished.notify_all();
  }

  void writeTryNumber(int i) const {
    std::cout << "#" << std::setw(numberOfDigits(p_.randomTries)) << std::setfill('0') << i + 1
              << std::setfill(' ') << "/" << p_.randomTries << " : " << std::flush;
  }

  // Enters the optimized tree_ with its cost, reports its place and saves
  // when due; 0 or -1.
  int closeTry(int i, long double cost) {
    reportPlace(i, enter(cost));
    std::cout << std::endl;
    if (progress_ != nullptr && list_.count() > 0)
      progress_->tryDone(list_.element(0)->cost);
    if (autosaveIsDue(i) && autosave() == -1)
      return -1;
    return 0;
  }

  // Enters the tree, counting a tree found again; its place or -1.
  int enter(long double cost) {
    bool alreadyThere = false;
    const int j = enterIntoList(list_, tree_, static_cast<double>(cost), alreadyThere);
    if (alreadyThere)
      ++list_.element(j)->timesFound;
    return j;
  }

  // The rest of the try's console line: a new minimum, the place in the
  // list, or only the minimum when the list refused the tree.
  void reportPlace(int i, int j) {
    if (j == -1) {
      writeMinimum();
    } else if (j == 0 && list_.element(0)->timesFound == 1) {
      best_ = tree_;
      if (list_.count() >= 2) {
        std::cout << text(TextId::NewMinimum);
        if (logAllowed())
          tlog << std::endl << text(TextId::NewMinimumInLog) << std::endl;
        if (p_.beepOnNewMinimum)
          std::cerr << '\a';
      }
      minCycle_ = i;
    } else {
      std::cout << ": No." << j + 1 << "/" << list_.count();
      writeMinimum();
      if (logAllowed()) {
        tlog << std::endl << textf(TextId::PlaceInList, j + 1, list_.count()) << std::endl;
      }
    }
  }

  void writeMinimum() const {
    const double minimum = list_.element(0)->cost;
    if (minCycle_ == -1) {
      std::cout << ", min=" << minimum;
    } else {
      std::cout << ", min(#" << minCycle_ + 1 << ")=" << minimum;
    }
  }

  // The last try is followed by the final write, not by an autosave.
  bool autosaveIsDue(int i) const {
    return p_.autosavePeriod != 0 && (i + 1) % p_.autosavePeriod == 0 && i < p_.randomTries - 1;
  }

  int autosave() const {
    if (writeResults(list_, p_.resultFileName) == -1) {
      std::cerr << std::endl;
      return -1;
    }
    std::cout << text(TextId::ListSaved) << std::endl;
    return 0;
  }

  // Hands back the best tree, writes the list and reports; 0 or -1.
  int finish() {
    if (list_.count() == 0) {
      // Nothing was optimized and nothing resumed: there is no minimum to report.
      std::cerr << textf(TextId::NoResults, quoted(p_.resultFileName)) << std::endl;
      return -1;
    }
    tree_ = best_;
    logOutBestSpeciesTrees(tree_, list_, p_.listSize);
    if (writeResults(list_, p_.resultFileName) == -1) {
      std::cerr << std::endl;
      return -1;
    }
    std::cout << std::endl
              << text(TextId::ResultsWrittenTo) << quoted(p_.resultFileName) << std::endl
              << std::endl
              << text(TextId::MinimumCost) << list_.element(0)->cost << ".\n";
    return 0;
  }

  RemoteTries* remote_;                  // non-owning; null when every try is optimized here
  ConsoleProgress* progress_ = nullptr;  // non-owning; set while the tries run
  const ClArray& geneTrees_;
  SpeciesTree& tree_;  // the tree each try randomizes; the best at the end
  const GenesTable& table_;
  const IntMatrix& proximity_;
  const SearchParameters& p_;
  SearchParameters tryParameters_;  // p_ with the pricing threads of one try
  SpeciesTreesArray list_;
  SpeciesTree best_;
  int minCycle_ = -1;
};

}  // namespace

int optimizeRandomSpeciesTrees(const ClArray& geneTrees, SpeciesTree& tree, const GenesTable& table,
                               const IntMatrix& proximity, const SearchParameters& parameters) {
  return RandomSearch(geneTrees, tree, table, proximity, parameters, nullptr).run();
}

int optimizeRandomSpeciesTrees(const ClArray& geneTrees, SpeciesTree& tree, const GenesTable& table,
                               const IntMatrix& proximity, const SearchParameters& parameters,
                               RemoteTries* remote) {
  return RandomSearch(geneTrees, tree, table, proximity, parameters, remote).run();
}

void optimizeRandomTry(const ClArray& geneTrees, const SearchParameters& parameters,
                       TryOutcome& outcome) {
  std::stringbuf logText;
  std::ostream& log = tlog;  // this thread's
  std::streambuf* const file = log.rdbuf(&logText);
  std::ostringstream console;
  outcome.status =
      optimizeTry(geneTrees, outcome.tree, outcome.index, parameters, console, true, outcome.cost);
  log.rdbuf(file);
  outcome.console = console.str();
  outcome.log = logText.str();
}
