#pragma once

#include "foundation/String.h"
#include "injection/InjectionParameters.h"

// The parameters of the searches, built once from the settings by the run.
// The defaults are those of the settings.

// How the local optimizer walks the species tree and reports.
struct OptimizerParameters {
  InjectionParameters injection;
  // Order of visiting the nodes (LocalOptimizationsOrder): 0 top-down,
  // 1 bottom-up, 2 and 3 by levels down and up, 4 best branch first.
  int visitOrder = 0;
  bool showProgress = true;               // ShowProgressBar: "#" per pass
  bool orderBranches = true;              // OrderSpeciesTreesBranches after the passes
  bool warnAmbiguousTransitions = false;  // WarnAmbiguousTransitions, in the log
  // Threads that share out the gene trees when a rearrangement is priced
  // (from NumberOfThreads); the costs do not depend on it.
  int pricingThreads = 1;
  // SprRadius: 0 passes only; k > 0 adds rounds of subtree moves to branches
  // at most k branches away, -1 to any branch.
  int sprRadius = 0;
  // Gene branch lengths are priced (IgnoreLengths off). With moves on, each
  // start is then first optimized under unit lengths.
  bool lengthsInUse = true;
};

// How a random species tree is drawn.
struct RandomTreeParameters {
  int seed = 0;                 // RandomNumberSeed; 0 takes the clock
  bool pairByProximity = true;  // UseEmpiricalProbability
};

struct SearchParameters {
  OptimizerParameters optimizer;
  RandomTreeParameters randomTrees;
  int randomTries = 0;         // NumberOfRandomSpeciesTrees; 0 optimizes the given tree
  int listSize = 0;            // NumberOfResultSpeciesTrees; 0 keeps every tree
  int autosavePeriod = 100;    // AutosavePeriod; 0 saves at the end only
  bool resume = false;         // ResumeCalculations
  bool injectOnly = false;     // InjectOnly
  bool showInjections = true;  // ShowInjections: InjectOnly writes the injections
  bool defineLengths = false;  // DefineLengthsOnSpeciesTree
  bool beepOnNewMinimum = false;
  // Threads of the search (NumberOfThreads, resolved: at least 1): random
  // tries side by side, or the pricing of one optimization, and the text of
  // the injections file. The output does not depend on it.
  int threads = 1;
  String resultFileName = "Result.ph";
};
