#pragma once

#include <ostream>
#include <sstream>
#include <string>

// Sends everything written to a standard stream (std::cout, std::cerr, ...)
// into a string while the object lives, so tests can compare exact bytes.
class StreamCapture {
 public:
  explicit StreamCapture(std::ostream& stream) : stream_(stream), saved_(stream.rdbuf()) {
    stream_.rdbuf(buffer_.rdbuf());
  }
  ~StreamCapture() { stream_.rdbuf(saved_); }
  StreamCapture(const StreamCapture&) = delete;
  StreamCapture& operator=(const StreamCapture&) = delete;

  std::string text() const { return buffer_.str(); }

 private:
  std::ostream& stream_;
  std::streambuf* saved_;
  std::ostringstream buffer_;
};

// The first line of a message, line end included; the lines after it of an
// input error explain where and what to do.
inline std::string firstLine(const std::string& text) {
  return text.substr(0, text.find('\n') + 1);
}
