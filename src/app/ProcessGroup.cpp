#include "app/ProcessGroup.h"

#ifdef MORVEX_MPI

#include <mpi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

#include "app/TryMessages.h"
#include "foundation/Texts.h"
#include "foundation/WorkerPool.h"
#include "search/OptimizationRuns.h"
#include "settings/GlobalSettings.h"
#include "settings/TextSettings.h"

namespace {

enum Tag { kAsk = 1, kThreads, kBegin, kTry, kOutcome, kStop };

// Process 0 sees a lost process as a failed call (errors return instead of
// aborting), and stops the run with this message.
void reportLostProcess(int rank) {
  std::cerr << std::endl << textf(TextId::ProcessLost, rank) << std::endl;
}

bool sendBytes(const std::string& bytes, int to, int tag) {
  return MPI_Send(bytes.data(), static_cast<int>(bytes.size()), MPI_BYTE, to, tag,
                  MPI_COMM_WORLD) == MPI_SUCCESS;
}

// Receives the message `status` announced.
bool receiveBytes(const MPI_Status& status, std::string& bytes) {
  int size = 0;
  if (MPI_Get_count(&status, MPI_BYTE, &size) != MPI_SUCCESS || size < 0)
    return false;
  bytes.assign(static_cast<size_t>(size), '\0');
  return MPI_Recv(bytes.data(), size, MPI_BYTE, status.MPI_SOURCE, status.MPI_TAG, MPI_COMM_WORLD,
                  MPI_STATUS_IGNORE) == MPI_SUCCESS;
}

// Process 0's view of the others: each takes as many tries at once as it
// has threads.
class MpiTries : public RemoteTries {
 public:
  explicit MpiTries(std::vector<int> threadsOf) : threadsOf_(std::move(threadsOf)) {
    out_.assign(threadsOf_.size(), 0);
  }

  int capacity() const override {
    int total = 0;
    for (size_t r = 1; r < threadsOf_.size(); ++r) total += threadsOf_[r];
    return total;
  }

  int begin(const ClArray& geneTrees, const SearchParameters& parameters) override {
    ByteWriter out;
    putSettings(out, globalSettings);
    putSearchParameters(out, parameters);
    putGeneTrees(out, geneTrees);
    for (size_t r = 1; r < threadsOf_.size(); ++r) {
      if (!sendBytes(out.bytes(), static_cast<int>(r), kBegin)) {
        reportLostProcess(static_cast<int>(r));
        return -1;
      }
    }
    return 0;
  }

  int submit(int index, const SpeciesTree& start) override {
    // The least busy process takes it.
    size_t to = 1;
    for (size_t r = 1; r < threadsOf_.size(); ++r) {
      if (threadsOf_[r] - out_[r] > threadsOf_[to] - out_[to])
        to = r;
    }
    ByteWriter out;
    out.putInt(index);
    putSpeciesTree(out, start);
    if (!sendBytes(out.bytes(), static_cast<int>(to), kTry)) {
      reportLostProcess(static_cast<int>(to));
      return -1;
    }
    ++out_[to];
    return 0;
  }

