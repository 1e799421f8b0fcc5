// SPDX-License-Identifier: GPL-2.0-or-later
// The record files in a real folder, as a real folder is: shared by several games at
// once, full, read-only with writable record files, with record files that are links
// or have modes and owners of their own, or a huge sparse tail.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "game/game.h"
#include "host/posix_file_store.h"
#include "puzzle_file/puzzle_format.h"
#include "records/records.h"
#include "support/headless_backend.h"

namespace zorvana::terminal {
namespace {

namespace fs = std::filesystem;

// The files of a folder on a full disk, for a machine that lets no test mount a small
// one: no file may grow by a byte, as none could there.
class FullDiskFiles : public host::PosixFileStore {
 public:
  FileId open(const std::string& name, FileAccess access) override {
    const FileId file = PosixFileStore::open(name, access);
    names_[file] = name;
    return file;
  }
  void writeAt(FileId file, std::int64_t offset, std::span<const std::uint8_t> bytes) override {
    if (offset + static_cast<std::int64_t>(bytes.size()) > length(file)) {
      throw FileFailure(host::failureKindFor(ENOSPC), names_[file], std::strerror(ENOSPC));
    }
    PosixFileStore::writeAt(file, offset, bytes);
  }

 private:
  std::map<FileId, std::string> names_;
};

// One game on the headless back end with the files of the current directory.
struct FolderGame {
  HeadlessBackend backend;
  std::unique_ptr<host::PosixFileStore> files;
  Console console{backend, *files};
  Game game{console};

  explicit FolderGame(std::unique_ptr<host::PosixFileStore> store = std::make_unique<host::PosixFileStore>())
      : files(std::move(store)) {
    game.records.open(console);
  }
  ~FolderGame() {
    game.records.closeSpeedFile();
    game.records.closeMovesFile();
    game.puzzles.close();
  }
  FolderGame(const FolderGame&) = delete;
  FolderGame& operator=(const FolderGame&) = delete;

  // Leaves a win screen: the records this game beat are stored.
  void win(std::int16_t moves, const std::string& time) { game.records.save(Result{moves, time}); }
  // Reads the records again, as a game that starts now.
  void reopen() {
    game.records.closeSpeedFile();
    game.records.closeMovesFile();
    game.records.open(console);
  }
};

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string movesRecord(int moves) {
  return {static_cast<char>(moves & 0xFF), static_cast<char>(moves >> 8), ' '};
}

class SharedFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tk5vorn-folder-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    previous_ = fs::current_path();
    fs::current_path(folder_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    for (auto it = mounts_.rbegin(); it != mounts_.rend(); ++it) ::umount2(it->c_str(), MNT_DETACH);
    // A folder that a test made read-only is made writable again, so that it can go.
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(folder_, ignored)) {
      if (entry.is_directory(ignored))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(folder_);
  }
  static void putRecords(const std::string& moves, const std::string& time) {
    put(kMovesRecordFileName, moves);
    put(kSpeedRecordFileName, time);
  }
  // Mounts, or says why the machine does not let the test mount.
  bool mount(const std::string& source, const fs::path& target, const char* type, unsigned long flags,
             const char* options = nullptr) {
    if (::mount(source.c_str(), target.c_str(), type, flags, options) != 0) {
      why_ = std::string("cannot mount here: ") + std::strerror(errno);
      return false;
    }
    mounts_.push_back(target);
    return true;
  }

  fs::path folder_;
  std::string why_;

