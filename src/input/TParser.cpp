/*
 * Writes parse errors with the file name and a line: the current line from line(), or a given line
 * and column.
 */
#include "input/TParser.h"

#include <iostream>

int TParser::yyerror(const char* message) {
  std::cerr << "(\"" << fileName_ << "\", line " << line() << "): " << message << "." << std::endl;
  return 1;
}

int TParser::errorAt(int line, long long column, const std::string& message) {
  std::cerr << "(\"" << fileName_ << "\", line " << line << ", column " << column
            << "): " << message << "." << std::endl;
  return 1;
}
