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
};

}  // namespace

Catalogue englishCatalogue() {
  return {kEntries, static_cast<int>(sizeof kEntries / sizeof kEntries[0])};
}