 private:
  fs::path previous_;
  std::vector<fs::path> mounts_;
};

TEST_F(SharedFolderTest, AGameNeverWorsensARecordAnotherGameStoredAfterItStarted) {
  putRecords(movesRecord(999), "59:59");
  FolderGame first;
  FolderGame second;  // both read 999 and 59:59
  first.win(12, "00:01");
  second.win(22, "00:05");  // beats what it read, not what is there now
  EXPECT_EQ(contents(kMovesRecordFileName), movesRecord(12));
  EXPECT_EQ(contents(kSpeedRecordFileName), "00:01");
  second.win(11, "00:02");  // better in moves only: only the moves are stored
  EXPECT_EQ(contents(kMovesRecordFileName), movesRecord(11));
  EXPECT_EQ(contents(kSpeedRecordFileName), "00:01");
  // The panel and the win screens follow the game's own records, as in a game alone.
  EXPECT_EQ(second.game.records.moves(), 11);
  EXPECT_EQ(second.game.records.speedField(), "00:02");
}

// Two games saving at the same moments, again and again, each in a thread of its
// own with files of its own: the folder ends with the best of all their results.
TEST_F(SharedFolderTest, TwoGamesSavingAtOnceKeepTheBestOfAllTheirResults) {
  putRecords(movesRecord(999), "59:59");
  constexpr int kWins = 300;
  std::vector<std::vector<std::pair<int, int>>> results(2);
  std::mt19937 random(12345);
  for (auto& game : results) {
    for (int i = 0; i < kWins; ++i) game.emplace_back(20 + random() % 900, 60 + random() % 3000);
  }
  std::vector<std::thread> games;
  games.reserve(results.size());
  for (const auto& game : results) {
    games.emplace_back([&game] {
      FolderGame player;
      for (const auto& [moves, seconds] : game) {
        // Each win is a game that read the records a moment ago: the other may store
        // a better one before this one saves.
        player.reopen();
        char time[32];
        std::snprintf(time, sizeof time, "%02d:%02d", seconds / 60, seconds % 60);
        player.win(static_cast<std::int16_t>(moves), time);
      }
    });
  }
  for (std::thread& game : games) game.join();
  int fewest = 999;
  int fastest = 3599;
  for (const auto& game : results) {
    for (const auto& [moves, seconds] : game) {
      fewest = std::min(fewest, moves);
      fastest = std::min(fastest, seconds);
    }
  }
  char time[32];
  std::snprintf(time, sizeof time, "%02d:%02d", fastest / 60, fastest % 60);
  EXPECT_EQ(contents(kMovesRecordFileName), movesRecord(fewest));
  EXPECT_EQ(contents(kSpeedRecordFileName), time);
}

TEST_F(SharedFolderTest, ARecordIsWrittenInPlaceKeepingHowEachFileIsSetUp) {
  fs::create_directory("shared");
  put("shared/speed", "10:00 and more");
  fs::create_symlink("shared/speed", kSpeedRecordFileName);
  put(kMovesRecordFileName, movesRecord(500));
  ASSERT_EQ(::chmod(kMovesRecordFileName, 0640), 0);
  ASSERT_EQ(::chmod("shared/speed", 0600), 0);
  fs::create_directory("tk5vorn.spd.new");  // in the way of a file written beside: no matter
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(kMovesRecordFileName, 1234, 5678), 0);
  }
  struct stat before {};
  ASSERT_EQ(::stat(kMovesRecordFileName, &before), 0);
  {
    FolderGame game;
    game.win(42, "03:07");
  }
  EXPECT_TRUE(fs::is_symlink(kSpeedRecordFileName)) << "the link is still a link";
  EXPECT_EQ(contents("shared/speed"), "03:07 and more") << "its target took the record";
  EXPECT_EQ(contents(kMovesRecordFileName), movesRecord(42));
  struct stat after {};
  ASSERT_EQ(::stat(kMovesRecordFileName, &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ((fs::status("shared/speed").permissions() & fs::perms::all),
            fs::perms::owner_read | fs::perms::owner_write);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"shared", "tk5vorn.mov", "tk5vorn.spd", "tk5vorn.spd.new"}))
      << "no file made beside them";
}

TEST_F(SharedFolderTest, AHugeSparseRecordFileIsWrittenInAnInstantAndStaysSparse) {
  constexpr std::int64_t kLength = 2LL * 1024 * 1024 * 1024;
  putRecords(movesRecord(999), "10:00");
  fs::resize_file(kSpeedRecordFileName, kLength);
  struct stat before {};
  ASSERT_EQ(::stat(kSpeedRecordFileName, &before), 0);
  {
    FolderGame game;
    game.win(998, "09:59");
  }
  struct stat after {};
  ASSERT_EQ(::stat(kSpeedRecordFileName, &after), 0);
  EXPECT_EQ(after.st_size, kLength);
  EXPECT_LE(after.st_blocks, before.st_blocks + 8) << "a block at the most, not 2 GB of disk";
  std::string start(6, 'x');
  std::ifstream(kSpeedRecordFileName, std::ios::binary).read(start.data(), 6);
  EXPECT_EQ(start, std::string("09:59") + '\0');
}

