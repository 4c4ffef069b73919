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
};

}  // namespace

Catalogue russianCatalogue() {
  return {kEntries, static_cast<int>(sizeof kEntries / sizeof kEntries[0])};
}
