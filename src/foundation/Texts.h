#pragma once

#include <cstdint>
#include <sstream>
#include <string>

// Every text the user sees (console, help, log, report, event files) is named
// here and written once per language in CatalogueRu.cpp and CatalogueEn.cpp.
// The code asks for a text by its id, so a translation never touches the code
// and a missing entry is caught by a test, not by a user.
//
// Ids are grouped by the folder that prints them; each group is kept apart so
// that additions to different groups never touch the same lines.
enum class TextId : uint16_t {
  // app
  ReadingData,
  ResumeWouldReplaceList,
  TriesSetToZero,
  BadLeafNameRule,
  GenesTableNotRead,
  GeneTreesNotRead,
  NoGeneTree,
  LeafSpeciesInLog,
  LeafSpeciesFailed,
  SpeciesTreeNotRead,
  NoSpeciesTree,
  PreparingData,
  CheckingGeneTrees,
  GenesRemoved,
  GeneTreesDoNotFit,
  CheckSkipped,
  MergingSubtrees,
  PreparedTreesTitle,
  ProximityTitle,
  WritingGeneTreeFiles,
  LookingForBadGenes,
  AnalysisFailed,
  RunFinished,
  ProcessLost,
  ProcessGotBadData,
  ClockSeed,

  // settings
  BadSettingValue,
  BadSettingsFileValue,
  BadCommandLineValue,
  SetNonNegativeNumber,
  SetAutosavePeriod,
  SetVisitOrder,
  SetZeroOrPositive,
  SetThreads,
  SetSprRadius,
  SetLanguage,
  SetTextEncoding,
  ControlByteInValue,
  ExpectInteger,
  ExpectReal,
  ExpectBoolean,
  UnrecognisedSettingsLine,
  NotAnOption,
  UnknownShortOption,
  MissingSetting,

  // options and help
  CommandLineHelp,
  VersionLine,
  UnknownOption,
  StrayArgument,
  OptionNeedsValue,
  BadOptionValue,
  ProgramDescription,
  ProgramVersionLine,
  OutOfMemory,

  // input
  TreeErrorPlace,
  TreeUnexpected,
  TreeExpectedAdvice,
  TreeListOr,
  TreeTokenEnd,
  TreeTokenName,
  TreeTokenNumber,
  TreeTokenVariable,
  TreeTokenNamed,
  TreeTokenVariableNamed,
  TreeTokenNumberText,
  TreeTokenByte,
  TreeEndInsideTree,
  TreeEndInsideTreeAdvice,
  TreeUndefinedVariable,
  TreeUndefinedVariableAdvice,
  TreeNegativeLengthAdvice,
  TreeBadTokenAdvice,
  TreeControlByteAdvice,
  TreeTooDeepAdvice,
  TreeTooLargeAdvice,
  GenesTableError,
  GenesTableControlByte,
  GenesTableControlByteAdvice,
  GenesTableFieldCount,
  GenesTableFieldCountAdvice,
  GenesTableUnfinishedRecord,
  GenesTableUnfinishedRecordAdvice,
  GenesTableEmpty,
  GenesTableEmptyAdvice,
  SettingsFilePlace,
  SettingsFileNoKey,
  SettingsFileUnknownKey,
  SettingsFileUnknownKeyNear,
  CannotOpenForReading,
  OpenedForReading,
  CannotOpenForWriting,
  OpenedForWriting,
  FileNotCreated,
  EarlierFileKept,
  CannotWriteFile,
  WriteProblemFolder,
  WriteProblemNoFolder,
  WriteProblemClosedFolder,
  CannotOpenForWritingBecause,
  LeafWithoutSpecies,
  LogIgnoredLengths,
  LogReadingGenesTable,
  LogGenesTableRead,
  LogReadingGeneTrees,
  LogGeneTreesRead,
  LogGeneTreesCount,
  LogReadingSpeciesTrees,
  LogSpeciesTreesError,
  LogSpeciesTreesRead,
  LogSpeciesTreesCount,
  LogReadingSpeciesTree,
  LogSpeciesTreeError,
  LogSeveralSpeciesTrees,
  LogSpeciesTreeRead,

