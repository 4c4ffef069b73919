/*
 * Turns the bytes of a stream into tokens for the tree parser: lex() skips blanks, line ends and
 * the three comment kinds, then hands a word, number or quoted name to its scanner, or returns a
 * lone byte as a token of its own kind. Bytes come through a fixed buffer that refill() tops up;
 * peekByte, peekAhead and getByte read from it, while getByte and countLine keep line_ and column_
 * current for the token places lex records. quotedLine reads back into the same buffer, so it can
 * only show places a refill has not yet moved away. Names ending in "$" are looked up in the
 * scanner's own variable list and added on first use.
 */
#include "input/TreeScanner.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "foundation/LineExcerpt.h"
#include "input/TTreeVariable.h"

namespace {

// Buffer size in bytes, and so the most that one read asks of the stream.
constexpr size_t kChunk = 1 << 16;

// A - Z, a - z, "_" and the bytes 0x80 - 0xF1 (in KOI8-R: pseudographics,
// the lowercase Cyrillic letters and part of the uppercase ones).
bool isLetter(int c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= 0x80 && c <= 0xF1);
}

bool isDigit(int c) {
  return c >= '0' && c <= '9';
}

bool isControl(int c) {
  return (c >= 0 && c < 0x20) || c == 0x7F;
}

std::string byteText(int c) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", c);
  return text;
}

bool isNameByte(int c) {
  return isLetter(c) || isDigit(c) || c == '.' || c == '+' || c == '-';
}

}  // namespace

TreeScanner::TreeScanner(std::istream& in) : in_(in), buffer_(kChunk) {}

void TreeScanner::lexerError(const char* message) {
  std::cerr << message << std::endl;
  std::exit(2);
}

bool TreeScanner::refill() {
  if (atEnd_)
    return false;
  // Unread bytes move to the front so that a look a few bytes ahead never
  // straddles a refill. Only a full buffer is moved: the bytes read last stay
  // where they are, for quoting in a message.
  if (end_ == buffer_.size() && pos_ > 0) {
    std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(pos_),
              buffer_.begin() + static_cast<std::ptrdiff_t>(end_), buffer_.begin());
    end_ -= pos_;
    pos_ = 0;
  }
  // Reads into the free tail; a short read near the end still counts its bytes, and only a read of
  // zero bytes sets atEnd_.
  in_.read(buffer_.data() + end_, static_cast<std::streamsize>(buffer_.size() - end_));
  if (in_.bad())
    lexerError("input in the tree scanner failed");
  const auto got = static_cast<size_t>(in_.gcount());
  end_ += got;
  if (got == 0)
    atEnd_ = true;
  return got > 0;
}

int TreeScanner::peekAhead(size_t ahead) {
  // A loop, as one refill may add fewer bytes than needed: with pos_ 65535, end_ 65536 and ahead
  // 2, the unread byte moves to index 0 and the read fills in behind it.
  while (pos_ + ahead >= end_) {
    if (!refill())
      return kEof;
  }
  return static_cast<unsigned char>(buffer_[pos_ + ahead]);
}

void TreeScanner::countLine() {
  // Saturates instead of overflowing on absurdly long inputs.
  if (line_ < INT_MAX)
    ++line_;
  column_ = 1;
}

void TreeScanner::skipLineComment() {
  for (;;) {
    int c = getByte();
    if (c == kEof)
      return;
    if (c == '\n') {
      countLine();
      return;
    }
    if (c == '/' && peekByte() == '*') {
      getByte();
      skipBlockComment();
      return;
    }
  }
}

void TreeScanner::skipBlockComment() {
  for (;;) {
    int c = getByte();
    // An unclosed block comment ends quietly at the end of the input.
    if (c == kEof)
      return;
    if (c == '\n') {
      countLine();
    } else if (c == '*' && peekByte() == '/') {
      getByte();
      return;
    }
  }
}

// Name bytes after the first also take digits, '.', '+' and '-'; "ab.1" is a name, while "ab.1$"
// is a variable whose name keeps the "$".
int TreeScanner::scanWord(int first, TreeTokenValue& value) {
  std::string text(1, static_cast<char>(first));
  while (isNameByte(peekByte())) text += static_cast<char>(getByte());
  if (peekByte() != '$') {
    value.name = std::make_unique<String>(text.c_str());
    return treetoken::kName;
  }
  text += static_cast<char>(getByte());
  auto* variable = dynamic_cast<TTreeVariable*>(variables_.find(text.c_str()));
  if (variable == nullptr) {
    variable = static_cast<TTreeVariable*>(variables_.add(
        std::make_unique<TTreeVariable>(String(text.c_str()), treetoken::kVariable)));
  }
  value.variable = variable;
  return treetoken::kVariable;
}

void TreeScanner::skipBracketComment() {
  for (;;) {
    int c = getByte();
    // Brackets do not nest: in "[a[b]c]" the comment ends at the first ']', so "c" and "]" are
    // read as tokens.
    if (c == kEof || c == ']')
      return;
    if (c == '\n')
      countLine();
  }
}

inline void TreeScanner::takeDigits(std::string& text) {
  while (isDigit(peekByte())) text += static_cast<char>(getByte());
}

