// Whole runs with one thread, with several threads and, when the build has
// MPI and mpirun is at hand (MORVEX_MPIRUN names it), with several processes:
// console text, exit status and every file written must be the same bytes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/ScratchDir.h"

// Named, not anonymous: the test files of a program compile as one unit.
namespace parallel_run {

namespace fs = std::filesystem;

const std::string kData = std::string(MORVEX_FIXTURES) + "/run_threads/";

// Every file a run left, by name.
std::map<std::string, std::string> filesIn(const ScratchDir& dir) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& e : fs::directory_iterator(dir.path()))
    files[e.path().filename().string()] = readWholeFile(e.path().string());
  return files;
}

// The log without what must differ: the command line (it names the thread
// count), the NumberOfThreads line of the settings and the times.
std::string comparableLog(const std::string& log) {
  std::istringstream lines(log);
  std::ostringstream kept;
  std::string line;
  while (std::getline(lines, line)) {
    if (line.find(morvexBinaryPath()) != std::string::npos ||
        line.find("NumberOfThreads") != std::string::npos ||
        line.find("секунд") != std::string::npos)
      continue;
    kept << line << '\n';
  }
  return kept.str();
}

// One way of starting the program: a launcher in front (mpirun) and options after.
struct Launch {
  std::string name;
  std::string prefix;
  std::vector<std::string> options;
};

std::vector<Launch> launches() {
  std::vector<Launch> l = {{"-j1", "", {"-j1"}}, {"-j4", "", {"-j4"}}};
  if (const char* mpirun = std::getenv("MORVEX_MPIRUN"); mpirun != nullptr && *mpirun != '\0')
    l.push_back({"mpirun -np 3", std::string(mpirun) + " --oversubscribe -np 3 ", {"-j1"}});
  else
    std::cout << "MORVEX_MPIRUN is not set: no run with MPI processes (.ci/run sets it).\n";
  return l;
}

ProgramRun runWith(const Launch& launch, const ScratchDir& dir,
                   const std::vector<std::string>& args, const ScratchDir& captures) {
  const std::string out = captures.file("stdout");
  const std::string err = captures.file("stderr");
  std::string command =
      "cd " + shellQuoted(dir.path()) + " && " + launch.prefix + shellQuoted(morvexBinaryPath());
  for (const std::string& a : args) command += " " + shellQuoted(a);
  for (const std::string& a : launch.options) command += " " + shellQuoted(a);
  command += " >" + shellQuoted(out) + " 2>" + shellQuoted(err);
  ProgramRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = readWholeFile(out);
  run.err = readWholeFile(err);
  return run;
}

// One job: its settings and the argument lists of its runs, one after the
// other in the same folder (a second run resumes the first).
struct Job {
  const char* name;
  const char* settings;
  std::vector<std::vector<std::string>> runs;
};

// What a job left: each run's streams and status, then the folder's files.
struct JobOutcome {
  std::vector<ProgramRun> runs;
  std::map<std::string, std::string> files;
};

JobOutcome runJob(const Job& job, const Launch& launch) {
  ScratchDir dir;
  ScratchDir captures;
  for (const char* name : {"GTable", "GTrees.gt", "STree.st"})
    fs::copy_file(kData + name, dir.file(name));
  writeWholeFile(dir.file("Morvex.set"), job.settings);
  JobOutcome outcome;
  for (const std::vector<std::string>& args : job.runs)
    outcome.runs.push_back(runWith(launch, dir, args, captures));
  outcome.files = filesIn(dir);
  if (outcome.files.count("Morvex.log"))
    outcome.files["Morvex.log"] = comparableLog(outcome.files["Morvex.log"]);
  return outcome;
}

TEST(ParallelRunTest, ThreadsAndProcessesChangeNoByteOfTheResults) {
  ASSERT_FALSE(morvexBinaryPath().empty()) << "MORVEX_BINARY names the program under test";
  const Job jobs[] = {
      {"every log section, ties, autosaves, a short list, the analysis",
       "RandomNumberSeed = 5\nLogAllowed = true\nLogOutInitialInjections = true\n"
       "LogOutOptimizedInjections = true\nWarnAmbiguousTransitions = true\n"
       "AutosavePeriod = 2\nNumberOfResultSpeciesTrees = 4\nLookForBadGenes = true\n"
       "AnalyseEvolutionaryEvents = true\n",
       {{"-t7"}}},
      {"lengths, best-first order, then a resumed run",
       "RandomNumberSeed = 6\nDefineLengthsOnSpeciesTree = true\nLocalOptimizationsOrder = 4\n"
       "LogAllowed = true\nResumeCalculations = true\nAutosavePeriod = 3\n",
       {{"-t5"}, {"-t4"}}},
      {"uniform starts, each from the tree before it",
       "RandomNumberSeed = 2\nUseEmpiricalProbability = false\nLogAllowed = true\n",
       {{"-t4"}}},
      {"more threads than tries, by levels",
       "RandomNumberSeed = 8\nLocalOptimizationsOrder = 3\nLogAllowed = true\n",
       {{"-t2"}}},
      {"the given tree, optimized and analysed",
       "LogAllowed = true\nLookForBadGenes = true\nAnalyseEvolutionaryEvents = true\n",
       {{}}},
      {"the given tree's injections written sorted, then analysed",
       "LogAllowed = true\nInjectOnly = true\nSortInjections = true\nLookForBadGenes = true\n",
       {{}}},
  };
  const std::vector<Launch> ways = launches();
  for (const Job& job : jobs) {
    const JobOutcome reference = runJob(job, ways.front());
    for (const ProgramRun& r : reference.runs) ASSERT_EQ(r.status, 0) << job.name << r.err;
    ASSERT_GT(reference.files.count("Result.ph"), 0u) << job.name;
    for (std::size_t w = 1; w < ways.size(); ++w) {
      const JobOutcome other = runJob(job, ways[w]);
      const std::string label = std::string(job.name) + ", " + ways[w].name;
      ASSERT_EQ(other.runs.size(), reference.runs.size());
      for (std::size_t k = 0; k < reference.runs.size(); ++k) {
        EXPECT_EQ(other.runs[k].status, reference.runs[k].status) << label;
        EXPECT_EQ(other.runs[k].out, reference.runs[k].out) << label;
        EXPECT_EQ(other.runs[k].err, reference.runs[k].err) << label;
      }
      EXPECT_EQ(other.files, reference.files) << label;
    }
  }
}

}  // namespace parallel_run
