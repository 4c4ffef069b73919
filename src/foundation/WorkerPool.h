#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A fixed set of threads that run submitted tasks in the order submitted.
// Tasks must not throw; whoever submits one waits for it by its own means
// (see forEach, or a per-task flag guarded by waitFor/markDone).
class WorkerPool {
 public:
  // `threads` workers (fewer when the system has no more to give); none with
  // 0, and then every task runs in the caller.
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int size() const { return static_cast<int>(threads_.size()); }
  void submit(std::function<void()> task);
  // body(k) for k = 0 ... parts-1, spread over the workers and the calling
  // thread; returns when all are done. The caller takes part 0.
  void forEach(int parts, const std::function<void(int)>& body);

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// The number of threads a NumberOfThreads value asks for: 0 means every
// processor core (1 when the system does not tell).
int threadsFor(int setting);
