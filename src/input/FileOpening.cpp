/*
 * Opens input files, output files and atomically replaced files, printing a uniform message on the
 * error stream for each failure and logging each success when logging is allowed. Reading skips
 * directories before opening. commitFile reports what became of the target after a failed commit,
 * and checkWritable tests a target name beforehand without creating anything.
 */
#include "input/FileOpening.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "foundation/Texts.h"
#include "settings/RunLog.h"

namespace {
// Some systems open a directory for reading and then deliver no bytes, which
// would pass for an empty input file; a directory is never a usable input.
bool isDirectory(const char* name) {
  std::error_code ignored;
  return std::filesystem::is_directory(name, ignored);
}
}  // namespace

bool openFile(std::ifstream& s, const char* name) {
  // For a directory, open is never called, so s stays closed and the cannot-open message is
  // printed.
  if (!isDirectory(name))
    s.open(name, std::ios::in);
  if (!s.is_open()) {
    std::cerr << textf(TextId::CannotOpenForReading, name) << std::endl;
    return false;
  }
  if (logAllowed())
    tlog << textf(TextId::OpenedForReading, name) << '\n';
  return true;
}

bool openFile(std::ofstream& s, const char* name) {
  // trunc empties an existing file as it opens, before anything is written.
  s.open(name, std::ios::out | std::ios::trunc);
  if (!s.is_open()) {
    std::cerr << textf(TextId::CannotOpenForWriting, name) << std::endl;
    return false;
  }
  if (logAllowed())
    tlog << textf(TextId::OpenedForWriting, name) << '\n';
  return true;
}

bool openFile(AtomicFile& file, const char* name) {
  if (!file.open(name)) {
    std::cerr << textf(TextId::CannotOpenForWriting, name) << std::endl;
    return false;
  }
  if (logAllowed())
    tlog << textf(TextId::OpenedForWriting, name) << '\n';
  return true;
}

bool commitFile(AtomicFile& file) {
  if (file.commit())
    return true;
  std::error_code ignored;
  const std::filesystem::path name(file.name());
  // A device has taken what it took; a file has been left as it was.
  const char* outcome = !std::filesystem::exists(name, ignored) ? text(TextId::FileNotCreated)
                        : std::filesystem::is_regular_file(name, ignored)
                            ? text(TextId::EarlierFileKept)
                            : "";
  // outcome is the not-created text when no entry of that name exists, the earlier-file-kept text
  // for a regular file, and empty for anything else, such as a device.
  std::cerr << textf(TextId::CannotWriteFile, file.name(), file.error(), outcome) << std::endl;
  return false;
}

bool checkWritable(const char* name) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  const fs::path path(name);
  std::string problem;
  // A bare name such as "out.txt" has an empty parent path, so its folder is taken to be ".".
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  // The first failing check sets problem. A new or existing regular file is judged by whether its
  // folder allows writing and searching.
  if (fs::is_directory(path, ignored)) {
    problem = text(TextId::WriteProblemFolder);
  } else if (!fs::is_directory(folder, ignored)) {
    problem = textf(TextId::WriteProblemNoFolder, folder.string());
  } else if (fs::exists(path, ignored) && !fs::is_regular_file(path, ignored)) {
    if (::access(name, W_OK) != 0)
      problem = std::strerror(errno);
  } else if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    problem = textf(TextId::WriteProblemClosedFolder, folder.string());
  }
  if (problem.empty())
    return true;
  std::cerr << textf(TextId::CannotOpenForWritingBecause, name, problem) << std::endl;
  return false;
}
