#pragma once

#include <iosfwd>
#include <memory>
#include <vector>

#include "foundation/String.h"
#include "input/TVariableList.h"

class TTreeVariable;

// Token kinds of the tree-file language. Every other byte is a token of its
// own whose kind is the byte value (0 .. 255), so even a zero byte is a token
// and never mistaken for the end of the input.
namespace treetoken {
constexpr int kEndOfInput = 256;
constexpr int kReal = 258;
constexpr int kInteger = 259;
constexpr int kVariable = 260;
constexpr int kName = 261;
}  // namespace treetoken

// What a token carries besides its kind.
struct TreeTokenValue {
  double real = 0.0;                  // REAL
  int integer = 0;                    // INTEGER
  TTreeVariable* variable = nullptr;  // VARIABLE; owned by the scanner's variable list
  std::unique_ptr<String> name;       // NAME
};

// The scanner of the tree-file language: names, "$" variables, numbers
// without sign or exponent, "//" and "/* */" comments, and line counting.
class TreeScanner {
 public:
  explicit TreeScanner(std::istream& in);
  virtual ~TreeScanner() = default;
  TreeScanner(const TreeScanner&) = delete;
  TreeScanner& operator=(const TreeScanner&) = delete;

  // Reads the next token and returns its kind; fills `value` as the kind says.
  int lex(TreeTokenValue& value);
  // 1 at the start; one more for every line end read, inside comments too.
  int lineNumber() const { return line_; }
  TVariableList& variables() { return variables_; }

 protected:
  // The input cannot be read any further: writes the message and ends the
  // process with status 2.
  [[noreturn]] virtual void lexerError(const char* message);

 private:
  static constexpr int kEof = -1;

  int peekByte();
  int getByte();
  bool refill();
  void countLine();
  // Skip a comment whose opening two bytes were read.
  void skipLineComment();
  void skipBlockComment();
  int scanWord(int first, TreeTokenValue& value);
  int scanNumber(int first, TreeTokenValue& value);

  std::istream& in_;
  std::vector<char> buffer_;
  size_t pos_ = 0;
  size_t end_ = 0;
  bool atEnd_ = false;
  int line_ = 1;
  TVariableList variables_;
};