  // preparation of the gene trees
  RemovedGenesHead,
  RemovedGeneOfSpecies,
  RemovedGeneWithoutSpecies,
  RemovedGenesMore,
  RemovedGenesMoreNoLog,
  DroppedGeneTrees,
  DroppedGeneTreesNoLog,
  LogRemovingLengths,
  LogLengthsSetToOne,
  LogScaleHead,
  LogScaleUp,
  LogScaleDown,
  LogScaleTail,
  SpeciesTreeTooSmall,
  SpeciesTreeRepeated,

  // search
  WritingInjectionsInLog,
  InjectionDone,
  InjectionsWrittenTo,
  WritingResultTreeInLog,
  OptimizedInjectionFailed,
  LengthsFailed,
  Improved,
  ResultTreeWrittenTo,
  EffectivePasses,
  InitialCost,
  ResultingCost,
  ResultTreeInLog,
  OptimizingInjection,
  OptimizingInLog,
  NotImproved,
  GivenTreeCost,
  OptimizerTime,
  Seconds,
  InjectingInitialTrees,
  InitialInjectionFailed,
  OptimizationOff,
  BestTreeTitle,
  BestTreesTitle,
  OtherTreesTitle,
  OptimizingInjectionsInLog,
  SearchStarts,
  NegativeListSize,
  NewMinimum,
  NewMinimumInLog,
  PlaceInList,
  ListSaved,
  NoResults,
  ResultsWrittenTo,
  MinimumCost,
  InjectionFailedInLog,
  AmbiguousMove,
  BestVariantFailed,
  MaximizeFailed,
  PassInjectionFailed,
  UnknownVisitOrder,
  ResumedInjectionFailed,
  ReadingEarlierResults,
  ReadingEarlierResultsInLog,
  SpeciesTreesNotRead,
  CostCorrected,
  EmptyResultsFile,
  EmptyResultsFileInLog,
  RandomTreeFailed,
  ListingSpeciesInLog,
  SpeciesListTitle,
  ProximityInLog,
  WritingResultsInLog,
  BackupFailed,
  DamagedResultsKept,
  NoBackupName,
  SpeciesTreeChangedWhilePricing,
  SubtreesMovedInLog,
  AtUnitLengthsInLog,

  // progress line
  ProgressStarting,
  ProgressStatus,

  // injection
  IllegalCast,
  InternalErrorIn,
  TooFewLeavesHead,
  TooFewLeavesTail,
  LengthsLost,
  GeneNotFound,
  ImagesApart,
  InjectorFailedInLog,

  // output
  LogTitle,
  CommandLineInLog,
  SettingsInLog,
  FinishedInLog,
  RunTimeInLog,
  SecondsInLog,
  InitialTreesTitle,
  InitialSpeciesTreeTitle,
  CheckDone,
  GeneTreesFine,
  SomeTreesCut,
  CutTreesTitle,
  AbsentGenesTitle,
  DroppedTreesTitle,
  DroppedTreePosition,
  DroppedTreeGenesLeft,
  InitialInjectionsTitle,
  InitialInjectionsCost,
  OptimizedInjectionsTitle,
  OptimizedInjectionsCost,
  TryHeader,
  NewRandomTree,
  SameNameAsSource,
  CannotWriteOutputFile,
  FileWrittenInLog,

  // trees
  SubtreeKindDiffers,

