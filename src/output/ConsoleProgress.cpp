/*
 * Places a StatusLineBuf between an output stream and the stream's own buffer, so all text written
 * passes through it; the line it shows comes from statusNow(), which words the ProgressLine.
 * tryDone updates the counts and asks for a redraw, and the destructor flushes, clears and gives
 * the stream its buffer back. When nothing was attached, buffer_ stays null and only the counts
 * change.
 */
#include "output/ConsoleProgress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iostream>

#include "foundation/ConsoleEncoding.h"
#include "output/StatusLineBuf.h"

namespace {

// A terminal that can take "\r" and an erase to the end of the line.
bool stdoutIsATerminal() {
  const char* term = std::getenv("TERM");
  // An unset TERM counts as a terminal; only "dumb" is refused.
  return isUserTerminal(STDOUT_FILENO) && (term == nullptr || std::strcmp(term, "dumb") != 0);
}

std::size_t terminalWidth() {
  winsize size{};
  // Falls back to 80 columns when the size cannot be read or is reported as zero.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
    return size.ws_col;
  return 80;
}

}  // namespace

ConsoleProgress::ConsoleProgress(int totalTries) : line_(totalTries, ProgressLine::Clock::now()) {
  if (stdoutIsATerminal())
    attach(std::cout, terminalWidth());
}

ConsoleProgress::ConsoleProgress(int totalTries, std::ostream& console, std::size_t width)
    : line_(totalTries, ProgressLine::Clock::now()) {
  attach(console, width);
}

ConsoleProgress::~ConsoleProgress() {
  if (buffer_ == nullptr)
    return;
  console_->flush();
  buffer_->clear();
  console_->rdbuf(saved_);
}

void ConsoleProgress::attach(std::ostream& console, std::size_t width) {
  console_ = &console;
  // Flushes before the swap so text already buffered goes out through the old buffer and not under
  // a status line.
  console.flush();
  saved_ = console.rdbuf();
  buffer_ = std::make_unique<StatusLineBuf>(saved_, width, [this] { return statusNow(); });
  console.rdbuf(buffer_.get());
}

void ConsoleProgress::tryDone(double bestCost) {
  line_.tryDone(bestCost);
  if (buffer_ == nullptr)
    return;
  lastText_.clear();  // the counts changed: worded anew whatever the pace
  buffer_->redraw();
}

std::string ConsoleProgress::statusNow() {
  const ProgressLine::Clock::time_point now = ProgressLine::Clock::now();
  // The cached text is reused while mayRedraw says no, so the wording changes only at
  // ProgressLine's pace; an empty cache forces new text.
  if (lastText_.empty() || line_.mayRedraw(now))
    lastText_ = line_.text(now);
  return lastText_;
}
