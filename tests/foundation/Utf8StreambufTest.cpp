#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "foundation/Utf8Streambuf.h"

namespace {

// A target that records what reaches it and how often it is flushed.
class RecordingBuffer : public std::stringbuf {
 public:
  int flushes = 0;

 protected:
  int sync() override {
    ++flushes;
    return std::stringbuf::sync();
  }
};

// "Данные" (data) in KOI8-R and in UTF-8.
const char* const kKoi8Data = "\xe4\xc1\xce\xce\xd9\xc5";
const char* const kUtf8Data = "\xd0\x94\xd0\xb0\xd0\xbd\xd0\xbd\xd1\x8b\xd0\xb5";

TEST(Utf8StreambufTest, RussianTextArrivesAsUtf8AndAsciiAsItIs) {
  struct Case {
    std::string written;
    std::string arrived;
  } const cases[] = {
      {std::string(kKoi8Data) + ": 12.5\n", std::string(kUtf8Data) + ": 12.5\n"},
      {"Q=3.25, min(#2)=3\n", "Q=3.25, min(#2)=3\n"},
      {"", ""},
  };
  for (const Case& c : cases) {
    RecordingBuffer target;
    Utf8Streambuf converter(&target);
    std::ostream out(&converter);
    out << c.written;
    EXPECT_EQ(target.str(), c.arrived) << c.written;
  }
}

TEST(Utf8StreambufTest, NothingIsHeldBackAndFlushesReachTheTarget) {
  RecordingBuffer target;
  Utf8Streambuf converter(&target);
  std::ostream out(&converter);
  // One byte at a time, as a progress mark is written, then a whole text.
  out.put('#');
  EXPECT_EQ(target.str(), "#");
  out << kKoi8Data;
  EXPECT_EQ(target.str(), std::string("#") + kUtf8Data);
  EXPECT_EQ(target.flushes, 0);
  out << std::flush;
  EXPECT_EQ(target.flushes, 1);
  out << std::endl;
  EXPECT_EQ(target.flushes, 2);
  EXPECT_TRUE(out.good());
}

}  // namespace
