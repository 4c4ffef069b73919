#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "foundation/WorkerTeam.h"

namespace {

// Many jobs in a row, as the pricing hands them over: every part of every job
// runs once, and each job is complete when run() returns.
TEST(WorkerTeamTest, EveryPartOfEveryJobRunsOnceBeforeRunReturns) {
  for (const int threads : {1, 2, 5}) {
    WorkerTeam team(threads);
    ASSERT_EQ(team.size(), threads);
    std::vector<int> counts(static_cast<size_t>(threads), 0);  // each part writes its own
    for (int job = 1; job <= 300; ++job) {
      const std::function<void(int)> work = [&](int part) { ++counts[static_cast<size_t>(part)]; };
      team.run(work);
      for (int part = 0; part < threads; ++part)
        ASSERT_EQ(counts[static_cast<size_t>(part)], job) << threads << " threads, part " << part;
    }
  }
}

}  // namespace
