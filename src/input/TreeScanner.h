#pragma once

#include <iosfwd>
#include <memory>
#include <string>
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
// A token that cannot be read (an unclosed quoted name, a control byte inside
// one); its value's name holds the message.
constexpr int kBadToken = 262;
}  // namespace treetoken

// What a token carries besides its kind.
struct TreeTokenValue {
  double real = 0.0;                  // REAL
  int integer = 0;                    // INTEGER
  TTreeVariable* variable = nullptr;  // VARIABLE; owned by the scanner's variable list
  std::unique_ptr<String> name;       // NAME; the message of a bad token
  std::string text;                   // REAL and INTEGER as written, sign included
};

// The scanner of the tree-file language: names, "$" variables, numbers,
// "//" and "/* */" comments, and line counting. Beyond the original
// language it also takes what other tools write: a byte-order mark at the
// start, CR LF line ends, 'quoted names' ('' for a quote), numbers with a
// sign or an exponent, and "[...]" comments. None of these could appear in
// an accepted file before, so such files read exactly as they did.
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
  // Where the last token returned by lex() started (column: byte in its line, from 1).
  int tokenLine() const { return tokenLine_; }
  long long tokenColumn() const { return tokenColumn_; }
  TVariableList& variables() { return variables_; }
  // The line of (line, column), as far as it is still in the read buffer,
  // quoted with a caret under that place (quotedWithCaret). Empty when the
  // place is no longer held.
  std::string quotedLine(int line, long long column) const;

 protected:
  // The input cannot be read any further: writes the message and ends the
  // process with status 2.
  [[noreturn]] virtual void lexerError(const char* message);

 private:
  static constexpr int kEof = -1;

  // The next byte, unread; kEof at the end. Inline: it runs once per input byte.
  int peekByte() { return pos_ < end_ ? static_cast<unsigned char>(buffer_[pos_]) : peekAhead(0); }
  // The byte `ahead` places after the next one, unread; kEof past the end.
  int peekAhead(size_t ahead);
  int getByte() {
    int c = peekByte();
    if (c != kEof) {
      ++pos_;
      ++column_;
    }
    return c;
  }
  bool refill();
  void countLine();
  // Skip a comment whose opening two bytes were read.
  void skipLineComment();
  void skipBlockComment();
  int scanWord(int first, TreeTokenValue& value);
  int scanNumber(int first, TreeTokenValue& value);
  int scanQuotedName(TreeTokenValue& value);
  void skipBracketComment();
  // Digits at the read position, appended to `text`.
  void takeDigits(std::string& text);

  std::istream& in_;
  std::vector<char> buffer_;
  size_t pos_ = 0;
  size_t end_ = 0;
  bool atEnd_ = false;
  int line_ = 1;
  long long column_ = 1;  // of the next byte; 64 bits, as a line may be longer than 2^31 bytes
  int tokenLine_ = 1;
  long long tokenColumn_ = 1;
  bool started_ = false;  // the byte-order mark test is done
  TVariableList variables_;
};
