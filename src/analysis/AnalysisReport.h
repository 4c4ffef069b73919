#pragma once

#include <iosfwd>

#include "analysis/AnalysisResults.h"
#include "analysis/ReportTexts.h"
#include "analysis/SpeciesEvents.h"
#include "foundation/String.h"

// The HTML report of the injection analysis, written in three
// steps: the beginning before the statistics, one section-0 row per tree
// while the statistics are computed, and the rest once they all exist.
// The simple mode writes only two bare tables. The texts are in the current
// language; under `encoding` Utf8 they are converted to UTF-8 and the page says
// so in its head, while names are written as they were read (see ReportTexts).

// Page head; in normal mode also the title block, the contents and the
// opening of section 0. `pictures` adds the species-tree picture to the contents.
void writeReportBeginning(std::ostream& os, const String& fileName, bool simpleMode,
                          bool pictures = false, TextEncoding encoding = TextEncoding::Koi8r);
// One row of section 0 (normal mode only).
void writeReportTreeRow(std::ostream& os, int treeNumber, const String& treeName,
                        const GeneTreeSummary& summary);
// Everything after section 0, the page foot included. With `pictures` (normal
// mode) the histograms are drawn as SVG bar charts and the species tree is
// drawn with its duplications and losses, with and without the anomalous genes.
// The sections are made side by side on up to `threads` threads.
void writeReportRest(std::ostream& os, const AnalysisResults& results, bool simpleMode,
                     const SpeciesEvents* pictures = nullptr,
                     TextEncoding encoding = TextEncoding::Koi8r, int threads = 1);

// The tree's number in words ("Gene tree 3" in English), followed by its
// quoted name when it has one.
String treeLabel(int treeNumber, const String& treeName, const ReportTexts& texts = ReportTexts());
