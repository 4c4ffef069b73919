#include "input/TreeScanner.h"

#include <climits>
#include <cstdlib>
#include <iostream>
#include <string>

#include "input/TTreeVariable.h"

namespace {

constexpr size_t kChunk = 1 << 16;

// A - Z, a - z, "_" and the bytes 0x80 - 0xF1 (in KOI8-R: pseudographics,
// the lowercase Cyrillic letters and part of the uppercase ones).
bool isLetter(int c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= 0x80 && c <= 0xF1);
}

bool isDigit(int c) {
  return c >= '0' && c <= '9';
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
  in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  if (in_.bad())
    lexerError("input in the tree scanner failed");
  pos_ = 0;
  end_ = static_cast<size_t>(in_.gcount());
  if (end_ == 0)
    atEnd_ = true;
  return end_ > 0;
}

int TreeScanner::peekByte() {
  if (pos_ == end_ && !refill())
    return kEof;
  return static_cast<unsigned char>(buffer_[pos_]);
}

int TreeScanner::getByte() {
  int c = peekByte();
  if (c != kEof)
    ++pos_;
  return c;
}

void TreeScanner::countLine() {
  // Saturates instead of overflowing on absurdly long inputs.
  if (line_ < INT_MAX)
    ++line_;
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

int TreeScanner::scanNumber(int first, TreeTokenValue& value) {
  std::string text(1, static_cast<char>(first));
  while (isDigit(peekByte())) text += static_cast<char>(getByte());
  bool real = first == '.';
  if (!real && peekByte() == '.') {
    text += static_cast<char>(getByte());
    real = true;
  }
  if (real) {
    while (isDigit(peekByte())) text += static_cast<char>(getByte());
    value.real = std::strtod(text.c_str(), nullptr);
    return treetoken::kReal;
  }
  int n = 0;
  for (char digit : text) {
    int d = digit - '0';
    n = (n > (INT_MAX - d) / 10) ? INT_MAX : n * 10 + d;
  }
  value.integer = n;
  return treetoken::kInteger;
}

int TreeScanner::lex(TreeTokenValue& value) {
  for (;;) {
    int c = getByte();
    if (c == kEof)
      return treetoken::kEndOfInput;
    if (c == ' ' || c == '\t')
      continue;
    if (c == '\n') {
      countLine();
      continue;
    }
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
    if (isLetter(c))
      return scanWord(c, value);
    if (isDigit(c) || (c == '.' && isDigit(peekByte())))
      return scanNumber(c, value);
    return c;
  }
}
