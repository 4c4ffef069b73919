/*
 * Replaces a file whole. open() settles the target, following a symbolic link, and for a regular
 * or absent file creates a hidden temporary beside it, held both as a stream for the text and as a
 * descriptor for fsync. commit() checks the writes, syncs, renames the temporary over the target
 * and syncs the folder. On failure, fail() records the reason and discard() closes both handles
 * and unlinks the temporary, as the destructor does.
 */
#include "foundation/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string folderOf(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  // A bare name such as "data.txt" has an empty parent, so the open() in syncFolder gets "."
  // instead.
  return folder.empty() ? std::string(".") : folder.string();
}

// A rename is durable only once the folder's entry is on disk too. Failure
// here is not worth refusing the file for: the data itself is synced.
void syncFolder(const std::string& path) {
  const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (folder < 0)
    return;
  ::fsync(folder);
  ::close(folder);
}

}  // namespace

std::string AtomicFile::temporaryNameFor(const std::string& name) {
  const fs::path path(name);
  // For "out/data.txt" this gives "out/.data.txt.morvex-tmp": the same folder as the target, so
  // the later rename stays on one file system.
  const std::string hidden = "." + path.filename().string() + ".morvex-tmp";
  return (path.parent_path() / hidden).string();
}

AtomicFile::~AtomicFile() {
  discard();
}

void AtomicFile::fail(const std::string& what, int errorNumber) {
  error_ = what;
  if (errorNumber != 0)
    error_ += std::string(": ") + std::strerror(errorNumber);
}

void AtomicFile::discard() {
  if (out_.is_open())
    out_.close();
  if (descriptor_ >= 0) {
    ::close(descriptor_);
    descriptor_ = -1;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
}

bool AtomicFile::open(const std::string& name) {
  discard();
  error_.clear();
  name_ = name;
  target_ = name;
  // Names such as "" or "out/" have no file-name part and are refused before anything is touched.
  if (fs::path(name).filename().empty()) {
    fail("no file name", 0);
    return false;
  }
  std::error_code ignored;
  // Writing through a link keeps the link and replaces what it points to.
  if (fs::is_symlink(name, ignored)) {
    // If the link cannot be resolved, target_ keeps the name as given.
    const fs::path resolved = fs::weakly_canonical(name, ignored);
    if (!ignored)
      target_ = resolved.string();
  }
  struct stat existing {};
  const bool exists = ::stat(target_.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) {
    fail("it is a folder", 0);
    return false;
  }
  // A device or pipe is written in place and temporary_ stays empty, which commit() reads as no
  // sync and no rename.
  if (exists && !S_ISREG(existing.st_mode)) {
    out_.open(target_, std::ios::out | std::ios::trunc);
    if (!out_.is_open()) {
      fail("cannot open it", errno);
      return false;
    }
    return true;
  }

  const std::string temporary = temporaryNameFor(target_);
  ::unlink(temporary.c_str());  // a leftover of a killed run
  // O_EXCL makes the create fail if the name reappeared after the unlink, rather than writing into
  // a file made meanwhile.
  descriptor_ = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor_ < 0) {
    fail("cannot create the temporary file '" + temporary + "'", errno);
    return false;
  }
  temporary_ = temporary;
  // The replaced file keeps its permissions.
  if (exists)
    ::fchmod(descriptor_, existing.st_mode & 07777);
  out_.open(temporary_, std::ios::out | std::ios::trunc);
  if (!out_.is_open()) {
    fail("cannot open the temporary file '" + temporary_ + "'", errno);
    discard();
    return false;
  }
  return true;
}

bool AtomicFile::commit() {
  if (!out_.is_open()) {
    if (error_.empty())
      fail("the file was not opened", 0);
    return false;
  }
  // errno is cleared so that a stale value is not reported; an error from the flush is kept over
  // one from close.
  errno = 0;
  out_.flush();
  const bool written = static_cast<bool>(out_);
  int writeError = errno;
  out_.close();
  if (written && out_.fail())
    writeError = errno;
  if (!written || out_.fail()) {
    fail("write failed", writeError);
    discard();
    return false;
  }
  if (temporary_.empty())
    return true;  // a device: nothing to sync or rename
  // descriptor_ names the same file the stream wrote, so this syncs the written text itself.
  if (::fsync(descriptor_) != 0) {
    fail("sync to disk failed", errno);
    discard();
    return false;
  }
  const int closed = ::close(descriptor_);
  descriptor_ = -1;
  if (closed != 0) {
    fail("close failed", errno);
    discard();
    return false;
  }
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    fail("rename failed", errno);
    discard();
    return false;
  }
  // Cleared before anything else so that discard() in the destructor no longer unlinks the
  // temporary name.
  temporary_.clear();
  syncFolder(target_);
  return true;
}