  // analysis and report
  ReportTitle,
  ReportIntroduction,
  ReportContents,
  ReportPart0Title,
  ReportPart1Title,
  ReportPart2Title,
  ReportPart3Title,
  ReportPart4Title,
  ReportPart5Title,
  ReportPart6Title,
  ReportAppendixTitle,
  AbbreviationCost,
  AbbreviationCosts,
  AbbreviationCostDelta,
  AbbreviationCostDeltas,
  AbbreviationSpeciesTree,
  AbbreviationSpeciesTrees,
  AbbreviationGeneTree,
  AbbreviationGeneTrees,
  AbbreviationDeviation,
  ColumnGeneName,
  ColumnSpeciesName,
  ColumnTreeName,
  ColumnCostDeltaPercent,
  ColumnCostDeltaPValue,
  ColumnLength,
  ColumnDispersion,
  ColumnDispersionPValue,
  ColumnDeviationFromTreeMean,
  ColumnNeighbours,
  ColumnNumber,
  ColumnMeanCostDelta,
  ColumnCostDeltaSigma,
  ColumnTreeNumberShort,
  ColumnRankByCost,
  ColumnCost,
  ColumnNumberOfGenes,
  ColumnNormalizedCost,
  ColumnNormalizedCostDeviation,
  ColumnNormalizedCostDeviationInSigmas,
  ColumnMeanSpread,
  ColumnTreeNumber,
  ColumnMeanDispersion,
  ColumnMeanDispersionPValue,
  ColumnMeanCostDeltaPValue,
  ColumnCog,
  ColumnGene,
  ColumnSpecies,
  SpeciesRow,
  TreeLabel,
  NamedTreeLabel,
  MeanCostOfTrees,
  DeviationOfCosts,
  MeanNormalizedCost,
  DeviationOfNormalizedCosts,
  MeanOfMeanDispersions,
  DeviationOfMeanDispersions,
  MeanOfMeanCostDeltas,
  DeviationOfMeanCostDeltas,
  SimpleTable1Title,
  SimpleTable2Title,
  TreePictureTitle,
  TreePictureAllGenes,
  TreePictureNoAnomalousGenes,
  TreePictureWithoutAnomalousGenes,
  HistogramAxisCostDelta,
  HistogramAxisGenes,
  HistogramEmpty,
  DuplicationsMark,
  LossesMark,
  DuplicationsLegend,
  LossesLegend,
  AnalysisStarting,
  AnalysisCostRatioReplaced,
  AnalysisWritingReport,
  EventsWritingTrees,
  EventsNonGainScenario,
  EventsDuplicationsTree,
  EventsSumOfDuplicationsTree,
  EventsSumOfLossesTree,
  EventsRemovingAnomalousGenes,
  EventsNoAnomalousGene,
  EventsAnomalousGenesRemoved,
  EventsGainScenario,
  EventsGainsTree,
  EventsLossesPerAnomalousGene,
  EventsSpeciesNotInTree,
  CannotRemoveGene,
  GenesTableColumns,
  EventsTableColumns,

  // injection printing
  UnnamedNodeMark,
  UnnamedGeneTreeRoot,
  InjectionNumber,
  SortedInjectionNumber,
  InjectionAsTable,
  InjectionInPhylip,
  InjectionCost,
  InjectionCostOfOmissions,
  InjectionCostOfDuplications,
  TotalInjectionCost,
  InjectionDuplicationsTree,
  InjectionStatisticsTitle,
  InjectionLargeTreesScaled,
  InjectionMeanCost,
  InjectionMeanOmissions,
  InjectionMeanDuplications,
  InjectionCostDeviation,
  InjectionOmissionsDeviation,
  InjectionDuplicationsDeviation,
  GeneTreeNumber,
  TreeInPhylip,
  TreeInPseudographics,
  TreeInformation,
  TreeNumberOfNodes,
  TreeNumberOfLeaves,
  TreeHeight,
  TreeLargestDegree,
  TreeSizeInMemory,
  TreeBytes,

  Count  // not a text: the number of ids
};

enum class Language { Russian, English };

// The character set of what the program writes. Russian texts are KOI8-R in
// the binary; under UTF-8 they are converted on the way out.
enum class TextEncoding { Koi8r, Utf8 };

// KOI8-R bytes as UTF-8; ASCII passes unchanged.
std::string koi8ToUtf8(const std::string& koi8);

// Chosen once at start-up, before any thread is started; Russian by default.
void setLanguage(Language language);
Language currentLanguage();

// The text of `id` in the current language. Russian texts are KOI8-R bytes
// (the sources are compiled to that character set), English ones ASCII.
const char* text(TextId id);
const char* text(TextId id, Language language);

// A text with its placeholders {1}..{9} replaced by the arguments in order,
// each written as `<<` writes it to a fresh stream (so a number reads as it
// did when it was printed in place). A placeholder may appear in any order or
// more than once; an unknown one stays as it is.
std::string substitute(const char* pattern, const std::string* values, int count);

template <typename T>
std::string asText(const T& value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

template <typename... Args>
std::string textf(TextId id, const Args&... args) {
  const std::string values[] = {std::string(), asText(args)...};
  return substitute(text(id), values + 1, static_cast<int>(sizeof...(args)));
}

// The catalogue of one language, as the tests check it: every id once, and
// the same placeholders in every language.
struct CatalogueEntry {
  TextId id;
  const char* text;
};
struct Catalogue {
  const CatalogueEntry* entries;
  int size;
};
Catalogue catalogue(Language language);
