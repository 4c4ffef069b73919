// The English texts, ASCII only. Same ids and the same placeholders as the
// Russian catalogue; keep the groups in the order of TextId.
#include "foundation/Texts.h"

namespace {

// Pairs each TextId with its English wording. A numbered placeholder such as {1} stands for a
// value, and a text may hold several, as BadSettingsFileValue does with {1} to {5}. Spacing
// belongs to the text: a trailing space or ": " leaves room for what is written after it, as with
// MinimumCost followed by the cost. A leading " * " marks a step written to the log and " ! " a
// warning, and the newline inside RunFinished, OptimizingInLog or SecondsInLog ends the line.
const CatalogueEntry kEntries[] = {
    // app
    {TextId::ReadingData, "Reading data... "},
    {TextId::ResumeWouldReplaceList,
     "Error: ResumeCalculations = true but NumberOfRandomSpeciesTrees = 0: the result for the "
     "given species tree would replace the list of trees in the file '{1}'. Set "
     "NumberOfRandomSpeciesTrees > 0 (-t) to continue that list, or another results file "
     "(ResultFileName, -R), or ResumeCalculations = false."},
    {TextId::TriesSetToZero, "NumberOfRandomSpeciesTrees was set to 0 because InjectOnly is true."},
    {TextId::BadLeafNameRule,
     "Error: the value SpeciesFromLeafName = {1} is not understood; set whole, prefix:<separator>, "
     "suffix:<separator> or nothing (species from the genes table)."},
    {TextId::GenesTableNotRead, "Could not read the genes table."},
    {TextId::GeneTreesNotRead, "Could not read the gene trees."},
    {TextId::NoGeneTree, "The file holds no gene tree (?)"},
    {TextId::LeafSpeciesInLog,
     " * The species of the genes are taken from the leaf names (SpeciesFromLeafName = {1})."},
    {TextId::LeafSpeciesFailed, "Could not find the species from the leaf names."},
    {TextId::SpeciesTreeNotRead, "Could not read the species tree."},
    {TextId::NoSpeciesTree, "The file holds no species tree (?)"},
    {TextId::PreparingData, "Preparing the data... "},
    {TextId::CheckingGeneTrees, " * Checking the gene trees."},
    {TextId::GenesRemoved, "! {1} genes removed ! "},
    {TextId::GeneTreesDoNotFit, "The gene trees do not match the species tree (?)"},
    {TextId::CheckSkipped, " * The check of the gene trees is SKIPPED."},
    {TextId::MergingSubtrees, " * Merging the subtrees that belong to one species."},
    {TextId::PreparedTreesTitle, "Gene trees after preparation:"},
    {TextId::ProximityTitle, "Species proximity matrix (the diagonal holds the row sums):"},
    {TextId::WritingGeneTreeFiles, " * Writing the files of the prepared gene trees."},
    {TextId::LookingForBadGenes, "Looking for the genes that hinder the injection... "},
    {TextId::AnalysisFailed, "The analysis of the injections failed."},
    {TextId::RunFinished, "The run has finished successfully.\nThank you for using the program.\n"},
    {TextId::ProcessLost,
     "Error: contact with process {1} is lost (it ended or cannot be reached); the run is stopped. "
     "The results saved before are still in the results file."},
    {TextId::ProcessGotBadData, "Error: process {1} received damaged data."},
    {TextId::ClockSeed, "RandomNumberSeed = {1}"},

    // settings
    {TextId::BadSettingValue, "Error: the value {1} = {2} is not allowed; {3}."},
    {TextId::BadSettingsFileValue,
     "Error: settings file \"{1}\", line {2}: the value {3} = \"{4}\" is not allowed; {5}."},
    {TextId::BadCommandLineValue,
     "Error: command-line option {1}: the value \"{2}\" is not allowed; {3}."},
    {TextId::SetNonNegativeNumber, "set a number >= 0"},
    {TextId::SetAutosavePeriod, "set 0 (save at the end only) or a positive number"},
    {TextId::SetVisitOrder, "set a whole number from 0 to 4"},
    {TextId::SetZeroOrPositive, "set 0 or a positive number"},
    {TextId::SetThreads, "set 0 (all processor cores) or a positive number"},
    {TextId::SetLanguage, "set ru (Russian) or en (English)"},
    {TextId::SetTextEncoding, "set KOI8-R or UTF-8"},
    {TextId::ControlByteInValue, "the value holds the control byte {1} (position {2}); remove it"},
    {TextId::ExpectInteger, "a whole decimal number from -2147483648 to 2147483647 is expected"},
    {TextId::ExpectReal, "a finite decimal number is expected, for example 0.5 or 1e-3"},
    {TextId::ExpectBoolean, "true or false is expected (also True, TRUE, yes, no, 1, 0)"},
    {TextId::UnrecognisedSettingsLine,
     "This line of the settings file was not understood (write it as Key = value):\n"},
    {TextId::NotAnOption, "What is {1}? Options begin with - (see -h)."},
    {TextId::UnknownOption, "Unknown option "},
    {TextId::MissingSetting, "Internal error: a setting that does not exist was asked for"},

    // options and help

    // input

    // preparation of the gene trees

    // search
    {TextId::WritingInjectionsInLog, " * Writing the injections to the file "},
    {TextId::InjectionDone, "The injection is done."},
    {TextId::InjectionsWrittenTo, "The injections are in the file "},
    {TextId::WritingResultTreeInLog, " * Writing the resulting species tree to the file "},
    {TextId::OptimizedInjectionFailed, "Could not inject the gene trees into the optimized tree."},
    {TextId::LengthsFailed, "Error while finding the branch lengths of the species tree."},
    {TextId::Improved, "The injection was improved."},
    {TextId::ResultTreeWrittenTo, "The resulting species tree is in the file "},
    {TextId::EffectivePasses, "Passes that improved the tree : "},
    {TextId::InitialCost, "Initial cost of the injection : "},
    {TextId::ResultingCost, "Final cost of the injection   : "},
    {TextId::ResultTreeInLog, "Resulting species tree :"},
    {TextId::OptimizingInjection, "Optimizing the injection:"},
    {TextId::OptimizingInLog, " * Optimizing the injection.\n"},
    {TextId::NotImproved, "The injection could not be improved."},
    {TextId::GivenTreeCost, "Cost of the injection into the given tree : "},
    {TextId::OptimizerTime, " * The optimization took < "},
    {TextId::Seconds, " seconds."},
    {TextId::InjectingInitialTrees, "Injecting the initial trees... "},
    {TextId::InitialInjectionFailed, "Could not inject the initial trees."},
    {TextId::OptimizationOff, " * The optimization of the injection is off."},
    {TextId::BestTreeTitle, "Best species tree :"},
    {TextId::BestTreesTitle, "Best species trees :"},
    {TextId::OtherTreesTitle, "Other optimized species trees :"},
    {TextId::OptimizingInjectionsInLog, " * Optimizing the injections."},
    {TextId::SearchStarts, "Starting the search from random species trees."},
    {TextId::NegativeListSize,
     "Error: NumberOfResultSpeciesTrees = {1} - the list of the best trees cannot have a negative "
     "size."},
    {TextId::NewMinimum, " - new minimum !"},
    {TextId::NewMinimumInLog, "A new minimum cost of the injection is reached!"},
    {TextId::PlaceInList, "The species tree ranks {1} of {2} in the list of the best trees."},
    {TextId::ListSaved, "The current list of the best species trees is saved."},
    {TextId::NoResults,
     "No results: the list of the best species trees is empty (set NumberOfRandomSpeciesTrees > 0 "
     "or resume from the file {1})"},
    {TextId::ResultsWrittenTo, "The results are in the file "},
    {TextId::MinimumCost, "Minimum cost of the injection : "},
    {TextId::InjectionFailedInLog, "Morvex: ERROR while injecting.\n"},
    {TextId::AmbiguousMove, "(%-[) - a tie between moves."},
    {TextId::BestVariantFailed,
     "Morvex: ERROR while choosing the best local arrangement\n        of the tree being changed"},
    {TextId::MaximizeFailed, "Error: in maximize()."},
    {TextId::PassInjectionFailed, "Could not inject the trees after pass {1}."},
    {TextId::UnknownVisitOrder, "Error: unknown order of visiting the nodes."},
    {TextId::ResumedInjectionFailed,
     "Could not inject the gene trees into a tree read from the file."},
    {TextId::ReadingEarlierResults, "Reading the earlier results... "},
    {TextId::ReadingEarlierResultsInLog, " * Reading the results of the earlier run."},
    {TextId::SpeciesTreesNotRead, "Could not read the species trees."},
    {TextId::CostCorrected,
     " ! Tree {1} of the file \"{2}\": the cost written is {3}, but the injection costs {4}; the "
     "cost is corrected."},
    {TextId::EmptyResultsFile,
     "the file \"{1}\" holds no tree; the search starts from an empty list."},
    {TextId::EmptyResultsFileInLog, " ! The results file is empty."},
    {TextId::RandomTreeFailed, "Internal error while drawing a random species tree!"},
    {TextId::ListingSpeciesInLog, " * Listing the species in use."},
    {TextId::SpeciesListTitle, "Species in use:"},
    {TextId::ProximityInLog, " * Computing the matrix of species proximity in the gene trees."},
    {TextId::WritingResultsInLog, " * Writing the list of species trees to the file \"{1}\"."},
    {TextId::BackupFailed, "Cannot save a copy of the file '{1}' as '{2}'."},
    {TextId::DamagedResultsKept,
     "The file '{1}' has an error: the trees before it were read; the file as it was is saved as "
     "'{2}'."},
    {TextId::NoBackupName, "Cannot find a free name for a copy of the file '{1}'."},

    // progress line

    // injection
    {TextId::IllegalCast, "WARNING! illegal conversion of {1}& to DuplicationsTree& !"},
    {TextId::InternalErrorIn, "Internal error in {1}"},
    {TextId::TooFewLeavesHead, "TreeInjection: ERROR: the tree"},
    {TextId::TooFewLeavesTail, "has fewer than three leaves - there is nothing to solve."},
    {TextId::LengthsLost, "Error: the branch lengths were lost."},
    {TextId::GeneNotFound,
     "TreeInjection: ERROR: could not find the gene name \"{1}\" in the tree"},
    {TextId::ImagesApart,
     "Internal error: the images of the leaves of the gene tree \"{1}\" are not in one species "
     "tree."},
    {TextId::InjectorFailedInLog, "TreeInjector: ERROR while injecting the tree\n"},

    // output
    {TextId::LogTitle, "{1}: log file of {2}."},
    {TextId::CommandLineInLog, "Command line:"},
    {TextId::SettingsInLog, "--- Values of the program settings :"},
    {TextId::FinishedInLog, " * The run has finished successfully."},
    {TextId::RunTimeInLog, " * The program ran for < "},
    {TextId::SecondsInLog, " seconds.\n"},
    {TextId::InitialTreesTitle, "*****   Initial gene trees.   *****"},
    {TextId::InitialSpeciesTreeTitle, "*****   Initial species tree.   *****"},
    {TextId::CheckDone, " * The check of the gene trees is done."},
    {TextId::GeneTreesFine, " * The gene trees are fine."},
    {TextId::SomeTreesCut, " ! Some of the gene trees were cut."},
    {TextId::CutTreesTitle, "*****   Cut gene trees.   *****"},
    {TextId::AbsentGenesTitle, "Genes whose species are not in the species tree ({1} of {2}):"},
    {TextId::DroppedTreesTitle,
     "Gene trees removed because fewer than three genes were left ({1}):"},
    {TextId::DroppedTreePosition, " ! tree {1}"},
    {TextId::DroppedTreeGenesLeft, ": {1} genes left."},
    {TextId::InitialInjectionsTitle, "Injections of the initial trees :"},
    {TextId::InitialInjectionsCost, "Cost of the injection of the initial trees : "},
    {TextId::OptimizedInjectionsTitle, "Injections of the optimized trees :"},
    {TextId::OptimizedInjectionsCost, "Cost of the injection of the resulting trees : "},
    {TextId::TryHeader, "########## Try #{1} ##########"},
    {TextId::NewRandomTree, "New random species tree:"},
    {TextId::SameNameAsSource,
     " ! The file '{1}' is not written: its name is that of the file it comes from. Give it a name "
     "with another extension."},
    {TextId::CannotWriteFile,
     "Cannot write the file '{1}' ({2}). Check that the folder exists and can be written to."},
    {TextId::FileWrittenInLog, " * File '{1}' written."},

    // trees
    {TextId::SubtreeKindDiffers,
     "Warning: the kind of the subtree ({1}) differs from the kind of the tree ({2})."},

    // analysis and report
};

}  // namespace

// Hands out the table with its entry count, found from the array's size, so adding or removing an
// entry needs no other change: with N entries the division gives N. The array has static storage,
// so the pointer stays valid for the whole run. The cast turns the size_t quotient into int.
Catalogue englishCatalogue() {
  return {kEntries, static_cast<int>(sizeof kEntries / sizeof kEntries[0])};
}
