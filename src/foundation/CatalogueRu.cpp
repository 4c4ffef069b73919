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

    // input

    // preparation of the gene trees

    // search

    // progress line

    // injection

    // output

    // trees

    // analysis and report
};

}  // namespace

Catalogue russianCatalogue() {
  return {kEntries, static_cast<int>(sizeof kEntries / sizeof kEntries[0])};
}
