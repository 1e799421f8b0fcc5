// SPDX-License-Identifier: GPL-2.0-or-later
// The game's files in the current directory: created when missing, read short at the
// end, written in place, locked against the other games of the folder, and every
// failure classed for the game.
#include "host/posix_file_store.h"
#include "support/scratch_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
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
    folder_ = test::makeScratchFolder("tk5vorn-files");
    ASSERT_FALSE(folder_.empty());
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

TEST_F(PosixFileStoreTest, AMissingRecordFileIsMadeWithTheRecordAWinBeatsAndWrittenInPlace) {
  const FileId file = store_.open("tk5vorn.mov", FileAccess::ReadWrite);
  EXPECT_EQ(contents("tk5vorn.mov"), std::string("\xE7\x03 ", 3));
  const Bytes record = {0xE7, 0x03, ' '};
  store_.writeAt(file, 5, record);  // past the end: the gap reads as zeros
  store_.writeAt(file, 0, Bytes{'A'});
  store_.sync(file);
  EXPECT_EQ(contents("tk5vorn.mov"), std::string("A\x03 \0\0\xE7\x03 ", 8));
  EXPECT_EQ(store_.length(file), 8);

  Bytes out(5, 0xAA);
  EXPECT_EQ(store_.readAt(file, 6, out), 2U);  // only two bytes are there
  EXPECT_EQ(out[0], 0x03);
  EXPECT_EQ(out[1], ' ');

  store_.truncate(file, 1);  // back to where a file of one byte ended
  EXPECT_EQ(contents("tk5vorn.mov"), "A");
  store_.close(file);
  // Any other missing file is made empty, as the game has always made it.
  store_.close(store_.open("tk5vorn.rnd", FileAccess::ReadOnly));
  EXPECT_EQ(contents("tk5vorn.rnd"), "");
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

double cpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Another program that keeps the lock (a classmate's flock) holds the game up for a
// bounded time only, sleeping meanwhile; what ends the game ends it in that wait.
TEST_F(PosixFileStoreTest, ALockHeldByAnotherIsWaitedForABoundedTimeAsleep) {
  const FileId file = store_.open("tk5vorn.mov", FileAccess::ReadWrite);
  const int other = ::open("tk5vorn.mov", O_RDWR | O_CLOEXEC);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  const auto start = std::chrono::steady_clock::now();
  const double cpuBefore = cpuSeconds();
  try {
    store_.lock(file);
    ADD_FAILURE() << "the lock was had while another held it";
  } catch (const FileFailure& failure) {
    EXPECT_EQ(failure.fileName(), "tk5vorn.mov");
    EXPECT_EQ(failure.reason(),
              "another program has held its lock for 2 seconds, and the record was not written");
    EXPECT_EQ(failure.kind(), FailureKind::Other);
  }
  const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited.count(), kLockWait_s);
  EXPECT_LT(cpuSeconds() - cpuBefore, waited.count() / 4) << "the wait sleeps between its tries";

  // A signal that ends the game, seen between two tries: the wait ends at once with
  // it, and from then on each lock is tried once, had if it is free.
  struct Ended {};
  int watched = 0;
  store_.setWhileWaiting([&watched] {
    if (++watched == 3) throw Ended{};
  });
  EXPECT_THROW(store_.lock(file), Ended);
  EXPECT_EQ(watched, 3);
  const auto again = std::chrono::steady_clock::now();
  EXPECT_THROW(store_.lock(file), FileFailure);
  EXPECT_LT(std::chrono::steady_clock::now() - again, std::chrono::milliseconds(500));
  EXPECT_EQ(watched, 3);
  ::flock(other, LOCK_UN);
  store_.lock(file);
  store_.unlock(file);
  ::close(other);
  store_.close(file);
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
