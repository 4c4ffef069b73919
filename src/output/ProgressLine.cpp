/*
 * Keeps the counters behind the search's status line: tryDone advances the count and stores the
 * best cost, text words the status from them and the clock, and mayRedraw limits how often it is
 * redrawn. The time left is the average time per finished try times the tries still to go.
 */
#include "output/ProgressLine.h"

#include <cmath>
#include <cstdio>

#include "foundation/Texts.h"

ProgressLine::ProgressLine(int totalTries, Clock::time_point start)
    : total_(totalTries), start_(start), lastRedraw_(start) {}

void ProgressLine::tryDone(double bestCost) {
  ++done_;
  best_ = bestCost;
}

double ProgressLine::secondsLeft(Clock::time_point now) const {
  if (done_ <= 0)
    return -1.0;
  const double elapsed = std::chrono::duration<double>(now - start_).count();
  // More tries done than announced counts as none left, not a negative number.
  const int left = total_ > done_ ? total_ - done_ : 0;
  // 7 of 20 tries done in 12 s gives 12 / 7 * 13, about 22.3 s left.
  return elapsed / done_ * left;
}

std::string ProgressLine::text(Clock::time_point now) const {
  const double elapsed = std::chrono::duration<double>(now - start_).count();
  if (done_ <= 0)
    return textf(TextId::ProgressStarting, done_, total_, clockText(elapsed));
  return textf(TextId::ProgressStatus, done_, total_, best_, clockText(elapsed),
               clockText(secondsLeft(now)));
}

bool ProgressLine::mayRedraw(Clock::time_point now) {
  // The first call always passes; after that at least kRedrawPause must have gone by since the
  // last allowed redraw.
  if (drawn_ && now - lastRedraw_ < kRedrawPause)
    return false;
  drawn_ = true;
  lastRedraw_ = now;
  return true;
}

std::string ProgressLine::clockText(double seconds) {
  // Values of zero or below show as "0:00"; otherwise seconds are rounded to the nearest whole
  // second, so 3725.4 gives "1:02:05".
  const long long whole = seconds > 0 ? std::llround(seconds) : 0;
  const long long hours = whole / 3600;
  const long long minutes = whole / 60 % 60;
  const long long secs = whole % 60;
  char text[32];
  if (hours > 0)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", hours, minutes, secs);
  else
    std::snprintf(text, sizeof text, "%lld:%02lld", minutes, secs);
  return text;
}
