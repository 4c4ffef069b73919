#pragma once

#include <chrono>
#include <string>

// What the live status line of a long search says: tries done of the total,
// the best cost, the time gone and an estimate of the time left. Kept apart
// from the terminal so that the wording, the estimate and the pace of
// redrawing can be checked without one.
class ProgressLine {
 public:
  using Clock = std::chrono::steady_clock;

  ProgressLine(int totalTries, Clock::time_point start);

  // A try has ended; `bestCost` is the best cost known after it.
  void tryDone(double bestCost);

  // The status as of `now`, e.g. "[7/20 tries, best cost 113.267, 0:12
  // elapsed, ~0:22 left]" in the current language.
  std::string text(Clock::time_point now) const;

  // Seconds still to go at the pace of the tries so far; -1 before the
  // first try has ended.
  double secondsLeft(Clock::time_point now) const;

  // True when a redraw at `now` keeps within a few redraws per second; a
  // redraw that is allowed is counted from then on.
  bool mayRedraw(Clock::time_point now);

  // "m:ss" below an hour, "h:mm:ss" from then on.
  static std::string clockText(double seconds);

  static constexpr std::chrono::milliseconds kRedrawPause{250};

 private:
  int total_;
  int done_ = 0;
  double best_ = 0.0;
  Clock::time_point start_;
  Clock::time_point lastRedraw_;
  bool drawn_ = false;
};
