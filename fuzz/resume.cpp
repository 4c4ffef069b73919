// Resuming a search: the bytes are the results file of an earlier run, read
// back as the list of best species trees, re-priced against a small data set
// and written out again. The search itself runs no tries.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Quiet.h"
#include "app/RunParameters.h"
#include "foundation/ClArray.h"
#include "foundation/IntMatrix.h"
#include "input/GenesTable.h"
#include "input/TreeParser.h"
#include "search/OptimizationRuns.h"
#include "search/RandomTrees.h"
#include "search/preparation.h"
#include "settings/GlobalSettings.h"
#include "trees/SpeciesTree.h"

namespace {

// The data set of the search tests, so that their results files (the seeds)
// are over the same four species.
const char* const kGeneTrees = "((a_1,b_1),(c_1,d_1));\n((a_2,b_2),c_2);\n";
const char* const kGenesTable = "a = {a_1, a_2};\nb = {b_1, b_2};\nc = {c_1, c_2};\nd = {d_1};\n";

// Built once: the search only reads them.
struct Data {
  ClArray geneTrees;
  GenesTable table;
  SpeciesTree start;
  IntMatrix* proximity = nullptr;
  SearchParameters search;
  std::filesystem::path dir;
  std::string results;
};
Data* data = nullptr;

void set(const std::string& line) {
  if (globalSettings.set(String(line.c_str())) != 0) {
    std::fprintf(stderr, "setting refused: %s\n", line.c_str());
    std::abort();
  }
}

void removeScratch() {
  if (data != nullptr) {
    std::error_code ignored;
    std::filesystem::remove_all(data->dir, ignored);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  data = new Data;
  char pattern[] = "/tmp/morvex-fuzz-resume-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  data->dir = pattern;
  data->results = (data->dir / "Result.ph").string();
  std::atexit(removeScratch);

  setDefaultGlobalSettings();
  set("LogAllowed = false");
  set("ShowProgressBar = false");
  set("ResumeCalculations = true");
  set("NumberOfRandomSpeciesTrees = 0");
  set("ResultFileName = " + data->results);
  data->search = runParameters(globalSettings).search;

  std::istringstream trees(kGeneTrees);
  std::istringstream table(kGenesTable);
  if (TreeParser(trees, String("genes.gt"), &data->geneTrees).yyparse() != 0 ||
      data->table.readFrom(table) == -1) {
    std::fprintf(stderr, "the built-in data set does not read\n");
    std::abort();
  }
  setSpeciesOnGeneTrees(data->geneTrees, data->table);
  generateSpeciesTree(data->geneTrees, data->start);
  removeAbsentGenes(data->geneTrees, data->start);
  const unsigned n = static_cast<unsigned>(data->table.count());
  data->proximity = new IntMatrix(n, n);
  data->proximity->initialize();
  calculateProximity(*data->proximity, data->geneTrees, data->table);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  {
    std::ofstream file(data->results, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  }
  {
    const Quiet quiet;
    SpeciesTree tree(data->start);
    optimizeRandomSpeciesTrees(data->geneTrees, tree, data->table, *data->proximity, data->search);
  }
  // The results file and any backups of a damaged one go, so that every
  // input starts from the same folder.
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(data->dir, ignored))
    std::filesystem::remove(entry.path(), ignored);
  return 0;
}
