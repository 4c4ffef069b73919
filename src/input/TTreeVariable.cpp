/*
 * Prints a variable's tree, if one is assigned, then a line end.
 */
#include "input/TTreeVariable.h"

#include <ostream>

void TTreeVariable::printon(std::ostream& os) const {
  if (tree)
    tree->printOn(os);
  os << std::endl;
}
