#pragma once

#include "analysis/AnalysisResults.h"
#include "analysis/SpeciesEvents.h"
#include "foundation/String.h"

// The analysis as tab-separated tables for scripts, beside the report and
// the event trees. Each returns 0, or -1 when its file cannot be written.
// Column names and yes/no are the same in every language and ASCII, and
// names are written as read, so the tables need no conversion under UTF-8.

// BadGenes.tsv (named after the report): one row per gene, in gene-tree
// order: gene, species, tree, cost change and its percentage, dispersion,
// the two p-values, anomalous yes/no. The rows are made on up to `threads`
// threads.
int writeGenesTable(const AnalysisResults& results, const String& reportFileName,
                    int threads = 1);

// Result-events.tsv (named after the results file): one row per species-tree
// node, the root first: its id and its parent's, its name, the species below
// it, and the duplications, omissions and losses with all genes and without
// the anomalous ones, and the gains.
int writeEventsTable(const SpeciesEvents& events, const String& resultFileName);
