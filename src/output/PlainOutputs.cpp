/*
 * Makes the plain side outputs for scripts: file names derived from an output name, one-line
 * Newick text of a tree, a whole-or-nothing write of such a file, and numbers for table cells.
 * Callers build the text with newickLine or tableNumber, name the file with siblingFileName and
 * write it with writeSiblingFile, which also records each written file in the log.
 */
#include "output/PlainOutputs.h"

#include <cstdio>
#include <iostream>
#include <sstream>

#include "foundation/AtomicFile.h"
#include "foundation/Texts.h"
#include "output/LogFile.h"
#include "settings/GlobalSettings.h"
#include "trees/BioTree.h"
#include "trees/TreeWalk.h"

String siblingFileName(const String& name, const char* suffix) {
  const std::string text(name.c_str(), name.length());
  const size_t dot = text.rfind('.');
  const size_t slash = text.rfind('/');
  // Only a dot after the last slash starts an extension: "out.d/Result" keeps its whole name and
  // becomes "out.d/Result.nwk".
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  const std::string sibling = (hasExtension ? text.substr(0, dot) : text) + suffix;
  return String(sibling.c_str());
}

namespace {

std::string newickName(const String& name) {
  const std::string text(name.c_str(), name.length());
  // A name with none of these bytes is written bare; any one of them makes the whole name quoted.
  if (text.find_first_of(" \t()[]':;,") == std::string::npos)
    return text;
  std::string quoted = "'";
  // Quotes inside a name are doubled: it's becomes 'it''s'.
  for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

std::string newickLine(const Tree& tree) {
  std::ostringstream os;
  walkSubtree(
      tree,
      [&os](const Tree& n) {
        if (!n.isLeaf())
          os << "(";
      },
      [&os](const Tree&, unsigned) { os << ","; },
      [&os](const Tree& n) {
        if (!n.isLeaf())
          os << ")";
        os << newickName(n.name);
        const auto* bio = dynamic_cast<const BioTree*>(&n);
        // The root gets no length, and neither does a node that is not a BioTree; a length of
        // exactly 1.0 is also left out.
        if (n.parent() != nullptr && bio != nullptr && bio->length != 1.0)
          os << ":" << bio->length;
      });
  os << ";";
  return os.str();
}

bool writeSiblingFile(const String& name, const String& source, const std::string& text) {
  // Returning true here makes the refusal a warning, not a failed write.
  if (name == source) {
    std::cerr << textf(TextId::SameNameAsSource, name) << std::endl;
    return true;
  }
  // Replaced whole or not at all, like every file of the run.
  AtomicFile file;
  if (file.open(name.c_str()))
    file.stream() << text;
  // When open fails, nothing was written and isOpen() is false, so this one branch reports both
  // failures.
  if (!file.isOpen() || !file.commit()) {
    std::cerr << textf(TextId::CannotWriteOutputFile, name, file.error()) << std::endl;
    return false;
  }
  if (logAllowed())
    tlog << textf(TextId::FileWrittenInLog, name) << std::endl;
  return true;
}

std::string tableNumber(double value) {
  char text[32];
  // "%.10g" keeps ten significant digits and drops trailing zeros: 113.26712345678 becomes
  // "113.2671235" and 2.5 becomes "2.5".
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}
