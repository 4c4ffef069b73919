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
};

}  // namespace

Catalogue russianCatalogue() {
  return {kEntries, static_cast<int>(sizeof kEntries / sizeof kEntries[0])};
}
