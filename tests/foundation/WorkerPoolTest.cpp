/*
 * Checks WorkerPool with gtest. forEach must run each index once, with index 0 on the calling
 * thread, and submitted tasks must run on workers and all finish before the pool is destroyed. A
 * pool of zero workers runs a task in the caller, and threadsFor turns 0 into at least one thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "foundation/WorkerPool.h"

namespace {

TEST(WorkerPoolTest, ForEachRunsEveryPartOnceWithTheCallerTakingPartZero) {
  for (const int threads : {0, 1, 3}) {
    WorkerPool pool(threads);
    // Atomic counters, since parts may run at once on different threads; each must end at exactly
    // 1.
    std::vector<std::atomic<int>> runs(17);
    std::thread::id partZeroThread;
    pool.forEach(17, [&](int k) {
      ++runs[static_cast<size_t>(k)];
      if (k == 0)
        partZeroThread = std::this_thread::get_id();
    });
    for (const std::atomic<int>& r : runs) EXPECT_EQ(r.load(), 1) << threads << " threads";
    EXPECT_EQ(partZeroThread, std::this_thread::get_id());
  }
}

TEST(WorkerPoolTest, SubmittedTasksRunOnTheWorkersAndAllFinishBeforeThePoolIsGone) {
  std::atomic<int> done{0};
  std::mutex mutex;
  std::set<std::thread::id> ran;
  {
    // The pool lives in an inner block, so its destruction must wait for all 50 tasks before done
    // is read.
    WorkerPool pool(2);
    EXPECT_EQ(pool.size(), 2);
    for (int i = 0; i < 50; ++i) {
      pool.submit([&] {
        {
          std::lock_guard<std::mutex> lock(mutex);
          ran.insert(std::this_thread::get_id());
        }
        ++done;
      });
    }
  }
  EXPECT_EQ(done.load(), 50);
  // With two workers, no task may have run on the thread that submitted it.
  EXPECT_EQ(ran.count(std::this_thread::get_id()), 0u);
}

TEST(WorkerPoolTest, WithoutWorkersATaskRunsInTheCaller) {
  WorkerPool pool(0);
  std::thread::id ranOn;
  pool.submit([&] { ranOn = std::this_thread::get_id(); });
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(WorkerPoolTest, ZeroThreadsMeansEveryCoreAndNeverNone) {
  EXPECT_GE(threadsFor(0), 1);
  EXPECT_EQ(threadsFor(5), 5);
}

}  // namespace
