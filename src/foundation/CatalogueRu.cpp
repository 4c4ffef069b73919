// The Russian texts: the program's own wording, byte for byte (KOI8-R in the
// binary). Keep the groups in the order of TextId and apart from each other.
#include "foundation/Texts.h"

namespace {

// Pairs each TextId with its Russian wording. The layout marks follow the English table: a
// trailing space or ": " leaves room for a value written after it, as in the cost labels with
// their padded colons. " * " starts a log step and " ! " a warning, and a newline inside a text
// such as RunFinished or SecondsInLog ends the line. Switching language therefore keeps the layout
// of the log and the console.
const CatalogueEntry kEntries[] = {
    // app
    {TextId::ReadingData, "Чтение данных... "},
    {TextId::ResumeWouldReplaceList,
     "Ошибка: ResumeCalculations = true, а NumberOfRandomSpeciesTrees = 0: результат заданного "
     "дерева видов заменил бы список деревьев в файле '{1}'. Задайте NumberOfRandomSpeciesTrees > "
     "0 (-t), чтобы продолжить этот список, или другой файл результатов (ResultFileName, -R), или "
     "ResumeCalculations = false."},
    {TextId::TriesSetToZero,
     "Значение NumberOfRandSpeciesTrees изменено на 0 в связи с тем, что значение InjectOnly равно "
     "true."},
    {TextId::BadLeafNameRule,
     "Ошибка: значение SpeciesFromLeafName = {1} не распознано; задайте whole, "
     "prefix:<разделитель>, suffix:<разделитель> или пустое значение (таблица генов)."},
    {TextId::GenesTableNotRead, "Неудача при вводе таблицы генов."},
    {TextId::GeneTreesNotRead, "Неудача при вводе деревьев генов."},
    {TextId::NoGeneTree, "В файле нет ни одного дерева генов (?)"},
    {TextId::LeafSpeciesInLog,
     " * Виды генов берутся из имён листьев (SpeciesFromLeafName = {1})."},
    {TextId::LeafSpeciesFailed, "Неудача при определении видов по именам листьев."},
    {TextId::SpeciesTreeNotRead, "Неудача при вводе дерева видов."},
    {TextId::NoSpeciesTree, "В файле нет дерева видов (?)"},
    {TextId::PreparingData, "Предобработка данных... "},
    {TextId::CheckingGeneTrees, " * Проверяю деревья генов."},
    {TextId::GenesRemoved, "! {1} генов удалены ! "},
    {TextId::GeneTreesDoNotFit, "Деревья генов не соответствуют дереву видов (?)"},
    {TextId::CheckSkipped, " * Проверка деревья генов ПРОПУЩЕНА."},
    {TextId::MergingSubtrees, " * Объединяю поддеревья принадлежащие одному виду."},
    {TextId::PreparedTreesTitle, "Деревья генов после предобработки:"},
    {TextId::ProximityTitle, "Матрица близости видов (на диагонали стоят суммы чисел по строкам):"},
    {TextId::WritingGeneTreeFiles, " * Создаю файлы с обработанными деревьями генов."},
    {TextId::LookingForBadGenes, "Поиск генов, мешающих вложению... "},
    {TextId::AnalysisFailed, "Анализ вложений накрылся."},
    {TextId::RunFinished,
     "Работа программы успешно завершена.\nКоллектив разработчиков благодарит Вас за её "
     "использование.\n"},
    {TextId::ProcessLost,
     "Ошибка: связь с процессом {1} потеряна (процесс завершился или недоступен); расчёт "
     "остановлен. Сохранённые ранее результаты остались в файле результатов."},
    {TextId::ProcessGotBadData, "Ошибка: процесс {1} получил искажённые данные."},
    {TextId::ClockSeed, "RandomNumberSeed = {1}"},

    // settings
    {TextId::BadSettingValue, "Ошибка: значение {1} = {2} недопустимо; {3}."},
    {TextId::BadSettingsFileValue,
     "Ошибка: файл настроек \"{1}\", строка {2}: значение {3} = \"{4}\" недопустимо; {5}."},
    {TextId::BadCommandLineValue,
     "Ошибка: параметр командной строки {1}: значение \"{2}\" недопустимо; {3}."},
    {TextId::SetNonNegativeNumber, "задайте число >= 0"},
    {TextId::SetAutosavePeriod, "задайте 0 (сохранять только в конце) или положительное число"},
    {TextId::SetVisitOrder, "задайте целое число от 0 до 4"},
    {TextId::SetZeroOrPositive, "задайте 0 или положительное число"},
    {TextId::SetThreads, "задайте 0 (все ядра процессора) или положительное число"},
    {TextId::SetLanguage, "задайте ru (по-русски) или en (по-английски)"},
    {TextId::SetTextEncoding, "задайте KOI8-R или UTF-8"},
    {TextId::ControlByteInValue,
     "значение содержит управляющий байт {1} (позиция {2}); уберите его"},
    {TextId::ExpectInteger,
     "ожидается целое число в десятичной записи от -2147483648 до 2147483647"},
    {TextId::ExpectReal, "ожидается конечное десятичное число, например 0.5 или 1e-3"},
    {TextId::ExpectBoolean, "ожидается true или false (также True, TRUE, yes, no, 1, 0)"},
    {TextId::UnrecognisedSettingsLine, "Следующая строка файла настроек не распознана :\n"},
    {TextId::NotAnOption, "Что такое {1}?"},
    {TextId::UnknownOption, "Неизвесный параметр "},
    {TextId::MissingSetting, "Ошибка: попытка извлечь несуществующий параметр"},

    // options and help

    // input

    // preparation of the gene trees

    // search
    {TextId::WritingInjectionsInLog, " * Пишу вложение в файл "},
    {TextId::InjectionDone, "Вложение успешно осуществлено."},
    {TextId::InjectionsWrittenTo, "Вложение помещено в файл "},
    {TextId::WritingResultTreeInLog, " * Пишу результирующее дерево видов в файл "},
    {TextId::OptimizedInjectionFailed, "Неудача при вложении оптимизированных деревьев."},
    {TextId::LengthsFailed, "Ошибка при определении длин на дереве видов."},
    {TextId::Improved, "Качество вложения удалось повысить."},
    {TextId::ResultTreeWrittenTo, "Результирующее дерево видов помещено в файл "},
    {TextId::EffectivePasses, "Число  эффективных  проходов : "},
    {TextId::InitialCost, "Начальная   цена   вложения  : "},
    {TextId::ResultingCost, "Результирующая цена вложения : "},
    {TextId::ResultTreeInLog, "Результирующее дерево видов :"},
    {TextId::OptimizingInjection, "Оптимизация вложения:"},
    {TextId::OptimizingInLog, " * Оптимизирую вложение.\n"},
    {TextId::NotImproved, "Качество вложения повысить не удалось."},
    {TextId::GivenTreeCost, "Цена вложения заданного дерева : "},
    {TextId::OptimizerTime, " * Алгоритм оптимизации работал < "},
    {TextId::Seconds, " секунд."},
    {TextId::InjectingInitialTrees, "Вложение исходных деревьев... "},
    {TextId::InitialInjectionFailed, "Неудача при вложении исходных деревьев."},
    {TextId::OptimizationOff, " * Оптимизация вложения выключена."},
    {TextId::BestTreeTitle, "Лучшее дерево видов :"},
    {TextId::BestTreesTitle, "Лучшие деревья видов :"},
    {TextId::OtherTreesTitle, "Остальные оптимизированные деревья видов :"},
    {TextId::OptimizingInjectionsInLog, " * Оптимизирую вложения."},
    {TextId::SearchStarts, "Начало циклической оптимизации."},
    {TextId::NegativeListSize,
     "Ошибка: NumberOfResultSpeciesTrees = {1} - размер списка лучших деревьев не может быть "
     "отрицательным."},
    {TextId::NewMinimum, " - новый минимум !"},
    {TextId::NewMinimumInLog, "Достигнут новый минимум цены вложения!"},
    {TextId::PlaceInList, "Дерево видов заняло {1}-е место из {2} в списке лучших."},
    {TextId::ListSaved, "Текущий список лучших деревьев видов записан в файл."},
    {TextId::NoResults,
     "Нет результатов: список лучших деревьев видов пуст (задайте NumberOfRandomSpeciesTrees > 0 "
     "или продолжите расчёт из файла {1})"},
    {TextId::ResultsWrittenTo, "Результаты работы помещены в файл "},
    {TextId::MinimumCost, "Минимум цены вложения : "},
    {TextId::InjectionFailedInLog, "Morvex: ОШИБКА при попытке вложения.\n"},
    {TextId::AmbiguousMove, "(%-[) - спорный переход."},
    {TextId::BestVariantFailed,
     "Morvex: ОШИБКА при выборе лучшего варианта локального\n        устройства модифицируемого "
     "дерева"},
    {TextId::MaximizeFailed, "Ошибка: в maximize()."},
    {TextId::PassInjectionFailed, "Неудача при вложении деревьев после {1}-го прохода."},
    {TextId::UnknownVisitOrder, "Ошибка: Неизвестный порядок обхода."},
    {TextId::ResumedInjectionFailed, "Неудача при вложении в прочитанное дерево."},
    {TextId::ReadingEarlierResults, "Обработка предыдущих результатов... "},
    {TextId::ReadingEarlierResultsInLog, " * Считываю результаты предыдущего запуска."},
    {TextId::SpeciesTreesNotRead, "Неудача при вводе деревьев видов."},
    {TextId::CostCorrected,
     " ! Дерево {1} файла \"{2}\": записана цена {3}, а вложение стоит {4}; цена исправлена."},
    {TextId::EmptyResultsFile,
     "файл \"{1}\" не содержит ни одного дерева; поиск начинается с пустого списка."},
    {TextId::EmptyResultsFileInLog, " ! Файл результатов пуст."},
    {TextId::RandomTreeFailed, "Кошмарная ошибка при рандомизации дерева видов!!!"},
    {TextId::ListingSpeciesInLog, " * Готовлю список используемых видов."},
    {TextId::SpeciesListTitle, "Список используемых видов:"},
    {TextId::ProximityInLog, " * Вычисляю матрицу локальной близости видов в деревьях генов."},
    {TextId::WritingResultsInLog, " * Пишу список деревьев видов в файл \"{1}\"."},
    {TextId::BackupFailed, "Не удаётся сохранить копию файла '{1}' как '{2}'."},
    {TextId::DamagedResultsKept,
     "В файле '{1}' ошибка: прочитаны деревья до неё; исходный файл сохранён как '{2}'."},
    {TextId::NoBackupName, "Не удаётся подобрать имя для копии файла '{1}'."},

    // progress line

    // injection
    {TextId::IllegalCast, "ВНИМАНИЕ! нелигальное преобразование {1}& в DuplicationsTree& !"},
    {TextId::InternalErrorIn, "Внутренняя ошибка в {1}"},
    {TextId::TooFewLeavesHead, "TreeInjection: ОШИБКА: у дерева"},
    {TextId::TooFewLeavesTail, "меньше трёх листьев - задача бессодержательна."},
    {TextId::LengthsLost, "Ошибка: потеря информации о длине рёбер."},
    {TextId::GeneNotFound,
     "TreeInjection: ОШИБКА: не смог найти идентификатор гена \"{1}\" в дереве"},
    {TextId::ImagesApart,
     "Внутренняя ошибка: образы листьев дерева генов \"{1}\" не лежат в одном дереве видов."},
    {TextId::InjectorFailedInLog, "TreeInjector: ОШИБКА при попытке вложения дерева\n"},

    // output
    {TextId::LogTitle, "{1}: Log-файл программы {2}."},
    {TextId::CommandLineInLog, "Командная строка:"},
    {TextId::SettingsInLog, "--- Значения глобальных устоновок программы :"},
    {TextId::FinishedInLog, " * Работа программы успешно завершена."},
    {TextId::RunTimeInLog, " * Программа работала < "},
    {TextId::SecondsInLog, " секунд.\n"},
    {TextId::InitialTreesTitle, "*****   Исходные деревья генов.   *****"},
    {TextId::InitialSpeciesTreeTitle, "*****   Исходное дерево  видов.   *****"},
    {TextId::CheckDone, " * Проверка деревьев генов завершена."},
    {TextId::GeneTreesFine, " * Деревья генов -- в порядке."},
    {TextId::SomeTreesCut, " ! Некоторые из деревьев генов были урезаны."},
    {TextId::CutTreesTitle, "*****  Урезанные деревья генов.   *****"},
    {TextId::AbsentGenesTitle,
     "Список имён генов, отсутствующих в дереве видов ({1} штук из {2}):"},
    {TextId::DroppedTreesTitle,
     "Удалены деревья генов, в которых осталось меньше трёх генов ({1} штук):"},
    {TextId::DroppedTreePosition, " ! {1}-е дерево"},
    {TextId::DroppedTreeGenesLeft, ": генов осталось {1}."},
    {TextId::InitialInjectionsTitle, "Вложения исходных деревьев :"},
    {TextId::InitialInjectionsCost, "Цена вложения исходных деревьев : "},
    {TextId::OptimizedInjectionsTitle, "Вложения оптимизированных деревьев :"},
    {TextId::OptimizedInjectionsCost, "Цена вложения результирующих деревьев : "},
    {TextId::TryHeader, "########## Попытка \x98{1} ##########"},
    {TextId::NewRandomTree, "Порождено новое случайное дерево видов:"},
    {TextId::SameNameAsSource,
     " ! Файл '{1}' не записан: его имя совпадает с именем исходного файла. Задайте имя с другим "
     "расширением."},
    {TextId::CannotWriteFile,
     "Не удаётся записать файл '{1}' ({2}). Проверьте, что папка существует и доступна для "
     "записи."},
    {TextId::FileWrittenInLog, " * Записан файл '{1}'."},

    // trees
    {TextId::SubtreeKindDiffers,
     "Предупреждение: тип поддерева ({1}) отличен от типа дерева ({2})."},

    // analysis and report
};

}  // namespace

// Built the same way as englishCatalogue(): the count comes from this array's own size, so the
// Russian table may hold a different number of entries from the English one without any change
// here. Each call returns a new Catalogue over the one static array.
Catalogue russianCatalogue() {
  return {kEntries, static_cast<int>(sizeof kEntries / sizeof kEntries[0])};
}
