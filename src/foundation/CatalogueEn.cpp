// The English texts, ASCII only. Same ids and the same placeholders as the
// Russian catalogue; keep the groups in the order of TextId.
#include "foundation/Texts.h"

namespace {

const CatalogueEntry kEntries[] = {
    // app
    {TextId::ReadingData, "Reading data... "},

    // settings

    // options and help

    // input

    // preparation of the gene trees

    // search

    // progress line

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
