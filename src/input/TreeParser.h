#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

#include "foundation/ClArray.h"
#include "input/TParser.h"
#include "input/TreeScanner.h"

// Parser of the tree-file language, built for one file and used once. Two
// grammars share the scanner: yyparse reads gene trees (GeneTree nodes with
// branch lengths), xxparse reads species trees (SpeciesTree nodes, name
// lists, no lengths). Every tree statement appends a copy of its tree to the
// result array, in file order; trees appended before an error stay there.
//
// Both grammars also take what exported trees carry: a number or "a/b"
// support after ")" as the node's label, and lengths with a sign or an
// exponent (a negative one is refused at its position). Species trees
// accept lengths and drop them, counting how many.
//
// Both parse bottom-up with one token of lookahead and an explicit stack of
// at most kMaxStackDepth entries, so deep nesting ends in "parser stack
// overflow" instead of exhausting the process stack.
class TreeParser : public TParser, public TreeScanner {
 public:
  static constexpr int kInitialStackDepth = 200;
  static constexpr int kMaxStackDepth = 10000;
  // A tree statement of more nodes is refused: a few lines that double a
  // tree variable again and again would otherwise fill the memory.
  static constexpr std::size_t kMaxTreeNodes = 1000000;

  // `result` is not owned and must outlive the parser.
  TreeParser(std::istream& in, const String& fileName, ClArray* result);

  // 0: the whole input was read; 1: syntax error or undefined variable;
  // 2: parser stack overflow. Diagnostics go to the error stream.
  int yyparse();
  int xxparse();

  int line() const override { return lineNumber(); }
  // Branch lengths met in species trees: read, checked and dropped.
  int ignoredLengths() const { return ignoredLengths_; }

 protected:
  [[noreturn]] void lexerError(const char* message) override;

 private:
  int parse(bool speciesGrammar);
  // The lines under the first one of a message: where (when `what` is not
  // empty), the line of the file with a caret under the place, and `advice`.
  void explain(int line, long long column, const std::string& what, const std::string& advice);

  ClArray* result_;  // non-owning: the caller's array
  int ignoredLengths_ = 0;
};
