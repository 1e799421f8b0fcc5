// SPDX-License-Identifier: GPL-2.0-or-later
// The game's files in the current directory: created when missing, read short at the
// end, written in place, locked against the other games of the folder, and every
// failure classed for the game.
#include "host/posix_file_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zorvana::host {
namespace {

using Bytes = std::vector<std::uint8_t>;

class PosixFileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tk5vorn-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);  // the game's files are those of the current directory
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }
  static std::string contents(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  PosixFileStore store_;

 private:
  std::filesystem::path folder_;
  std::filesystem::path previous_;
};

TEST_F(PosixFileStoreTest, MissingFileIsCreatedEmptyAndWrittenInPlace) {
  const FileId file = store_.open("tk5vorn.mov", FileAccess::ReadWrite);
  EXPECT_TRUE(std::filesystem::exists("tk5vorn.mov"));
  EXPECT_EQ(store_.length(file), 0);
  const Bytes record = {0xE7, 0x03, ' '};
  store_.writeAt(file, 3, record);  // past the end: the gap reads as zeros
  store_.writeAt(file, 0, Bytes{'A'});
  store_.sync(file);
  EXPECT_EQ(contents("tk5vorn.mov"), std::string("A\0\0\xE7\x03 ", 6));
  EXPECT_EQ(store_.length(file), 6);

  Bytes out(5, 0xAA);
  EXPECT_EQ(store_.readAt(file, 4, out), 2U);  // only two bytes are there
  EXPECT_EQ(out[0], 0x03);
  EXPECT_EQ(out[1], ' ');

  store_.truncate(file, 1);  // back to where a file of one byte ended
  EXPECT_EQ(contents("tk5vorn.mov"), "A");
  store_.close(file);
}

TEST_F(PosixFileStoreTest, APuzzleFileOpenedToBeReadIsNeverWritable) {
  { std::ofstream("tk5vorn.rnd") << "HOLAS hello"; }
  // As a shared install gives it: the player may only read it.
  ASSERT_EQ(::chmod("tk5vorn.rnd", 0444), 0);
  const FileId file = store_.open("tk5vorn.rnd", FileAccess::ReadOnly);
  Bytes start(5, 0);
  EXPECT_EQ(store_.readAt(file, 0, start), 5U);
  EXPECT_EQ(start, (Bytes{'H', 'O', 'L', 'A', 'S'}));
  // Refused even where the permissions would not stop it (as for root): the file is open only to be read.
  EXPECT_THROW(store_.writeAt(file, 0, Bytes{'X'}), FileFailure);
  EXPECT_EQ(contents("tk5vorn.rnd"), "HOLAS hello");
  store_.close(file);
}

// The lock is the one every game of the folder takes, whichever process it runs in.
TEST_F(PosixFileStoreTest, TheLockKeepsOutEveryOtherOpenFileUntilItIsLetGo) {
  const FileId file = store_.open("tk5vorn.spd", FileAccess::ReadWrite);
  const int other = ::open("tk5vorn.spd", O_RDWR | O_CLOEXEC);
  ASSERT_GE(other, 0);
  store_.lock(file);
  EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), -1);
  EXPECT_EQ(errno, EWOULDBLOCK);
  store_.unlock(file);
  EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  ::flock(other, LOCK_UN);
  store_.lock(file);
  store_.close(file);  // closing lets it go too
  EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  ::close(other);
}

TEST_F(PosixFileStoreTest, FailuresNameTheFileAndAreClassed) {
  std::filesystem::create_directory("folder");
  try {
    store_.open("folder", FileAccess::ReadWrite);  // a folder cannot be opened for writing
    FAIL() << "opened a folder";
  } catch (const FileFailure& failure) {
    EXPECT_EQ(failure.kind(), FailureKind::Other);
    EXPECT_EQ(failure.fileName(), "folder");
    EXPECT_EQ(failure.reason(), std::strerror(EISDIR));
  }

  const FileId file = store_.open("tk5vorn.rnd", FileAccess::ReadOnly);
  store_.close(file);
  EXPECT_THROW(store_.length(file), FileFailure);  // a closed file is no file

  struct Case {
    int error;
    FailureKind kind;
  };
  const Case cases[] = {
      {ENOMEDIUM, FailureKind::DriveNotReady},
      {ENODEV, FailureKind::DriveNotReady},
      {ENXIO, FailureKind::DriveNotReady},
      {EIO, FailureKind::DriveNotReady},
      {EACCES, FailureKind::Other},
      {ENOSPC, FailureKind::Other},
      {EROFS, FailureKind::Other},
      {ENOENT, FailureKind::Other},
  };
  for (const Case& c : cases) EXPECT_EQ(failureKindFor(c.error), c.kind) << std::strerror(c.error);
}

}  // namespace
}  // namespace zorvana::host
