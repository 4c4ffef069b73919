#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>

#include "foundation/ParallelText.h"

namespace {

// An item whose text varies in length and uses the stream's format: a
// buffer that did not take the format of the stream written to would show.
void item(int i, std::ostream& os) {
  os << i << ':' << (i + 0.123456789) / 7.0;
  for (int k = 0; k < i % 5; ++k) os << " pad";
  os << '\n';
}

std::string oneByOne(int count) {
  std::ostringstream os;
  os << std::setprecision(4) << std::fixed;
  for (int i = 0; i < count; ++i) item(i, os);
  return os.str();
}

}  // namespace

// The text is that of writing the items in order, whatever the number of
// threads, the length of a run, and how the items fall into batches.
TEST(ParallelTextTest, WritesTheItemsInOrderOnAnyNumberOfThreads) {
  struct Case {
    int count;
    int threads;
    int run;
  };
  const Case cases[] = {{0, 4, 1},   {1, 4, 1},    {7, 3, 1},    {9, 2, 2},
                        {100, 1, 8}, {100, 2, 8},  {1000, 3, 7}, {5000, 4, 256},
                        {257, 2, 256}, {40, 64, 1}};
  for (const Case& c : cases) {
    std::ostringstream os;
    os << std::setprecision(4) << std::fixed;
    writeInOrder(os, c.count, c.threads, item, c.run);
    EXPECT_EQ(os.str(), oneByOne(c.count))
        << c.count << " items, " << c.threads << " threads, runs of " << c.run;
  }
}