  int receive(TryOutcome& outcome, std::chrono::milliseconds wait) override {
    const auto until = std::chrono::steady_clock::now() + wait;
    while (true) {
      int arrived = 0;
      MPI_Status status;
      if (MPI_Iprobe(MPI_ANY_SOURCE, kOutcome, MPI_COMM_WORLD, &arrived, &status) != MPI_SUCCESS) {
        reportLostProcess(-1);
        return -1;
      }
      if (arrived) {
        std::string bytes;
        ByteReader in(bytes);
        if (!receiveBytes(status, bytes) || !getOutcome(in, outcome)) {
          reportLostProcess(status.MPI_SOURCE);
          return -1;
        }
        --out_[static_cast<size_t>(status.MPI_SOURCE)];
        return 1;
      }
      if (std::chrono::steady_clock::now() >= until)
        return 0;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

 private:
  std::vector<int> threadsOf_;  // per process; process 0's entry unused
  std::vector<int> out_;        // tries sent and not yet back, per process
};

}  // namespace

// A process started by mpirun or srun finds its place in these; MPI is not
// started otherwise, which would cost a plain run half a second.
bool startedAsOneOfMany() {
  for (const char* name : {"OMPI_COMM_WORLD_SIZE", "PMIX_RANK", "PMI_SIZE"}) {
    if (std::getenv(name) != nullptr)
      return true;
  }
  return false;
}

ProcessGroup::ProcessGroup(int& argc, char**& argv) {
  if (!startedAsOneOfMany())
    return;
  started_ = true;
  int provided = 0;
  MPI_Init_thread(&argc, &argv, MPI_THREAD_FUNNELED, &provided);
  MPI_Comm_set_errhandler(MPI_COMM_WORLD, MPI_ERRORS_RETURN);
  MPI_Comm_rank(MPI_COMM_WORLD, &rank_);
  MPI_Comm_size(MPI_COMM_WORLD, &size_);
}

ProcessGroup::~ProcessGroup() {
  if (!started_)
    return;
  if (rank_ == 0) {
    for (int r = 1; r < size_; ++r) MPI_Send(nullptr, 0, MPI_BYTE, r, kStop, MPI_COMM_WORLD);
  }
  MPI_Finalize();
}

RemoteTries* ProcessGroup::remoteTries() {
  if (size_ <= 1)
    return nullptr;
  if (remote_ == nullptr) {
    // Every process tells how many threads it will use: NumberOfThreads
    // of process 0's settings, or 0 for all the cores of that process's machine.
    int setting = globalSettings.getIntegerSettingValue("NumberOfThreads");
    std::vector<int> threadsOf(static_cast<size_t>(size_), 0);
    for (int r = 1; r < size_; ++r) {
      if (MPI_Send(&setting, sizeof setting, MPI_BYTE, r, kAsk, MPI_COMM_WORLD) != MPI_SUCCESS ||
          MPI_Recv(&threadsOf[static_cast<size_t>(r)], 1, MPI_INT, r, kThreads, MPI_COMM_WORLD,
                   MPI_STATUS_IGNORE) != MPI_SUCCESS) {
        reportLostProcess(r);
        return nullptr;
      }
    }
    remote_ = std::make_unique<MpiTries>(std::move(threadsOf));
  }
  return remote_.get();
}

int ProcessGroup::serve() {
  ClArray geneTrees;
  SearchParameters parameters;
  std::unique_ptr<WorkerPool> pool;
  std::mutex mutex;
  std::deque<std::unique_ptr<TryOutcome>> finished;
  while (true) {
    // Outcomes go back from this thread only: MPI is called from one thread.
    std::deque<std::unique_ptr<TryOutcome>> ready;
    {
      std::lock_guard<std::mutex> lock(mutex);
      ready.swap(finished);
    }
    for (const std::unique_ptr<TryOutcome>& outcome : ready) {
      ByteWriter out;
      putOutcome(out, *outcome);
      if (!sendBytes(out.bytes(), 0, kOutcome))
        return -1;
    }
    int arrived = 0;
    MPI_Status status;
    if (MPI_Iprobe(0, MPI_ANY_TAG, MPI_COMM_WORLD, &arrived, &status) != MPI_SUCCESS)
      return -1;
    if (!arrived) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      continue;
    }
    std::string bytes;
    if (!receiveBytes(status, bytes))
      return -1;
    ByteReader in(bytes);
    if (status.MPI_TAG == kStop)
      break;
    if (status.MPI_TAG == kAsk) {
      int setting = 0;
      std::memcpy(&setting, bytes.data(), std::min(bytes.size(), sizeof setting));
      int mine = threadsFor(setting);
      if (MPI_Send(&mine, 1, MPI_INT, 0, kThreads, MPI_COMM_WORLD) != MPI_SUCCESS)
        return -1;
    } else if (status.MPI_TAG == kBegin) {
      setDefaultGlobalSettings();
      if (!getSettings(in, globalSettings) || !getSearchParameters(in, parameters) ||
          !getGeneTrees(in, geneTrees)) {
        std::cerr << textf(TextId::ProcessGotBadData, rank_) << std::endl;
        return -1;
      }
      // The log text of a try is written here, in the run's language.
      setLanguage(languageOf(globalSettings));
      parameters.threads = threadsFor(globalSettings.getIntegerSettingValue("NumberOfThreads"));
      pool = std::make_unique<WorkerPool>(parameters.threads);
    } else if (status.MPI_TAG == kTry && pool != nullptr) {
      auto outcome = std::make_unique<TryOutcome>();
      outcome->index = in.getInt();
      if (!getSpeciesTree(in, outcome->tree))
        return -1;
      pool->submit([&, job = outcome.release()] {
        std::unique_ptr<TryOutcome> owned(job);
        optimizeRandomTry(geneTrees, parameters, *owned);
        std::lock_guard<std::mutex> lock(mutex);
        finished.push_back(std::move(owned));
      });
    }
  }
  return 0;
}

#else  // a build without MPI: one process

ProcessGroup::ProcessGroup(int&, char**&) {}
ProcessGroup::~ProcessGroup() = default;
RemoteTries* ProcessGroup::remoteTries() {
  return nullptr;
}
int ProcessGroup::serve() {
  return 0;
}

#endif
