// The Russian texts: the program's own wording, byte for byte (KOI8-R in the
// binary). Keep the groups in the order of TextId and apart from each other.
#include "foundation/Texts.h"

namespace {

const CatalogueEntry kEntries[] = {
    // app
    {TextId::ReadingData, "Чтение данных... "},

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
    {TextId::ReportTitle, "Списки информации о генах и COG'ах"},
    {TextId::ReportIntroduction,
     "Это - выходной файл программы Morvex, содержащий различные сведения о соответствии отдельных "
     "генов и деревьев генов вложению вцелом."},
    {TextId::ReportContents, "Содержание"},
    {TextId::ReportPart0Title, "Раздел 0. Средние величины ПпЦВ внутри ДдГ."},
    {TextId::ReportPart1Title, "Раздел 1. &quot;Сквозной&quot; список ПпЦВ."},
    {TextId::ReportPart2Title, "Раздел 2. Список ПпЦВ, сгруппированых по ДдГ."},
    {TextId::ReportPart3Title, "Раздел 3. Список ПпЦВ, сгруппированых по видам."},
    {TextId::ReportPart4Title, "Раздел 4. Статистика по ценам вложения ДдГ."},
    {TextId::ReportPart5Title, "Раздел 5. Статистика по ПпЦВ и рассеиванию в разных ДдГ."},
    {TextId::ReportPart6Title, "Раздел 6. Гистограммы распределения ЦВ в ДГ."},
    {TextId::ReportAppendixTitle, "Приложение A. Условные обозначения и сокращения."},
    {TextId::AbbreviationCost, "ЦВ - цена вложения"},
    {TextId::AbbreviationCosts, "ЦцВв - цены вложений"},
    {TextId::AbbreviationCostDelta, "ПЦВ - приращение цены вложения"},
    {TextId::AbbreviationCostDeltas, "ПпЦВ - приращения цены вложения"},
    {TextId::AbbreviationSpeciesTree, "ДВ - дерево видов"},
    {TextId::AbbreviationSpeciesTrees, "ДдВ - деревья видов"},
    {TextId::AbbreviationGeneTree, "ДГ - дерево генов (белков)"},
    {TextId::AbbreviationGeneTrees, "ДдГ - деревья генов (белков)"},
    {TextId::AbbreviationDeviation, "СКО - среднеквадратичное отклонение"},
    {TextId::ColumnGeneName, "имя гена"},
    {TextId::ColumnSpeciesName, "имя вида"},
    {TextId::ColumnTreeName, "имя ДГ"},
    {TextId::ColumnCostDeltaPercent, "ПЦВ (%)"},
    {TextId::ColumnCostDeltaPValue, "p-value ПЦВ"},
    {TextId::ColumnLength, "длина"},
    {TextId::ColumnDispersion, "рас-<br>сеи-<br>вание"},
    {TextId::ColumnDispersionPValue, "p-value рас-<br>сеи-<br>вания"},
    {TextId::ColumnDeviationFromTreeMean, "откл-е<br>от ср.<br>ЦВ по<br>дереву"},
    {TextId::ColumnNeighbours, "соседи"},
    {TextId::ColumnNumber, "No."},
    {TextId::ColumnMeanCostDelta, "среднее<br>ПЦВ"},
    {TextId::ColumnCostDeltaSigma, "СКО<br>ПпЦВ"},
    {TextId::ColumnTreeNumberShort, "No<br>ДГ"},
    {TextId::ColumnRankByCost, "No<br>по<br>ЦВ"},
    {TextId::ColumnCost, "ЦВ"},
    {TextId::ColumnNumberOfGenes, "число<br>генов"},
    {TextId::ColumnNormalizedCost, "нормир.<br>ЦВ ДГ"},
    {TextId::ColumnNormalizedCostDeviation, "откл. ЦВ<br>ДГ от ср."},
    {TextId::ColumnNormalizedCostDeviationInSigmas, "тоже / &sigma;"},
    {TextId::ColumnMeanSpread, "среднее<br>разбегание"},
    {TextId::ColumnTreeNumber, "No. ДГ"},
    {TextId::ColumnMeanDispersion, "среднее<br>рассеи-<br>вание"},
    {TextId::ColumnMeanDispersionPValue, "p-value<br>среднего<br>рассеи-<br>вания"},
    {TextId::ColumnMeanCostDeltaPValue, "p-value<br>среднего<br>ПЦВ"},
    {TextId::ColumnCog, "КОГ"},
    {TextId::ColumnGene, "ген"},
    {TextId::ColumnSpecies, "вид"},
    {TextId::SpeciesRow, "Вид &laquo;{1}&raquo;"},
    {TextId::TreeLabel, "{1}-е ДГ"},
    {TextId::NamedTreeLabel, "{1}-е ДГ: &laquo;{2}&raquo;"},
    {TextId::MeanCostOfTrees, "Средняя ЦВ ДдГ: "},
    {TextId::DeviationOfCosts, "Несмещённая дисперсия ЦцВ ДдГ: "},
    {TextId::MeanNormalizedCost, "Средняя нормированная ЦВ ДдГ: "},
    {TextId::DeviationOfNormalizedCosts, "Несмещённая дисперсия нормированых ЦцВ ДдГ: "},
    {TextId::MeanOfMeanDispersions, "Среднее (среднего рассеивания) по всем ДдГ: "},
    {TextId::DeviationOfMeanDispersions, "Несмещённая дисперсия среднего рассеивания: "},
    {TextId::MeanOfMeanCostDeltas, "Среднее (среднего ПпЦВ по ДГ) по всем ДдГ: "},
    {TextId::DeviationOfMeanCostDeltas, "Несмещённая дисперсия среднего ПпЦВ ДГ: "},
    {TextId::SimpleTable1Title, "Таблица 1. Распределение артефактных генов по КОГам"},
    {TextId::SimpleTable2Title, "Таблица 2. КОГи в порядке убывания &lt;R<sub>g</sub>&gt;"},
    {TextId::TreePictureTitle, "Рисунок. Дерево видов: дупликации и потери на ветвях."},
    {TextId::TreePictureAllGenes, "Все гены"},
    {TextId::TreePictureNoAnomalousGenes,
     "Аномальных генов нет: второй рисунок совпал бы с первым."},
    {TextId::TreePictureWithoutAnomalousGenes, "Без аномальных генов (удалено {1})"},
    {TextId::HistogramAxisCostDelta,
     "Приращение цены вложения при удалении гена (ПЦВ), %; подписи - середины интервалов"},
    {TextId::HistogramAxisGenes, "Число генов"},
    {TextId::HistogramEmpty, "нет генов с ПЦВ &lt;= 0"},
    {TextId::DuplicationsMark, "Д"},
    {TextId::LossesMark, "П"},
    {TextId::DuplicationsLegend, " - дупликации на ветви, "},
    {TextId::LossesLegend, " - потери (пропуски вида) на ветви"},
    {TextId::AnalysisStarting, " * Начинаю анализ вложений."},
    {TextId::AnalysisCostRatioReplaced, " * Коэффициент стоимости заменён на "},
    {TextId::AnalysisWritingReport, " * Пишу список ПпЦВ в файл \"{1}\"."},
    {TextId::EventsWritingTrees, " * Пишу деревья со статистикой в соответствующие файлы."},
    {TextId::EventsNonGainScenario, " * Non-Gain сценарий:"},
    {TextId::EventsDuplicationsTree, " 1) Дерево дупликаций:"},
    {TextId::EventsSumOfDuplicationsTree, " 2) Дерево сумм дупликаций:"},
    {TextId::EventsSumOfLossesTree, " 3) Дерево сумм потерь:"},
    {TextId::EventsRemovingAnomalousGenes, " * Удаляю аномальные гены."},
    {TextId::EventsNoAnomalousGene, " * Ни один из генов не был признан аномальным."},
    {TextId::EventsAnomalousGenesRemoved, " * Аномальные гены удалены из ДдГ ({1})."},
    {TextId::EventsGainScenario, " * Gain сценарий:"},
    {TextId::EventsGainsTree, " * Дерево приобретений:"},
    {TextId::EventsLossesPerAnomalousGene, " ! Доля потерь на 1 аномальный ген: {1}"},
    {TextId::EventsSpeciesNotInTree,
     "Вид '{1}' гена '{2}' не найден в дереве видов; его приобретение не учтено."},
    {TextId::CannotRemoveGene, "Не удаётся удалить ген '{1}' из дерева генов."},
    // Column names of the tables: the same in every language, so that one
    // script reads the tables of any run.
    {TextId::GenesTableColumns,
     "gene\tspecies\ttree_number\ttree\tcost_change\tcost_change_percent\tdispersion\tcost_change_"
     "p_value\tdispersion_p_value\tanomalous"},
    {TextId::EventsTableColumns,
     "node\tparent\tname\tspecies\tduplications\tomissions\tlosses\tduplications_without_"
     "anomalous\tomissions_without_anomalous\tlosses_without_anomalous\tgains"},

    // injection printing
    {TextId::UnnamedNodeMark, "■"},
    {TextId::UnnamedGeneTreeRoot, "GeneRoot_≤{1}"},
    {TextId::InjectionNumber, "{1}-е вложение."},
    {TextId::SortedInjectionNumber, "{1}-е ({2}-е) вложение."},
    {TextId::InjectionAsTable, "Табличная запись:"},
    {TextId::InjectionInPhylip, "Запись в PHYLIP-формате:"},
    {TextId::InjectionCost, "Цена вложения      : "},
    {TextId::InjectionCostOfOmissions, "За счёт пропусков  : "},
    {TextId::InjectionCostOfDuplications, "За счёт дупликаций : "},
    {TextId::TotalInjectionCost, "Суммарная цена вложения : "},
    {TextId::InjectionDuplicationsTree, "Дерево дупликаций :"},
    {TextId::InjectionStatisticsTitle, "***** Статистика вложения *****"},
    {TextId::InjectionLargeTreesScaled, "(Включено подавление \"больших\" деревьев генов.)"},
    {TextId::InjectionMeanCost, "Среднее качество вложения : "},
    {TextId::InjectionMeanOmissions, "Среднее цена пропусков    : "},
    {TextId::InjectionMeanDuplications, "Среднее цена дупликаций   : "},
    {TextId::InjectionCostDeviation, "Стандартное отклонение качества вложения : "},
    {TextId::InjectionOmissionsDeviation, "Стандартное отклонение цены пропусков    : "},
    {TextId::InjectionDuplicationsDeviation, "Стандартное отклонение цены дупликаций   : "},
    {TextId::GeneTreeNumber, "{1}-е:\t"},
    {TextId::TreeInPhylip, "(*) запись в PHYLIP-формате:"},
    {TextId::TreeInPseudographics, "(*) изобразение в псевдографическом виде:"},
    {TextId::TreeInformation, "(*) информация:"},
    {TextId::TreeNumberOfNodes, " число вершин     :  "},
    {TextId::TreeNumberOfLeaves, " число листьев    :  "},
    {TextId::TreeHeight, " высота (глубина) :  "},
    {TextId::TreeLargestDegree, " макс. степень    :  "},
    {TextId::TreeSizeInMemory, " размер в памяти  : ~"},
    {TextId::TreeBytes, " байт."},
};

}  // namespace

Catalogue russianCatalogue() {
  return {kEntries, static_cast<int>(sizeof kEntries / sizeof kEntries[0])};
}