// `first` is a digit, a "." before a digit, or a sign before either.
int TreeScanner::scanNumber(int first, TreeTokenValue& value) {
  std::string text(1, static_cast<char>(first));
  bool real = first == '.';
  takeDigits(text);
  if (!real && peekByte() == '.') {
    text += static_cast<char>(getByte());
    real = true;
    takeDigits(text);
  }
  // An exponent only when digits follow: "1e" and "1ex" keep their old reading.
  const int e = peekByte();
  if (e == 'e' || e == 'E') {
    // The 'e' is still unread, so the byte after it is one place ahead.
    const int next = peekAhead(1);
    const bool signed_ = next == '+' || next == '-';
    if (isDigit(next) || (signed_ && isDigit(peekAhead(2)))) {
      text += static_cast<char>(getByte());
      if (signed_)
        text += static_cast<char>(getByte());
      takeDigits(text);
      real = true;
    }
  }
  if (real) {
    value.real = std::strtod(text.c_str(), nullptr);
    // strtod gives infinity for a value such as "1e999"; that becomes a bad token rather than a
    // length.
    if (!std::isfinite(value.real)) {
      value.name = std::make_unique<String>(("number " + text + " is out of range").c_str());
      return treetoken::kBadToken;
    }
    value.text = std::move(text);
    return treetoken::kReal;
  }
  const bool negative = first == '-';
  int n = 0;
  // The sign byte is skipped here; it only chooses the sign below. "99999999999" saturates at
  // INT_MAX, and "-99999999999" gives -INT_MAX.
  for (char digit : text) {
    if (!isDigit(static_cast<unsigned char>(digit)))
      continue;
    int d = digit - '0';
    // n > (INT_MAX - d) / 10 holds exactly when n * 10 + d would pass INT_MAX.
    n = (n > (INT_MAX - d) / 10) ? INT_MAX : n * 10 + d;
  }
  value.integer = negative ? -n : n;
  value.text = std::move(text);
  return treetoken::kInteger;
}

int TreeScanner::scanQuotedName(TreeTokenValue& value) {
  std::string text;
  for (;;) {
    // The place of each byte is kept before it is read, so a control-byte message points at that
    // byte rather than at the opening quote.
    const int line = line_;
    const long long column = column_;
    int c = getByte();
    if (c == kEof) {
      value.name = std::make_unique<String>("quoted name is not closed");
      return treetoken::kBadToken;
    }
    if (c == '\'') {
      if (peekByte() != '\'')
        break;
      getByte();  // '' stands for one quote
    } else if (isControl(c)) {
      tokenLine_ = line;
      tokenColumn_ = column;
      value.name = std::make_unique<String>(
          ("control byte " + byteText(c) + " inside a quoted name").c_str());
      return treetoken::kBadToken;
    }
    text += static_cast<char>(c);
  }
  value.name = std::make_unique<String>(text.c_str());
  return treetoken::kName;
}

std::string TreeScanner::quotedLine(int line, long long column) const {
  // Only the bytes since the last refill are held; a place earlier than that
  // cannot be quoted, which is rare enough to go without.
  const long long back = column_ - column;
  // `back` counts the bytes between that place and the next byte; with column_ 10 and column 7 it
  // is 3, and those 3 bytes must still lie before pos_.
  if (line != line_ || back < 0 || static_cast<size_t>(back) > pos_)
    return std::string();
  const size_t at = pos_ - static_cast<size_t>(back);
  size_t from = at;
  while (from > 0 && buffer_[from - 1] != '\n') --from;
  size_t to = at;
  while (to < end_ && buffer_[to] != '\n' && buffer_[to] != '\r') ++to;
  return quotedWithCaret(std::string(buffer_.begin() + from, buffer_.begin() + to), at - from);
}

int TreeScanner::lex(TreeTokenValue& value) {
  if (!started_) {
    started_ = true;
    if (peekAhead(0) == 0xEF && peekAhead(1) == 0xBB && peekAhead(2) == 0xBF)
      pos_ += 3;  // a byte-order mark is not text
  }
  for (;;) {
    tokenLine_ = line_;
    tokenColumn_ = column_;
    int c = getByte();
    if (c == kEof)
      return treetoken::kEndOfInput;
    if (c == ' ' || c == '\t')
      continue;
    if (c == '\n') {
      countLine();
      continue;
    }
    // A lone CR, not before LF or the end, falls through and is returned as byte 13.
    if (c == '\r' && (peekByte() == '\n' || peekByte() == kEof))
      continue;  // CR LF line end
    if (c == '/' && peekByte() == '/') {
      getByte();
      skipLineComment();
      continue;
    }
    if (c == '/' && peekByte() == '*') {
      getByte();
      skipBlockComment();
      continue;
    }
    if (c == '[') {
      skipBracketComment();
      continue;
    }
    if (c == '\'')
      return scanQuotedName(value);
    if (isLetter(c))
      return scanWord(c, value);
    // ".5" starts a number; a "." not before a digit is returned as a byte.
    if (isDigit(c) || (c == '.' && isDigit(peekByte())))
      return scanNumber(c, value);
    // A sign starts a number only before a digit or ".digit"; "-x" gives the byte '-' and then the
    // name "x".
    if ((c == '-' || c == '+') &&
        (isDigit(peekByte()) || (peekByte() == '.' && isDigit(peekAhead(1)))))
      return scanNumber(c, value);
    return c;
  }
}
