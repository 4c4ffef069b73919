#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A fork and join for many small jobs in a row (the pricing of one candidate
// tree after another): the same threads wait between jobs, a job is handed
// over without allocating, and a thread spins a little before it sleeps, as
// the next job usually follows within microseconds.
class WorkerTeam {
 public:
  // `threads` in all: the calling thread and threads - 1 helpers (fewer when
  // the system has no more to give).
  explicit WorkerTeam(int threads);
  ~WorkerTeam();
  WorkerTeam(const WorkerTeam&) = delete;
  WorkerTeam& operator=(const WorkerTeam&) = delete;

  int size() const { return static_cast<int>(helpers_.size()) + 1; }
  // job(part) for part = 0 ... size()-1; part 0 runs on the caller. Returns
  // when every part is done. `job` must outlive the call only.
  void run(const std::function<void(int)>& job);

 private:
  void help(int part);

  std::mutex mutex_;
  std::condition_variable started_;
  std::condition_variable finished_;
  const std::function<void(int)>* job_ = nullptr;
  std::atomic<unsigned> generation_{0};  // one more per job
  std::atomic<int> pending_{0};          // helpers not done with the job
  bool stopping_ = false;
  std::vector<std::thread> helpers_;
};
