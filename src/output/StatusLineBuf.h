#pragma once

#include <cstddef>
#include <functional>
#include <streambuf>
#include <string>

// A stream buffer for a terminal that keeps a status text after the line
// being written: text written through it takes the status off first, and a
// flush puts it back, freshly worded. So the run's own text is never
// mixed with the status, and the status never wraps onto a second line: a
// status that does not fit after the line is left out until it does.
class StatusLineBuf : public std::streambuf {
 public:
  // `out` receives everything (not owned); `width`: columns of the terminal;
  // `status` words the status each time it is drawn.
  StatusLineBuf(std::streambuf* out, std::size_t width, std::function<std::string()> status);
  StatusLineBuf(const StatusLineBuf&) = delete;
  StatusLineBuf& operator=(const StatusLineBuf&) = delete;

  // Draws the status anew.
  void redraw();
  // Takes the status off for good.
  void clear();

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  void hide();
  void draw();

  std::streambuf* out_;  // not owned: the terminal's own buffer
  std::size_t width_;
  std::function<std::string()> status_;
  bool on_ = true;
  std::string partial_;  // the unfinished line, as written
  bool shown_ = false;
};
