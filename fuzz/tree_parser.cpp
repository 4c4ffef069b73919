// Both grammars of the tree files on the same bytes: the gene-trees grammar
// (lengths, variables) and the species-trees grammar (name lists). Every tree
// read is printed back, so a malformed tree would show in the printer too.
// The species trees are also written as the results file writes them and read
// back, as a resumed search does: that must give the same trees.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "Quiet.h"
#include "foundation/ClArray.h"
#include "input/TreeParser.h"
#include "output/TreePrinter.h"
#include "search/ResultsFile.h"
#include "trees/SpeciesTree.h"

namespace {

ClArray parse(const std::string& text, bool speciesGrammar) {
  std::istringstream in(text);
  ClArray trees;
  TreeParser parser(in, String("fuzz.tree"), &trees);
  if (speciesGrammar)
    parser.xxparse();
  else
    parser.yyparse();
  return trees;
}

void print(const ClArray& trees) {
  std::ostringstream out;
  for (int i = 0; i < trees.size(); ++i) {
    if (const Clonable* tree = trees[i])
      tree->printOn(out);
  }
}

// The trees one per line, without lengths, as a resumed search reads them.
std::string resultsText(const ClArray& trees) {
  std::ostringstream out;
  for (int i = 0; i < trees.size(); ++i) {
    if (const Tree* read = trees.at<Tree>(i)) {
      SpeciesTree tree;
      tree = *read;
      TreePrinter().phylipPrint(tree, out);
    }
  }
  return stripBranchLengths(out.str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string written, rewritten;
  {
    const Quiet quiet;
    print(parse(text, false));
    const ClArray species = parse(text, true);
    print(species);
    written = resultsText(species);
    rewritten = resultsText(parse(written, true));
  }
  if (rewritten != written) {
    std::fprintf(stderr, "species trees changed on reading them back:\n%s---\n%s", written.c_str(),
                 rewritten.c_str());
    std::abort();
  }
  return 0;
}
