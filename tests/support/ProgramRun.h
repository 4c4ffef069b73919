#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/ScratchDir.h"

// What one run of the built program left: exit status and both streams.
struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string shellQuoted(const std::string& s) {
  std::string quoted = "'";
  for (char c : s) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The program under test, as ctest names it; empty when not run under ctest.
inline std::string morvexBinaryPath() {
  const char* path = std::getenv("MORVEX_BINARY");
  return path != nullptr ? path : "";
}

// Runs the program inside `workDir` with the arguments. The streams are
// captured into files of `captures`, so `workDir` shows only what the program made.
inline ProgramRun runMorvexIn(const std::string& workDir, const std::vector<std::string>& args,
                              const ScratchDir& captures) {
  const std::string outFile = captures.file("stdout");
  const std::string errFile = captures.file("stderr");
  std::string command = "cd " + shellQuoted(workDir) + " && " + shellQuoted(morvexBinaryPath());
  for (const std::string& a : args) command += " " + shellQuoted(a);
  command += " >" + shellQuoted(outFile) + " 2>" + shellQuoted(errFile);
  ProgramRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = readWholeFile(outFile);
  run.err = readWholeFile(errFile);
  return run;
}
