#pragma once

#include <vector>

#include "foundation/String.h"
#include "foundation/Texts.h"
#include "injection/InjectionParameters.h"

// The parameters of the analysis of the final injections, built once from
// the settings by the run. The defaults are those of the settings.

// A gene is anomalous when its removal lowers the cost at least this much,
// its neighbours are this scattered, and both p-values are this low.
struct AnomalyThresholds {
  double costDelta = -7.0;        // CostDeltaThreshold
  double dispersion = 2.0;        // DispersionThreshold
  double costDeltaPValue = 0.1;   // CostDeltaPValueThreshold
  double dispersionPValue = 0.1;  // DispersionPValueThreshold
};

struct AnalysisParameters {
  // The analysis prices its injections with CostRatio2 ...
  InjectionParameters injection{0.1};
  // ... and the log says so when it differs from the search's CostRatio.
  double searchCostRatio = 1.0;
  AnomalyThresholds thresholds;
  int radius = 5;                       // NeighbourhoodRadius
  bool simpleOutput = false;            // SimpleInjectionAnalysisOutput
  bool evolutionaryEvents = false;      // AnalyseEvolutionaryEvents
  bool lookForBadGenes = false;         // LookForBadGenes: also the genes table BadGenes.tsv
  bool pictures = false;                // ReportPictures
  String resultFileName = "Result.ph";  // the events table is named after it
  String badGenesFileName = "BadGenes.txt";
  std::vector<String> eventTreeFileNames;  // the seven trees of the events analysis
  // NumberOfThreads, resolved: at least 1. The output does not depend on it.
  int threads = 1;
  TextEncoding encoding = TextEncoding::Koi8r;
};
