#pragma once

// Reads the data, prepares it, runs the search and the analysis; the exit status.
// With `processes`, the random tries are also spread over the other processes of an MPI run.
class ProcessGroup;
int runSequence(int argc, char** argv, bool logSwitch, ProcessGroup* processes = nullptr);