TEST_F(SharedFolderTest, AFullDiskIsNoObstacle) {
  fs::create_directory("small");
  const bool mounted = mount("tmpfs", folder_ / "small", "tmpfs", 0, "size=64k");
  fs::current_path("small");
  putRecords(movesRecord(999), "59:59");
  if (mounted) {
    // The rest of the disk, filled to its last byte.
    std::ofstream filler("filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
  }
  const auto filesOfTheFolder = [mounted]() -> std::unique_ptr<host::PosixFileStore> {
    if (mounted) return std::make_unique<host::PosixFileStore>();
    return std::make_unique<FullDiskFiles>();
  };
  {
    // Full indeed: a record written to a file beside the old one would not fit.
    const auto files = filesOfTheFolder();
    const FileId beside = files->open("tk5vorn.spd.new", FileAccess::ReadWrite);
    const std::vector<std::uint8_t> record = {'0', '3', ':', '0', '7'};
    EXPECT_THROW(files->writeAt(beside, 0, record), FileFailure);
    files->close(beside);
    fs::remove("tk5vorn.spd.new");
  }
  {
    FolderGame game(filesOfTheFolder());
    game.win(42, "03:07");
    game.game.records.reset(game.console);  // F10 writes both
    game.win(41, "03:06");
  }
  EXPECT_EQ(contents(kMovesRecordFileName), movesRecord(41));
  EXPECT_EQ(contents(kSpeedRecordFileName), "03:06");
}

TEST_F(SharedFolderTest, AReadOnlyFolderWithWritableRecordFilesAndAReadOnlyPuzzleFile) {
  fs::create_directory("install");
  fs::create_directory("shared");
  put("install/tk5vorn.rnd", "HOLAS hello               ");
  put("install/tk5vorn.mov", "");
  put("install/tk5vorn.spd", "");
  put("shared/tk5vorn.mov", movesRecord(999));
  put("shared/tk5vorn.spd", "59:59");
  // The folder seen read-only, its two record files writable over it, as a shared install is.
  fs::path records = folder_ / "shared";
  if (!mount("install", folder_ / "install", nullptr, MS_BIND) ||
      !mount("none", folder_ / "install", nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY) ||
      !mount("shared/tk5vorn.mov", folder_ / "install/tk5vorn.mov", nullptr, MS_BIND) ||
      !mount("shared/tk5vorn.spd", folder_ / "install/tk5vorn.spd", nullptr, MS_BIND)) {
    // Where no test may mount, the permissions of such an install, which bind all but root.
    if (::geteuid() == 0) GTEST_SKIP() << why_;
    put("install/tk5vorn.mov", movesRecord(999));
    put("install/tk5vorn.spd", "59:59");
    ASSERT_EQ(::chmod("install/tk5vorn.rnd", 0444), 0);
    ASSERT_EQ(::chmod("install", 0555), 0);
    records = folder_ / "install";
  }
  fs::current_path("install");
  ASSERT_EQ(::open("tk5vorn.rnd", O_RDWR), -1) << "the puzzle file cannot be written";
  ASSERT_EQ(::open("beside", O_RDWR | O_CREAT, 0666), -1) << "nor can a file be made beside it";
  {
    FolderGame game;
    game.game.puzzles.open(game.console);
    EXPECT_EQ(game.game.puzzles.count(), 1);
    game.win(42, "03:07");
  }
  EXPECT_EQ(contents(records / "tk5vorn.mov"), movesRecord(42));
  EXPECT_EQ(contents(records / "tk5vorn.spd"), "03:07");
}

}  // namespace
}  // namespace zorvana::terminal
