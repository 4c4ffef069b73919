#pragma once

#include <iostream>
#include <streambuf>

// The program writes its messages to the standard streams; a fuzzer running
// thousands of inputs a second must not. While alive, std::cout, std::cerr
// and std::clog swallow everything written to them.
class Quiet {
 public:
  Quiet()
      : out_(std::cout.rdbuf(&sink_)),
        err_(std::cerr.rdbuf(&sink_)),
        log_(std::clog.rdbuf(&sink_)) {}
  ~Quiet() {
    std::cout.rdbuf(out_);
    std::cerr.rdbuf(err_);
    std::clog.rdbuf(log_);
  }
  Quiet(const Quiet&) = delete;
  Quiet& operator=(const Quiet&) = delete;

 private:
  class Sink : public std::streambuf {
   protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  };

  Sink sink_;
  std::streambuf* out_;
  std::streambuf* err_;
  std::streambuf* log_;
};
