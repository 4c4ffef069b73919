// The Russian texts: the program's own wording, byte for byte (KOI8-R in the
// binary). Keep the groups in the order of TextId and apart from each other.
#include "foundation/Texts.h"

namespace {

const CatalogueEntry kEntries[] = {
    // app
    {TextId::ReadingData, "Чтение данных... "},

    // settings

    // options and help
    {TextId::CommandLineHelp,
     "Формат командной строки:\n"
     "   Morvex [параметр1] [параметр2] [...]\n"
     "\n"
     "Параметры:\n"
     "   -s<FileName> - имя файла установок (параметров) программы,\n"
     "   -T<FileName> - имя файла, содержащего таблицу принадлежности генов.\n"
     "   -G<FileName> - имя файла, содержащего деревья генов,\n"
     "   -S<FileName> - имя файла, содержащего дерево  видов,\n"
     "   -R<FileName> - имя файла для помещения результатов,\n"
     "   -L<FileName> - имя файла протокола,\n"
     "   -t<Integer>  - число попыток оптимизации со случайным деревом видов.\n"
     "   -j<Integer>  - число потоков вычислений (0 - все ядра процессора).\n"
     "\n"
     "(Бес)полезная информация:\n"
     " * Угловые скобки обозначают переменные; их вводить не нужно. ;)\n"
     " * Любой параметр можно опустить (на что указывают квадратные скобки).\n"
     " * Порядок задания параметров командной строки не важен.\n"
     " * Строчные и заглавные буквы в командной строке различаются.\n"
     " * Параметры командной строки \"перекрывают\" соответствущие настройки из файла.\n"
     " * Поддерживаются \"длинные\" имена файлов (под Win9x).\n"
     " * Пример командной строки: \"Morvex -SSpeciesTree01.ph -T0\"."},
    {TextId::VersionLine, "{1}, версия {2} (сборка {3})"},
    {TextId::UnknownOption,
     "Неизвесный параметр {1}. Список параметров выводит команда Morvex --help."},
    {TextId::StrayArgument,
     "Что такое {1}? Параметры начинаются с \"-\" (например, -GTrees.gt или "
     "--gene-trees=Trees.gt); список выводит команда Morvex --help."},
    {TextId::OptionNeedsValue,
     "Ошибка: у параметра {1} нет значения. Укажите его после \"=\" или следующим словом, "
     "например {1}=5."},
    {TextId::BadOptionValue,
     "Ошибка: параметр командной строки {1}: значение \"{2}\" недопустимо; {3}."},
    {TextId::ProgramDescription,
     "Программа оптимизации и анализа вложения деревьев генов в дерево видов."},
    {TextId::ProgramVersionLine, "Версия {1} (Build {2})."},
    {TextId::OutOfMemory,
     "ОШИБКА: Программа не может захватить достаточноый объём динамической памяти."},

    // input
    {TextId::TreeErrorPlace, "  {1}, строка {2}, позиция {3}: {4}."},
    {TextId::TreeUnexpected, "здесь не может стоять {1}"},
    {TextId::TreeExpectedAdvice,
     "  Здесь может стоять {1}. Исправьте файл в этом месте и запустите программу снова."},
    {TextId::TreeListOr, " или "},
    {TextId::TreeTokenEnd, "конец файла"},
    {TextId::TreeTokenName, "имя"},
    {TextId::TreeTokenNumber, "число"},
    {TextId::TreeTokenVariable, "переменная дерева"},
    {TextId::TreeTokenNamed, "имя \"{1}\""},
    {TextId::TreeTokenVariableNamed, "переменная {1}"},
    {TextId::TreeTokenNumberText, "число {1}"},
    {TextId::TreeTokenByte, "байт {1}"},
    {TextId::TreeEndInsideTree, "файл кончился внутри дерева"},
    {TextId::TreeEndInsideTreeAdvice,
     "  Закройте каждую скобку \"(\" скобкой \")\" и завершите каждое дерево знаком \";\"."},
    {TextId::TreeUndefinedVariable, "переменной {1} ещё не задано дерево"},
    {TextId::TreeUndefinedVariableAdvice,
     "  Задайте его до первого использования переменной, например: {1} = (a,b);"},
    {TextId::TreeNegativeLengthAdvice,
     "  Длина ветви не может быть отрицательной: исправьте число или уберите длину вместе с "
     "\":\"."},
    {TextId::TreeBadTokenAdvice,
     "  Исправьте текст в этом месте: имя в кавычках закрывается второй кавычкой ' (кавычка внутри "
     "имени пишется дважды), управляющих байтов в нём быть не должно, а число должно быть "
     "конечным."},
    {TextId::TreeControlByteAdvice,
     "  В тексте дерева есть байт, который не является текстом: сохраните файл как обычный текст и "
     "запустите программу снова."},
    {TextId::TreeTooDeepAdvice,
     "  Деревья вложены глубже, чем позволяет программа ({1} уровней): проверьте скобки."},
    {TextId::TreeTooLargeAdvice,
     "  Проверьте использование переменных деревьев: дерево, много раз удвоенное через переменную, "
     "становится слишком большим."},
    {TextId::GenesTableError, "Ошибка в таблице генов '{1}', строка {2}, позиция {3}: {4}."},
    {TextId::GenesTableControlByte, "управляющий байт {1} внутри имени"},
    {TextId::GenesTableControlByteAdvice,
     "  Сохраните файл как обычный текст без управляющих символов."},
    {TextId::GenesTableFieldCount,
     "в строке {1} полей, а нужно два: ген и его вид через табуляцию или пробелы"},
    {TextId::GenesTableFieldCountAdvice,
     "  Исправьте строку или сделайте её комментарием знаком #."},
    {TextId::GenesTableUnfinishedRecord, "запись вида {1} не закончена"},
    {TextId::GenesTableUnfinishedRecordAdvice,
     "  Закончите её знаком \";\" или \"}\", например: {1} = {ген1, ген2}; Пока запись не "
     "закончена, она не учитывается."},
    {TextId::GenesTableEmpty, "Таблица генов '{1}' не содержит ни одной законченной записи."},
    {TextId::GenesTableEmptyAdvice,
     "  Запишите по записи на вид: ВИД = {ген1, ген2}; или по строке на ген: ген<TAB>вид."},
    {TextId::SettingsFilePlace, "  {1}, строка {2}, позиция {3}:"},
    {TextId::SettingsFileNoKey,
     "  Перед знаком \"=\" нет имени параметра: допишите его или сделайте строку комментарием, "
     "начав её с \";\"."},
    {TextId::SettingsFileUnknownKey,
     "  Параметра {1} нет (регистр букв важен). Исправьте имя или сделайте строку комментарием, "
     "начав её с \";\"; все параметры перечислены в файле, который программа пишет, когда файла "
     "настроек нет."},
    {TextId::SettingsFileUnknownKeyNear,
     "  Параметра {1} нет (регистр букв важен); возможно, имелся в виду {2}."},
    {TextId::CannotOpenForReading, "Не удаётся открыть файл '{1}' на чтение."},
    {TextId::OpenedForReading, " * Файл '{1}' успешно открыт на чтение."},
    {TextId::CannotOpenForWriting, "Не удаётся открыть файл '{1}' на запись."},
    {TextId::OpenedForWriting, " * Файл '{1}' успешно открыт на запись."},
    {TextId::FileNotCreated, " Файл не создан."},
    {TextId::EarlierFileKept, " Прежний файл сохранён без изменений."},
    {TextId::CannotWriteFile,
     "Не удаётся записать файл '{1}' ({2}).{3} Проверьте место на диске и права на запись."},
    {TextId::WriteProblemFolder, "это папка"},
    {TextId::WriteProblemNoFolder, "нет папки '{1}'"},
    {TextId::WriteProblemClosedFolder, "папка '{1}' закрыта на запись"},
    {TextId::CannotOpenForWritingBecause,
     "Не удаётся открыть файл '{1}' на запись: {2}. Задайте другое имя файла или папку, открытую "
     "на запись."},
    {TextId::LeafWithoutSpecies,
     "Лист '{1}' дерева генов {2} ({3}) не даёт имени вида по правилу SpeciesFromLeafName = {4}. "
     "Исправьте имя листа или правило, либо задайте таблицу генов."},
    {TextId::LogIgnoredLengths,
     " ! Длины ветвей в файле '{1}' ({2}) прочитаны и не учитываются: у дерева видов длин нет."},
    {TextId::LogReadingGenesTable, " * Читаю таблицу принадлежности генов видам."},
    {TextId::LogGenesTableRead, " * Чтение таблицы генов успешно завершено."},
    {TextId::LogReadingGeneTrees, " * Читаю деревья генов."},
    {TextId::LogGeneTreesRead, " * Чтение деревьев генов успешно завершено."},
    {TextId::LogGeneTreesCount, " * Прочтено {1} деревьев генов."},
    {TextId::LogReadingSpeciesTrees, " * Читаю деревья видов."},
    {TextId::LogSpeciesTreesError, " ! Ошибка в файле с деревьями видов."},
    {TextId::LogSpeciesTreesRead, " * Чтение деревьев видов успешно завершено."},
    {TextId::LogSpeciesTreesCount, " * Прочтено {1} деревьев видов."},
    {TextId::LogReadingSpeciesTree, " * Читаю дерево видов."},
    {TextId::LogSpeciesTreeError, " ! Ошибка в файле с деревом видов."},
    {TextId::LogSeveralSpeciesTrees, " ? Обнаружено {1} деревьев видов (?) Использую первое."},
    {TextId::LogSpeciesTreeRead, " * Чтение дерева видов успешно завершено."},

    // preparation of the gene trees
    {TextId::RemovedGenesHead,
     " ! Удалены гены, вид которых неизвестен или отсутствует в дереве видов ({1}):"},
    {TextId::RemovedGeneOfSpecies, "     {1} (вид {2})"},
    {TextId::RemovedGeneWithoutSpecies, "     {1} (гена нет в таблице генов)"},
    {TextId::RemovedGenesMore, "   и ещё {1}, см. протокол."},
    {TextId::RemovedGenesMoreNoLog,
     "   и ещё {1}; полный список пишется в протокол (LogAllowed = true)."},
    {TextId::DroppedGeneTrees,
     " ! Отброшено деревьев генов, в которых осталось меньше трёх генов: {1}; их список - в "
     "протоколе."},
    {TextId::DroppedGeneTreesNoLog,
     " ! Отброшено деревьев генов, в которых осталось меньше трёх генов: {1}; список - в протоколе "
     "(LogAllowed = true)."},
    {TextId::LogRemovingLengths, " * Удаляю из деревьев генов информацию о длинах ветвей."},
    {TextId::LogLengthsSetToOne, "Длины рёбер всех деревьев установлены в единицу."},
    {TextId::LogScaleHead, "Длины рёбер "},
    {TextId::LogScaleUp, "-го дерева генов увеличены в "},
    {TextId::LogScaleDown, "-го дерева генов уменьшины в "},
    {TextId::LogScaleTail, " раз(а)."},
    {TextId::SpeciesTreeTooSmall, "В дереве видов меньше трёх листьев - задача бессодержательна."},
    {TextId::SpeciesTreeRepeated,
     "В дереве видов вид '{1}' встречается более одного раза; исправьте дерево видов."},

    // search

    // progress line
    {TextId::ProgressStarting, "[попыток {1}/{2}, прошло {3}]"},
    {TextId::ProgressStatus, "[попыток {1}/{2}, лучшая цена {3}, прошло {4}, осталось ~{5}]"},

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
