#pragma once

#include <memory>

#include "search/RemoteTries.h"

// The processes of a run started by mpirun (one process otherwise, or in a
// build without MPI). Process 0 is the program as a user knows it: it alone
// reads the input, writes the console, the log and every file. The others
// only optimize the random tries process 0 sends them, with their own threads,
// and send back what each try would have written.
class ProcessGroup {
 public:
  ProcessGroup(int& argc, char**& argv);
  // Process 0 tells the others to stop; then MPI ends.
  ~ProcessGroup();
  ProcessGroup(const ProcessGroup&) = delete;
  ProcessGroup& operator=(const ProcessGroup&) = delete;

  int rank() const { return rank_; }
  int size() const { return size_; }
  // On process 0: the other processes as takers of random tries; null when
  // there are none.
  RemoteTries* remoteTries();
  // On the other processes: optimizes tries until process 0 says stop; the
  // exit status.
  int serve();

 private:
  bool started_ = false;  // MPI was started (and is ended by the destructor)
  int rank_ = 0;
  int size_ = 1;
  std::unique_ptr<RemoteTries> remote_;
};
