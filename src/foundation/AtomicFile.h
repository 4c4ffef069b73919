#pragma once

#include <fstream>
#include <ostream>
#include <string>

// A file that is replaced whole or not at all. The text goes to a temporary
// file in the same folder; commit() checks that every byte was written,
// forces it to disk and renames it over the named file, so a kill or a full
// disk at any moment leaves either the previous complete file or the new
// one. A target that is not a regular file (a device such as /dev/stdout,
// a pipe) cannot be renamed over and is written directly, still checked.
class AtomicFile {
 public:
  AtomicFile() = default;
  // An uncommitted temporary file is removed; the named file stays as it was.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Starts writing `name`. False, with error() set, when no temporary file
  // can be created there or the name is a folder.
  bool open(const std::string& name);
  bool isOpen() const { return out_.is_open(); }
  std::ostream& stream() { return out_; }
  // Puts the written text in place. False, with error() set, when any
  // write, the flush to disk or the rename failed; the named file is then
  // unchanged (a device target has taken what it took).
  bool commit();
  // The reason of the last failure, in English like the system's own words.
  const std::string& error() const { return error_; }
  const std::string& name() const { return name_; }

  // The temporary name used for `name`; one per target, so a killed run
  // leaves at most one stale temporary, which the next write replaces.
  static std::string temporaryNameFor(const std::string& name);

 private:
  void fail(const std::string& what, int errorNumber);
  void discard();

  std::string name_;       // as given, for messages
  std::string target_;     // the file finally written (a symbolic link followed)
  std::string temporary_;  // empty when writing directly
  std::ofstream out_;
  int descriptor_ = -1;  // the temporary file, kept open for the sync
  std::string error_;
};
