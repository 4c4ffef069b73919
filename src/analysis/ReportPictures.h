#pragma once

#include <iosfwd>

#include "analysis/Gistogram.h"
#include "analysis/SpeciesEvents.h"

// Inline SVG pictures of the analysis report (setting ReportPictures). Text
// is written in the report's own encoding; names are escaped for XML.

// The histogram as a bar chart: bins on the x axis labelled by their
// centres, gene counts on the y axis, each bar's count above it.
void writeHistogramSvg(std::ostream& os, const Gistogram& histogram);

// The species tree as a cladogram with the duplications (Д) and losses (П)
// of every branch; scenario 0 counts all genes, 1 the genes left after the
// anomalous ones are removed.
void writeSpeciesTreeSvg(std::ostream& os, const SpeciesEvents& events, int scenario);
