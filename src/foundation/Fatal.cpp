/*
 * Prints the message on std::cerr, flushed by std::endl, then calls std::exit(1).
 */
#include "foundation/Fatal.h"

#include <cstdlib>
#include <iostream>

void fatalExit(const char* message) {
  std::cerr << message << std::endl;
  std::exit(1);
}
