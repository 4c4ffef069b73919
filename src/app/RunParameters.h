#pragma once

#include <vector>

#include "analysis/AnalysisParameters.h"
#include "foundation/String.h"
#include "foundation/Texts.h"
#include "search/PreparationParameters.h"
#include "search/SearchParameters.h"
#include "settings/Settings.h"

// The settings of a run, read once and handed to each stage as a plain
// struct, so that a stage's inputs show in its signature.

// Every file the run reads or writes, named from the settings in this one place.
struct RunFiles {
  String genesTable;               // GenesTableFileName
  String geneTrees;                // GeneTreesFileName
  String speciesTree;              // SpeciesTreeFileName
  String results;                  // ResultFileName
  String log;                      // LogFileName
  String badGenes;                 // BadGenesFileName
  std::vector<String> eventTrees;  // seven names built from the results file name
};

// The file a prepared gene tree is written to (ProduceGeneTreesFiles).
String geneTreeFileName(const String& treeName);

struct RunParameters {
  RunFiles files;
  String genesToExclude;       // each gene in double quotes
  String speciesFromLeafName;  // empty: species from the genes table
  PreparationParameters preparation;
  bool logPreparedTrees = false;       // LogOutPreparedTrees
  bool logProximityMatrix = false;     // LogOutProximityMatrix
  bool produceGeneTreesFiles = false;  // ProduceGeneTreesFiles
  SearchParameters search;
  bool analyse = false;  // LookForBadGenes or AnalyseEvolutionaryEvents
  AnalysisParameters analysis;
  Language language = Language::Russian;        // Language
  TextEncoding encoding = TextEncoding::Koi8r;  // TextEncoding: console, log and report
};

RunFiles runFiles(const Settings& settings);
RunParameters runParameters(const Settings& settings);
