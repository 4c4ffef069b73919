#pragma once

#include <iosfwd>

#include "trees/Tree.h"

// Draws the subtree at `node` in pseudographics, one line per node, children
// last to first; gene leaves show their species in brackets. Kept with the
// trees because every layer's failure reports draw the tree they failed on.
void drawTree(const Tree& node, std::ostream& os);
