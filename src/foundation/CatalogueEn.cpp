// The English texts, ASCII only. Same ids and the same placeholders as the
// Russian catalogue; keep the groups in the order of TextId.
#include "foundation/Texts.h"

namespace {

const CatalogueEntry kEntries[] = {
    // app
    {TextId::ReadingData, "Reading data... "},

    // settings

    // options and help
    {TextId::CommandLineHelp,
     "Usage:\n"
     "   Morvex [option1] [option2] [...]\n"
     "\n"
     "Options:\n"
     "   -s<file>    --settings=<file>      settings file (default Morvex.set)\n"
     "   -T<file>    --genes-table=<file>   genes table: the species of every gene\n"
     "   -G<file>    --gene-trees=<file>    file of gene trees\n"
     "   -S<file>    --species-tree=<file>  file of the species tree\n"
     "   -R<file>    --results=<file>       file the results are written to\n"
     "   -L<file>    --log=<file>           log file (written when LogAllowed = true)\n"
     "   -t<number>  --tries=<number>       number of optimization tries, each from a random\n"
     "                                      species tree (0: optimize the given species tree)\n"
     "   -j<number>  --threads=<number>     number of computing threads (0: all processor cores)\n"
     "               --seed=<number>        seed of the random numbers (0: taken from the clock)\n"
     "   -h          --help                 print this help and stop\n"
     "               --version              print the program version and stop\n"
     "\n"
     "Notes:\n"
     " * Angle brackets stand for a value you type; do not type the brackets.\n"
     " * Every option may be left out; options may come in any order.\n"
     " * Letters are case-sensitive: -s and -S are different options.\n"
     " * A short option takes its value attached (-GTrees01.gt); a long one after \"=\"\n"
     "   or as the next word (--gene-trees=Trees01.gt or --gene-trees Trees01.gt).\n"
     " * Options on the command line override the same settings in the settings file.\n"
     " * Example: \"Morvex -SSpeciesTree01.ph -t0\" optimizes the species tree read from\n"
     "   SpeciesTree01.ph; \"Morvex --tries=100 --threads=2\" searches from 100 random\n"
     "   species trees on two threads."},
    {TextId::VersionLine, "{1} version {2} (built {3})"},
    {TextId::UnknownOption, "Unknown option {1}. Morvex --help lists the options."},
    {TextId::StrayArgument,
     "What is {1}? Options begin with \"-\" (for example -GTrees.gt or "
     "--gene-trees=Trees.gt); Morvex --help lists them."},
    {TextId::OptionNeedsValue,
     "Error: the option {1} has no value. Give it after \"=\" or as the next word, "
     "for example {1}=5."},
    {TextId::BadOptionValue,
     "Error: command-line option {1}: the value \"{2}\" is not allowed; {3}."},
    {TextId::ProgramDescription,
     "A program that optimizes and analyses the embedding of gene trees into a species tree."},
    {TextId::ProgramVersionLine, "Version {1} (build {2})."},
    {TextId::OutOfMemory, "ERROR: the program cannot get enough memory."},

    // input
    {TextId::TreeErrorPlace, "  {1}, line {2}, column {3}: {4}."},
    {TextId::TreeUnexpected, "{1} cannot stand here"},
    {TextId::TreeExpectedAdvice,
     "  What may stand here: {1}. Correct the file at this place and run Morvex again."},
    {TextId::TreeListOr, " or "},
    {TextId::TreeTokenEnd, "the end of the file"},
    {TextId::TreeTokenName, "a name"},
    {TextId::TreeTokenNumber, "a number"},
    {TextId::TreeTokenVariable, "a tree variable"},
    {TextId::TreeTokenNamed, "the name \"{1}\""},
    {TextId::TreeTokenVariableNamed, "the tree variable {1}"},
    {TextId::TreeTokenNumberText, "the number {1}"},
    {TextId::TreeTokenByte, "the byte {1}"},
    {TextId::TreeEndInsideTree, "the file ends inside a tree"},
    {TextId::TreeEndInsideTreeAdvice,
     "  Close every \"(\" with \")\" and end every tree with \";\"."},
    {TextId::TreeUndefinedVariable, "the tree variable {1} has no tree yet"},
    {TextId::TreeUndefinedVariableAdvice,
     "  Give it a tree before its first use, for example: {1} = (a,b);"},
    {TextId::TreeNegativeLengthAdvice,
     "  A branch length cannot be negative: correct the number, or remove the length with its "
     "\":\"."},
    {TextId::TreeBadTokenAdvice,
     "  Correct the text at this place: a quoted name ends with a second ' (a quote inside a name "
     "is written twice) and holds no control bytes, and a number must be finite."},
    {TextId::TreeControlByteAdvice,
     "  The tree text holds a byte that is not text: save the file as plain text and run Morvex "
     "again."},
    {TextId::TreeTooDeepAdvice,
     "  The trees are nested deeper than Morvex allows ({1} levels): check the brackets."},
    {TextId::TreeTooLargeAdvice,
     "  Check the uses of tree variables: a tree doubled again and again through a variable grows "
     "too large."},
    {TextId::GenesTableError, "Error in the genes table '{1}', line {2}, column {3}: {4}."},
    {TextId::GenesTableControlByte, "control byte {1} inside a name"},
    {TextId::GenesTableControlByteAdvice,
     "  Save the file as plain text without control characters."},
    {TextId::GenesTableFieldCount,
     "the line has {1} fields where two are needed: a gene and its species, separated by a tab or "
     "spaces"},
    {TextId::GenesTableFieldCountAdvice, "  Correct the line, or make it a comment with #."},
    {TextId::GenesTableUnfinishedRecord, "the record of the species {1} is not finished"},
    {TextId::GenesTableUnfinishedRecordAdvice,
     "  End it with \";\" or \"}\", for example: {1} = {gene1, gene2}; Until it is finished it is "
     "left out."},
    {TextId::GenesTableEmpty, "The genes table '{1}' holds no finished record."},
    {TextId::GenesTableEmptyAdvice,
     "  Write one record per species: SPECIES = {gene1, gene2}; or one line per gene: "
     "gene<TAB>species."},
    {TextId::SettingsFilePlace, "  {1}, line {2}, column {3}:"},
    {TextId::SettingsFileNoKey,
     "  There is no setting name before \"=\": write it, or make the line a comment by starting it "
     "with \";\"."},
    {TextId::SettingsFileUnknownKey,
     "  There is no setting {1} (letter case matters). Correct the name, or make the line a "
     "comment by starting it with \";\"; every setting is listed in the file Morvex writes when "
     "there is no settings file."},
    {TextId::SettingsFileUnknownKeyNear,
     "  There is no setting {1} (letter case matters); perhaps {2} was meant."},
    {TextId::CannotOpenForReading, "Cannot open the file '{1}' for reading."},
    {TextId::OpenedForReading, " * The file '{1}' is open for reading."},
    {TextId::CannotOpenForWriting, "Cannot open the file '{1}' for writing."},
    {TextId::OpenedForWriting, " * The file '{1}' is open for writing."},
    {TextId::FileNotCreated, " The file was not created."},
    {TextId::EarlierFileKept, " The earlier file is kept unchanged."},
    {TextId::CannotWriteFile,
     "Cannot write the file '{1}' ({2}).{3} Check the free disk space and the write permissions."},
    {TextId::WriteProblemFolder, "it is a folder"},
    {TextId::WriteProblemNoFolder, "there is no folder '{1}'"},
    {TextId::WriteProblemClosedFolder, "the folder '{1}' cannot be written to"},
    {TextId::CannotOpenForWritingBecause,
     "Cannot open the file '{1}' for writing: {2}. Give another file name, or a folder that can be "
     "written to."},
    {TextId::LeafWithoutSpecies,
     "The leaf '{1}' of gene tree {2} ({3}) gives no species name by the rule SpeciesFromLeafName "
     "= {4}. Correct the leaf name or the rule, or give a genes table."},
    {TextId::LogIgnoredLengths,
     " ! The branch lengths in the file '{1}' ({2}) are read and not used: a species tree has no "
     "lengths."},
    {TextId::LogReadingGenesTable, " * Reading the genes table (the species of every gene)."},
    {TextId::LogGenesTableRead, " * The genes table has been read."},
    {TextId::LogReadingGeneTrees, " * Reading the gene trees."},
    {TextId::LogGeneTreesRead, " * The gene trees have been read."},
    {TextId::LogGeneTreesCount, " * Gene trees read: {1}."},
    {TextId::LogReadingSpeciesTrees, " * Reading the species trees."},
    {TextId::LogSpeciesTreesError, " ! Error in the file of species trees."},
    {TextId::LogSpeciesTreesRead, " * The species trees have been read."},
    {TextId::LogSpeciesTreesCount, " * Species trees read: {1}."},
    {TextId::LogReadingSpeciesTree, " * Reading the species tree."},
    {TextId::LogSpeciesTreeError, " ! Error in the species-tree file."},
    {TextId::LogSeveralSpeciesTrees,
     " ? The file holds {1} species trees (?) The first one is used."},
    {TextId::LogSpeciesTreeRead, " * The species tree has been read."},

    // preparation of the gene trees
    {TextId::RemovedGenesHead,
     " ! Genes removed because their species is unknown or not in the species tree ({1}):"},
    {TextId::RemovedGeneOfSpecies, "     {1} (species {2})"},
    {TextId::RemovedGeneWithoutSpecies, "     {1} (gene not in the genes table)"},
    {TextId::RemovedGenesMore, "   and {1} more, see the log."},
    {TextId::RemovedGenesMoreNoLog,
     "   and {1} more; the full list goes to the log (LogAllowed = true)."},
    {TextId::DroppedGeneTrees,
     " ! Gene trees dropped because fewer than three genes were left in them: {1}; they are listed "
     "in the log."},
    {TextId::DroppedGeneTreesNoLog,
     " ! Gene trees dropped because fewer than three genes were left in them: {1}; the list goes "
     "to the log (LogAllowed = true)."},
    {TextId::LogRemovingLengths, " * Removing the branch lengths from the gene trees."},
    {TextId::LogLengthsSetToOne, "Every branch length of every tree is set to 1."},
    {TextId::LogScaleHead, "Branch lengths of gene tree "},
    {TextId::LogScaleUp, " multiplied by "},
    {TextId::LogScaleDown, " divided by "},
    {TextId::LogScaleTail, "."},
    {TextId::SpeciesTreeTooSmall,
     "The species tree has fewer than three leaves: there is nothing to compute."},
    {TextId::SpeciesTreeRepeated,
     "The species '{1}' occurs more than once in the species tree; correct the species tree."},

    // search

    // progress line
    {TextId::ProgressStarting, "[{1}/{2} tries, {3} elapsed]"},
    {TextId::ProgressStatus, "[{1}/{2} tries, best cost {3}, {4} elapsed, ~{5} left]"},

    // injection

    // output

    // trees

    // analysis and report
    {TextId::ReportTitle, "Genes and COGs: how well each fits the injection"},
    {TextId::ReportIntroduction,
     "This file is written by Morvex. It shows how well single genes and whole gene trees fit the "
     "injection of all gene trees into the species tree."},
    {TextId::ReportContents, "Contents"},
    {TextId::ReportPart0Title, "Section 0. Mean cost increments within each gene tree."},
    {TextId::ReportPart1Title, "Section 1. The anomalous genes of all gene trees in one list."},
    {TextId::ReportPart2Title, "Section 2. The anomalous genes grouped by gene tree."},
    {TextId::ReportPart3Title, "Section 3. The anomalous genes grouped by species."},
    {TextId::ReportPart4Title, "Section 4. Injection costs of the gene trees."},
    {TextId::ReportPart5Title, "Section 5. Cost increments and dispersion in each gene tree."},
    {TextId::ReportPart6Title,
     "Section 6. Histograms of the cost increments (CI &lt;= 0) in each gene tree."},
    {TextId::ReportAppendixTitle, "Appendix A. Abbreviations."},
    {TextId::AbbreviationCost, "IC - injection cost"},
    {TextId::AbbreviationCosts, "ICs - injection costs"},
    {TextId::AbbreviationCostDelta,
     "CI - cost increment: the change of the injection cost when the gene is removed, in %"},
    {TextId::AbbreviationCostDeltas, "CIs - cost increments"},
    {TextId::AbbreviationSpeciesTree, "ST - species tree"},
    {TextId::AbbreviationSpeciesTrees, "STs - species trees"},
    {TextId::AbbreviationGeneTree, "GT - gene (protein) tree"},
    {TextId::AbbreviationGeneTrees, "GTs - gene (protein) trees"},
    {TextId::AbbreviationDeviation, "SD - standard deviation"},
    {TextId::ColumnGeneName, "gene"},
    {TextId::ColumnSpeciesName, "species"},
    {TextId::ColumnTreeName, "GT name"},
    {TextId::ColumnCostDeltaPercent, "CI (%)"},
    {TextId::ColumnCostDeltaPValue, "p-value<br>of CI"},
    {TextId::ColumnLength, "length"},
    {TextId::ColumnDispersion, "disper-<br>sion"},
    {TextId::ColumnDispersionPValue, "p-value<br>of disper-<br>sion"},
    {TextId::ColumnDeviationFromTreeMean, "distance<br>from the<br>tree's<br>mean CI"},
    {TextId::ColumnNeighbours, "neighbours"},
    {TextId::ColumnNumber, "No."},
    {TextId::ColumnMeanCostDelta, "mean<br>CI"},
    {TextId::ColumnCostDeltaSigma, "SD<br>of CIs"},
    {TextId::ColumnTreeNumberShort, "GT<br>No."},
    {TextId::ColumnRankByCost, "rank<br>by IC"},
    {TextId::ColumnCost, "IC"},
    {TextId::ColumnNumberOfGenes, "number<br>of genes"},
    {TextId::ColumnNormalizedCost, "IC per<br>gene"},
    {TextId::ColumnNormalizedCostDeviation, "IC per gene<br>minus mean"},
    {TextId::ColumnNormalizedCostDeviationInSigmas, "the same<br>/ &sigma;"},
    {TextId::ColumnMeanSpread, "mean<br>dispersion"},
    {TextId::ColumnTreeNumber, "GT No."},
    {TextId::ColumnMeanDispersion, "mean<br>disper-<br>sion"},
    {TextId::ColumnMeanDispersionPValue, "p-value<br>of mean<br>disper-<br>sion"},
    {TextId::ColumnMeanCostDeltaPValue, "p-value<br>of mean<br>CI"},
    {TextId::ColumnCog, "COG"},
    {TextId::ColumnGene, "gene"},
    {TextId::ColumnSpecies, "species"},
    {TextId::SpeciesRow, "Species &laquo;{1}&raquo;"},
    {TextId::TreeLabel, "Gene tree {1}"},
    {TextId::NamedTreeLabel, "Gene tree {1}: &laquo;{2}&raquo;"},
    {TextId::MeanCostOfTrees, "Mean IC of the GTs: "},
    {TextId::DeviationOfCosts, "SD of the ICs (unbiased): "},
    {TextId::MeanNormalizedCost, "Mean IC per gene of the GTs: "},
    {TextId::DeviationOfNormalizedCosts, "SD of the ICs per gene (unbiased): "},
    {TextId::MeanOfMeanDispersions, "Mean over all GTs of the mean dispersion: "},
    {TextId::DeviationOfMeanDispersions, "SD of the mean dispersion (unbiased): "},
    {TextId::MeanOfMeanCostDeltas, "Mean over all GTs of the mean CI: "},
    {TextId::DeviationOfMeanCostDeltas, "SD of the mean CI (unbiased): "},
    {TextId::SimpleTable1Title, "Table 1. Artefact genes by COG"},
    {TextId::SimpleTable2Title, "Table 2. COGs by decreasing &lt;R<sub>g</sub>&gt;"},
    {TextId::TreePictureTitle,
     "Figure. The species tree with the duplications and losses on its branches."},
    {TextId::TreePictureAllGenes, "All genes"},
    {TextId::TreePictureNoAnomalousGenes,
     "No gene is anomalous: a picture without them would be the same."},
    {TextId::TreePictureWithoutAnomalousGenes, "Without the anomalous genes ({1} removed)"},
    {TextId::HistogramAxisCostDelta,
     "Change of the injection cost when the gene is removed (CI), %; labels are the centres of the "
     "bins"},
    {TextId::HistogramAxisGenes, "Number of genes"},
    {TextId::HistogramEmpty, "no gene with CI &lt;= 0"},
    {TextId::DuplicationsMark, "D"},
    {TextId::LossesMark, "L"},
    {TextId::DuplicationsLegend, " - duplications on the branch, "},
    {TextId::LossesLegend, " - losses (species missing) on the branch"},
    {TextId::AnalysisStarting, " * Analysing the injections."},
    {TextId::AnalysisCostRatioReplaced, " * The cost ratio is replaced by "},
    {TextId::AnalysisWritingReport, " * Writing the cost increments to the file \"{1}\"."},
    {TextId::EventsWritingTrees, " * Writing the trees with their event counts to their files."},
    {TextId::EventsNonGainScenario, " * Non-gain scenario:"},
    {TextId::EventsDuplicationsTree, " 1) Duplications tree:"},
    {TextId::EventsSumOfDuplicationsTree, " 2) Tree of summed duplications:"},
    {TextId::EventsSumOfLossesTree, " 3) Tree of summed losses:"},
    {TextId::EventsRemovingAnomalousGenes, " * Removing the anomalous genes."},
    {TextId::EventsNoAnomalousGene, " * No gene was found anomalous."},
    {TextId::EventsAnomalousGenesRemoved, " * Anomalous genes removed from the gene trees ({1})."},
    {TextId::EventsGainScenario, " * Gain scenario:"},
    {TextId::EventsGainsTree, " * Gains tree:"},
    {TextId::EventsLossesPerAnomalousGene, " ! Losses per anomalous gene: {1}"},
    {TextId::EventsSpeciesNotInTree,
     "Species '{1}' of gene '{2}' is not in the species tree; its gain is not counted."},
    {TextId::CannotRemoveGene, "Cannot remove gene '{1}' from its gene tree."},
    // Column names of the tables: the same in every language, so that one
    // script reads the tables of any run.
    {TextId::GenesTableColumns,
     "gene\tspecies\ttree_number\ttree\tcost_change\tcost_change_percent\tdispersion\tcost_change_"
     "p_value\tdispersion_p_value\tanomalous"},
    {TextId::EventsTableColumns,
     "node\tparent\tname\tspecies\tduplications\tomissions\tlosses\tduplications_without_"
     "anomalous\tomissions_without_anomalous\tlosses_without_anomalous\tgains"},

    // injection printing
    {TextId::UnnamedNodeMark, "*"},
    {TextId::UnnamedGeneTreeRoot, "GeneRoot_{1}"},
    {TextId::InjectionNumber, "Injection {1}."},
    {TextId::SortedInjectionNumber, "Injection {1} (gene tree {2})."},
    {TextId::InjectionAsTable, "As a table:"},
    {TextId::InjectionInPhylip, "In PHYLIP format:"},
    {TextId::InjectionCost, "Injection cost      : "},
    {TextId::InjectionCostOfOmissions, "From omissions      : "},
    {TextId::InjectionCostOfDuplications, "From duplications   : "},
    {TextId::TotalInjectionCost, "Total injection cost : "},
    {TextId::InjectionDuplicationsTree, "Duplications tree :"},
    {TextId::InjectionStatisticsTitle, "***** Injection statistics *****"},
    {TextId::InjectionLargeTreesScaled,
     "(NormalizeGeneTrees is on: \"large\" gene trees weigh less.)"},
    {TextId::InjectionMeanCost, "Mean injection cost   : "},
    {TextId::InjectionMeanOmissions, "Mean omission cost    : "},
    {TextId::InjectionMeanDuplications, "Mean duplication cost : "},
    {TextId::InjectionCostDeviation, "Standard deviation of the injection cost   : "},
    {TextId::InjectionOmissionsDeviation, "Standard deviation of the omission cost    : "},
    {TextId::InjectionDuplicationsDeviation, "Standard deviation of the duplication cost : "},
    {TextId::GeneTreeNumber, "{1}:\t"},
    {TextId::TreeInPhylip, "(*) in PHYLIP format:"},
    {TextId::TreeInPseudographics, "(*) drawn in text:"},
    {TextId::TreeInformation, "(*) facts:"},
    {TextId::TreeNumberOfNodes, " nodes            :  "},
    {TextId::TreeNumberOfLeaves, " leaves           :  "},
    {TextId::TreeHeight, " height (depth)   :  "},
    {TextId::TreeLargestDegree, " largest degree   :  "},
    {TextId::TreeSizeInMemory, " size in memory   : ~"},
    {TextId::TreeBytes, " bytes."},
};

}  // namespace

Catalogue englishCatalogue() {
  return {kEntries, static_cast<int>(sizeof kEntries / sizeof kEntries[0])};
}
