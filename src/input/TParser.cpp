#include "input/TParser.h"

#include <iostream>

int TParser::yyerror(const char* message) {
  std::cerr << "(\"" << fileName_ << "\", line " << line() << "): " << message << "." << std::endl;
  return 1;
}
