/*
 * Runs tasks on a fixed set of threads that share one mutex-guarded queue: submit appends a task
 * and wakes one worker, and each worker loops in work(), taking tasks from the front. With no
 * threads, submit runs the task in the caller instead. forEach is a fork and join built on submit,
 * where the caller runs part 0 and waits on a local counter. The destructor sets stopping_ and
 * joins, and workers drain the queue before they exit.
 */
#include "foundation/WorkerPool.h"

#include <system_error>

WorkerPool::WorkerPool(int threads) {
  try {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
  } catch (const std::system_error&) {
    // The system gives no more threads: the tasks share those there are
    // (or run in the caller).
  }
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void WorkerPool::submit(std::function<void()> task) {
  if (threads_.empty()) {
    task();
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void WorkerPool::work() {
  while (true) {
    std::function<void()> task;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      // Queued tasks are finished even when stopping: someone waits for them.
      if (tasks_.empty())
        return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
  }
}

void WorkerPool::forEach(int parts, const std::function<void(int)>& body) {
  if (parts <= 0)
    return;
  std::mutex doneMutex;
  std::condition_variable doneSignal;
  // Counts the queued parts 1 to parts-1: with parts = 4 it starts at 3, and with parts = 1 it is
  // 0, so the wait returns at once.
  int pending = parts - 1;
  for (int k = 1; k < parts; ++k) {
    submit([&, k] {
      body(k);
      std::lock_guard<std::mutex> lock(doneMutex);
      // The last task notifies while holding doneMutex, so forEach cannot return and destroy these
      // locals before that task has released the lock.
      if (--pending == 0)
        doneSignal.notify_one();
    });
  }
  body(0);
  std::unique_lock<std::mutex> lock(doneMutex);
  doneSignal.wait(lock, [&] { return pending == 0; });
}

int threadsFor(int setting) {
  if (setting > 0)
    return setting;
  const unsigned cores = std::thread::hardware_concurrency();
  // hardware_concurrency() returns 0 when the count is unknown.
  return cores > 0 ? static_cast<int>(cores) : 1;
}
