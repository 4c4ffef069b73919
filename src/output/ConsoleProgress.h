#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <streambuf>
#include <string>

#include "output/ProgressLine.h"

class StatusLineBuf;

// The live status line of a search from random trees. On a terminal it
// stands after the line being written and is redrawn as the tries end;
// when standard output is a pipe or a file nothing at all is added, so the
// run's text stays exactly what it is. Cleared when the object goes.
class ConsoleProgress {
 public:
  // On std::cout when standard output is a terminal; otherwise does nothing.
  explicit ConsoleProgress(int totalTries);
  // On `console` whatever it is, `width` columns wide (for tests).
  ConsoleProgress(int totalTries, std::ostream& console, std::size_t width);
  ~ConsoleProgress();
  ConsoleProgress(const ConsoleProgress&) = delete;
  ConsoleProgress& operator=(const ConsoleProgress&) = delete;

  // A try has ended, in try order; `bestCost` is the best cost after it.
  void tryDone(double bestCost);

  bool active() const { return buffer_ != nullptr; }

 private:
  void attach(std::ostream& console, std::size_t width);
  std::string statusNow();

  ProgressLine line_;
  std::string lastText_;
  std::ostream* console_ = nullptr;  // not owned
  std::streambuf* saved_ = nullptr;  // the console's own buffer, given back at the end
  std::unique_ptr<StatusLineBuf> buffer_;
};
