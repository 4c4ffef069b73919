#pragma once

#include <string>

#include "foundation/String.h"

// Base of the parsers of one input file: knows the file's name and reports
// errors with it and the current line.
class TParser {
 public:
  explicit TParser(const String& fileName) : fileName_(fileName) {}
  virtual ~TParser() = default;
  TParser(const TParser&) = delete;
  TParser& operator=(const TParser&) = delete;

  virtual int line() const = 0;
  // Writes ("file", line N): message. to the error stream; returns 1.
  virtual int yyerror(const char* message);
  // The same with the column of a position that is not the current one:
  // ("file", line N, column C): message. Returns 1.
  int errorAt(int line, long long column, const std::string& message);

  const String& fileName() const { return fileName_; }

 private:
  String fileName_;
};
