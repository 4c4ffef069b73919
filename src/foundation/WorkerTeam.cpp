/*
 * Fork and join in which the caller and a fixed set of helpers each run one part of the same job.
 * run publishes job_, sets pending_ to the helper count and bumps generation_ under mutex_. Each
 * helper spins, then sleeps until generation_ differs from the last value it saw, runs its fixed
 * part, and decrements pending_. The helper that brings pending_ to zero wakes the caller.
 */
#include "foundation/WorkerTeam.h"

#include <system_error>

namespace {
// About ten microseconds of looking before sleeping.
constexpr int kSpins = 4000;
}  // namespace

WorkerTeam::WorkerTeam(int threads) {
  try {
    for (int part = 1; part < threads; ++part) helpers_.emplace_back([this, part] { help(part); });
  } catch (const std::system_error&) {
    // The system gives no more threads: a smaller team does the same work.
  }
}

WorkerTeam::~WorkerTeam() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  started_.notify_all();
  for (std::thread& t : helpers_) t.join();
}

void WorkerTeam::run(const std::function<void(int)>& job) {
  if (helpers_.empty()) {
    job(0);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    job_ = &job;
    pending_.store(static_cast<int>(helpers_.size()));
    generation_.fetch_add(1);
  }
  started_.notify_all();
  job(0);
  for (int i = 0; i < kSpins && pending_.load() != 0; ++i) std::this_thread::yield();
  std::unique_lock<std::mutex> lock(mutex_);
  finished_.wait(lock, [this] { return pending_.load() == 0; });
}

void WorkerTeam::help(int part) {
  // Starts equal to generation_'s initial 0, so a new helper waits for the first run.
  unsigned seen = 0;
  while (true) {
    for (int i = 0; i < kSpins && generation_.load() == seen; ++i) std::this_thread::yield();
    const std::function<void(int)>* job = nullptr;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      started_.wait(lock, [&] { return stopping_ || generation_.load() != seen; });
      if (stopping_)
        return;
      seen = generation_.load();
      job = job_;
    }
    (*job)(part);
    if (pending_.fetch_sub(1) == 1) {
      // Taking mutex_ before notifying keeps the wakeup from landing between the caller's
      // predicate check and its sleep.
      std::lock_guard<std::mutex> lock(mutex_);
      finished_.notify_one();
    }
  }
}
