/*
 * Produces the text of `count` items on up to `threads` threads yet writes it in index order:
 * items are grouped into runs, a WorkerPool writes each batch of runs into per-run buffers, and
 * the buffers go out in order before the next batch starts.
 */
#include "foundation/ParallelText.h"

#include <algorithm>
#include <atomic>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/WorkerPool.h"

namespace {
// Runs per thread in a batch: enough that a thread that drew long runs does
// not hold up the others for long.
constexpr int kRunsPerThread = 4;
}  // namespace

void writeInOrder(std::ostream& os, int count, int threads,
                  const std::function<void(int, std::ostream&)>& item, int run) {
  run = std::max(1, run);
  // Ceiling division: count 1000 with run 256 gives 4 runs.
  const int runs = (count + run - 1) / run;
  const int parts = std::max(1, std::min(threads, runs));
  if (parts == 1) {
    for (int i = 0; i < count; ++i) item(i, os);
    return;
  }
  WorkerPool pool(parts - 1);
  const int batchRuns = parts * kRunsPerThread;
  std::vector<std::ostringstream> buffers(static_cast<size_t>(std::min(runs, batchRuns)));
  for (int firstRun = 0; firstRun < runs; firstRun += batchRuns) {
    const int lastRun = std::min(runs, firstRun + batchRuns);
    std::atomic<int> next{firstRun};
    pool.forEach(parts, [&](int) {
      // Threads claim runs from the shared counter until it passes lastRun.
      for (int r = next++; r < lastRun; r = next++) {
        std::ostringstream& buffer = buffers[static_cast<size_t>(r - firstRun)];
        buffer.str(std::string());
        buffer.copyfmt(os);
        for (int i = r * run; i < std::min(count, (r + 1) * run); ++i) item(i, buffer);
      }
    });
    for (int r = firstRun; r < lastRun; ++r) os << buffers[static_cast<size_t>(r - firstRun)].str();
  }
}
