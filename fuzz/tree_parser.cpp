// Both grammars of the tree files on the same bytes: the gene-trees grammar
// (lengths, variables) and the species-trees grammar (name lists). Every tree
// read is printed back, so a malformed tree would show in the printer too.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "Quiet.h"
#include "foundation/ClArray.h"
#include "input/TreeParser.h"

namespace {

void parseAndPrint(const std::string& text, bool speciesGrammar) {
  std::istringstream in(text);
  ClArray trees;
  TreeParser parser(in, String("fuzz.tree"), &trees);
  if (speciesGrammar)
    parser.xxparse();
  else
    parser.yyparse();
  std::ostringstream out;
  for (int i = 0; i < trees.size(); ++i) {
    if (const Clonable* tree = trees[i])
      tree->printOn(out);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Quiet quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  parseAndPrint(text, false);
  parseAndPrint(text, true);
  return 0;
}
