/*
 * Checks AtomicFile, which replaces a file only at commit. open(name) prepares a temporary whose
 * name temporaryNameFor gives, stream() writes into it, and commit() puts it in place of the
 * target. An object destroyed without commit leaves the target as it was and no temporary behind.
 * Failures show as false from open or commit, with a reason in error(). Devices are written
 * directly rather than replaced.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/AtomicFile.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// The folder holds exactly these names (no temporary left behind).
std::vector<std::string> namesIn(const ScratchDir& dir) {
  // A sorted listing, so one expected vector checks both the target and that no temporary is left.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AtomicFile, CommitReplacesTheFileWholeAndKeepsItsPermissions) {
  ScratchDir dir;
  const std::string name = dir.file("Result.ph");
  writeWholeFile(name, "old list\n");
  ::chmod(name.c_str(), 0640);

  AtomicFile file;
  ASSERT_TRUE(file.open(name)) << file.error();
  file.stream() << "new list\n";
  // Until the commit the old text is what a reader (or a kill) finds.
  EXPECT_EQ(readWholeFile(name), "old list\n");
  ASSERT_TRUE(file.commit()) << file.error();

  EXPECT_EQ(readWholeFile(name), "new list\n");
  // The 0640 set on the old file before open must survive the replace as owner read/write plus
  // group read.
  EXPECT_EQ(fs::status(name).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"Result.ph"});
}

TEST(AtomicFile, AnUncommittedFileLeavesTheOldOneAndNoTemporary) {
  ScratchDir dir;
  const std::string name = dir.file("Result.ph");
  writeWholeFile(name, "old list\n");
  {
    AtomicFile file;
    ASSERT_TRUE(file.open(name));
    file.stream() << "half a li";
  }
  EXPECT_EQ(readWholeFile(name), "old list\n");
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"Result.ph"});
}

TEST(AtomicFile, ALeftoverTemporaryOfAKilledRunIsReplaced) {
  ScratchDir dir;
  const std::string name = dir.file("Result.ph");
  // A stale temporary, as a killed run leaves it, must not block open or survive the commit.
  writeWholeFile(AtomicFile::temporaryNameFor(name), "stale");
  AtomicFile file;
  ASSERT_TRUE(file.open(name)) << file.error();
  file.stream() << "fresh\n";
  ASSERT_TRUE(file.commit()) << file.error();
  EXPECT_EQ(readWholeFile(name), "fresh\n");
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"Result.ph"});
}

TEST(AtomicFile, AWriteThroughALinkReplacesWhatItPointsTo) {
  ScratchDir dir;
  writeWholeFile(dir.file("real.ph"), "old\n");
  fs::create_symlink(dir.file("real.ph"), dir.file("link.ph"));
  AtomicFile file;
  ASSERT_TRUE(file.open(dir.file("link.ph"))) << file.error();
  file.stream() << "new\n";
  ASSERT_TRUE(file.commit()) << file.error();
  // The link stays a link, and the new text lands in the file it points to.
  EXPECT_TRUE(fs::is_symlink(dir.file("link.ph")));
  EXPECT_EQ(readWholeFile(dir.file("real.ph")), "new\n");
}

TEST(AtomicFile, FailuresAreReportedAndChangeNothing) {
  ScratchDir dir;
  fs::create_directory(dir.file("folder"));
  writeWholeFile(dir.file("plain"), "x");
  struct Case {
    std::string name;
    const char* reason;
  };
  // Each case expects open to fail with the given reason in error(). A commit after a failed open
  // is also false, and neither the folder nor "plain" is changed.
  const Case cases[] = {
      {dir.file("folder"), "it is a folder"},
      {dir.file("missing/Result.ph"), "cannot create the temporary file"},
      {dir.file("plain/Result.ph"), "cannot create the temporary file"},
  };
  for (const Case& c : cases) {
    AtomicFile file;
    EXPECT_FALSE(file.open(c.name)) << c.name;
    EXPECT_NE(file.error().find(c.reason), std::string::npos) << file.error();
    EXPECT_FALSE(file.commit()) << c.name;
  }
  EXPECT_TRUE(fs::is_directory(dir.file("folder")));
  EXPECT_EQ(readWholeFile(dir.file("plain")), "x");
}

// A device cannot be renamed over; it is written directly, and a write it
// refuses is a failure, not a success with nothing written.
TEST(AtomicFile, AFullDeviceIsAFailedWrite) {
  // /dev/full accepts the open but refuses every write, so only commit can reveal the failure.
  ASSERT_TRUE(fs::exists("/dev/full")) << "the test needs /dev/full";
  AtomicFile file;
  ASSERT_TRUE(file.open("/dev/full")) << file.error();
  file.stream() << "((a,b),c)cost_1;\n";
  EXPECT_FALSE(file.commit());
  EXPECT_NE(file.error().find("write failed"), std::string::npos) << file.error();
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

}  // namespace
