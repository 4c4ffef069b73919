// The wording, the estimate and the pace of the live status line.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "foundation/Texts.h"
#include "output/ProgressLine.h"

namespace {

using Clock = ProgressLine::Clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

// Seconds are rounded to the nearest whole one, so 0.4 gives 0:00 and 59.6 gives 1:00. Hours
// appear from 3600 on and do not wrap at 24, so 360000 gives 100:00:00. Negative values show as
// 0:00.
TEST(ProgressLineTest, ClockTextReadsAsMinutesOrHours) {
  struct Case {
    double seconds;
    const char* text;
  } const cases[] = {
      {0, "0:00"},         {0.4, "0:00"},   {59.6, "1:00"},
      {61, "1:01"},        {3599, "59:59"}, {3600, "1:00:00"},
      {86399, "23:59:59"}, {-5, "0:00"},    {360000, "100:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgressLine::clockText(c.seconds), c.text) << c.seconds;
}

// With no try finished there is no pace yet, and the estimate is -1. Once all 10 tries are done,
// nothing is left and the estimate is 0.
TEST(ProgressLineTest, TimeLeftFollowsThePaceOfTheTriesDone) {
  const Clock::time_point start{};
  ProgressLine line(10, start);
  EXPECT_EQ(line.secondsLeft(start + seconds(5)), -1.0);
  line.tryDone(50.0);
  line.tryDone(40.0);
  // Two tries in 8 s: 4 s each, 8 tries to go.
  EXPECT_DOUBLE_EQ(line.secondsLeft(start + seconds(8)), 32.0);
  for (int i = 0; i < 8; ++i) line.tryDone(40.0);
  EXPECT_DOUBLE_EQ(line.secondsLeft(start + seconds(40)), 0.0);
}

// With no finished try, the best cost and the remaining time are left out. After 7 tries in 14 s
// the pace is 2 s a try, and 13 tries remain, so about 0:26 is left. The cost is shown to three
// decimals, 113.267. Russian is restored before the check so a failure cannot leave English on for
// later tests.
TEST(ProgressLineTest, TextInBothLanguages) {
  const Clock::time_point start{};
  ProgressLine line(20, start);
  EXPECT_EQ(line.text(start + seconds(3)), "[попыток 0/20, прошло 0:03]");
  for (int i = 0; i < 7; ++i) line.tryDone(113.26666);
  EXPECT_EQ(line.text(start + seconds(14)),
            "[попыток 7/20, лучшая цена 113.267, прошло 0:14, осталось ~0:26]");
  setLanguage(Language::English);
  const std::string english = line.text(start + seconds(14));
  setLanguage(Language::Russian);
  EXPECT_EQ(english, "[7/20 tries, best cost 113.267, 0:14 elapsed, ~0:26 left]");
}

// A redraw is allowed once at least 250 ms have passed since the last allowed one. Refused calls
// do not move that mark: after refusals at 100 and 249, the call at 250 is allowed. The call at
// 260 is refused and the one at 900 is allowed.
TEST(ProgressLineTest, RedrawsAtMostFourTimesASecond) {
  const Clock::time_point start{};
  ProgressLine line(5, start);
  struct Step {
    int atMs;
    bool allowed;
  } const steps[] = {{0, true}, {100, false}, {249, false}, {250, true}, {260, false}, {900, true}};
  for (const Step& s : steps)
    EXPECT_EQ(line.mayRedraw(start + milliseconds(s.atMs)), s.allowed) << s.atMs;
}

}  // namespace
