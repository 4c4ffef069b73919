#pragma once

#include <string>

#include "foundation/String.h"
#include "trees/Tree.h"

// Files written beside the specified outputs for scripts and other tools:
// plain one-line Newick and tab-separated tables. Their names all come from
// siblingFileName, so each is the results or report name with another ending.

// `name` without its extension (from the last "." after the last "/"), then
// `suffix`: siblingFileName("out/Result.ph", ".nwk") is "out/Result.nwk".
String siblingFileName(const String& name, const char* suffix);

// The tree as one line of Newick ending in ";": names quoted ('' for a
// quote) when they hold a byte that Newick reserves, lengths other than 1.
std::string newickLine(const Tree& tree);

// Writes `text` to the file `name`, unless that is the file `source` it is
// named after (the user's own file is never replaced): then a warning, and
// nothing is written. False, with the message on the error stream, when the
// file cannot be written.
bool writeSiblingFile(const String& name, const String& source, const std::string& text);

// A number for a table cell: up to 10 significant digits.
std::string tableNumber(double value);
