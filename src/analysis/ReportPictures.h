#pragma once

#include <iosfwd>

#include "analysis/Gistogram.h"
#include "analysis/ReportTexts.h"
#include "analysis/SpeciesEvents.h"

// Inline SVG pictures of the analysis report (setting ReportPictures). Text
// is written in the report's language and encoding; names are escaped for XML.

// The histogram as a bar chart: bins on the x axis labelled by their
// centres, gene counts on the y axis, each bar's count above it.
void writeHistogramSvg(std::ostream& os, const Gistogram& histogram,
                       const ReportTexts& texts = ReportTexts());

// The species tree as a cladogram with the duplications and losses of every
// branch, each marked by its letter; scenario 0 counts all genes, 1 the genes left after the
// anomalous ones are removed.
void writeSpeciesTreeSvg(std::ostream& os, const SpeciesEvents& events, int scenario,
                         const ReportTexts& texts = ReportTexts());
