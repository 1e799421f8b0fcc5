// SPDX-License-Identifier: GPL-2.0-or-later
// The game's files in a folder that others may share and fill with anything: only
// regular files are opened, none waits, another user's symbolic link is never
// followed, no file is made through a link, and a new file in a group's folder is
// the group's to write. Links owned by another user need root to make here; the
// real program played by two real users is tests/terminal/shared_folder_users.py.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/game_file_open.h"
#include "host/posix_file_store.h"
#include "support/scratch_folder.h"

namespace zorvana::host {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 4321;  // no one on this machine: a classmate

class GameFileOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test::makeScratchFolder("tk5vorn-open");
    ASSERT_FALSE(folder_.empty());
    previous_ = fs::current_path();
    fs::current_path(folder_);
    { std::ofstream("private") << "HOLAS hello"; }
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }
  static std::string contents(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The reason the open of `name` is refused for; empty when it opens.
  static std::string refusal(const std::string& name, FileAccess access) {
    try {
      ::close(openGameFile(name, access));
      return {};
    } catch (const FileFailure& failure) {
      EXPECT_EQ(failure.fileName(), name);
      return failure.reason();
    }
  }
  static bool root() { return ::geteuid() == 0; }

  fs::path folder_;

 private:
  fs::path previous_;
};

TEST_F(GameFileOpenTest, OnlyARegularFileOpensAndNothingWaits) {
  ASSERT_EQ(::mkfifo("fifo", 0666), 0);
  fs::create_directory("folder");
  fs::create_symlink("/dev/null", "null");
  fs::create_symlink("/dev/zero", "zero");
  struct Case {
    std::string name;
    std::string said;
  };
  std::vector<Case> cases = {
      {"fifo", "it is a FIFO"}, {"null", "it is a device"}, {"zero", "it is a device"}};
  if (root()) {
    ASSERT_EQ(::mknod("device", S_IFCHR | 0666, makedev(1, 3)), 0);  // a null device of its own
    cases.push_back({"device", "it is a device"});
  }
  for (const FileAccess access : {FileAccess::ReadOnly, FileAccess::ReadWrite}) {
    for (const Case& c : cases) {
      const auto start = std::chrono::steady_clock::now();
      const std::string reason = refusal(c.name, access);
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << c.name;
      EXPECT_NE(reason.find(c.said + ", not a regular file"), std::string::npos) << c.name << ": " << reason;
    }
    EXPECT_FALSE(refusal("folder", access).empty());
  }
  EXPECT_EQ(refusal("private", FileAccess::ReadWrite), "");
}

TEST_F(GameFileOpenTest, ThePlayersOwnLinksAreFollowedToARegularFile) {
  fs::create_symlink("private", "tk5vorn.rnd");
  fs::create_directory("series");
  fs::create_symlink("../tk5vorn.rnd", "series/link");  // a chain, each link relative to its folder
  PosixFileStore store;
  const FileId file = store.open("series/link", FileAccess::ReadWrite);
  store.writeAt(file, 0, std::vector<std::uint8_t>{'N', 'I', 'N', 'O', 'S'});
  store.close(file);
  EXPECT_EQ(contents("private"), "NINOS hello");
  EXPECT_TRUE(fs::is_symlink("tk5vorn.rnd"));
}

TEST_F(GameFileOpenTest, ALinkThatLeadsNowhereMakesNoFile) {
  fs::create_symlink("gone/tk5vorn.spd", "tk5vorn.spd");
  fs::create_directory("gone");
  const std::string reason = refusal("tk5vorn.spd", FileAccess::ReadWrite);
  EXPECT_NE(reason.find("a symbolic link to gone/tk5vorn.spd, which does not exist"), std::string::npos)
      << reason;
  EXPECT_FALSE(fs::exists("gone/tk5vorn.spd"));
}

TEST_F(GameFileOpenTest, AnotherUsersLinkIsNeverFollowed) {
  if (!root()) GTEST_SKIP() << "only root can give a link to another user here";
  fs::create_directory("home");
  // Straight to a private file, to a file not there yet, and through a link of the
  // player's own that leads to the classmate's.
  fs::create_symlink("private", "tk5vorn.mov");
  fs::create_symlink("home/made", "tk5vorn.spd");
  fs::create_symlink("tk5vorn.mov", "mine");
  for (const char* link : {"tk5vorn.mov", "tk5vorn.spd"})
    ASSERT_EQ(::lchown(link, kOtherUser, kOtherUser), 0);
  for (const std::string name : {"tk5vorn.mov", "tk5vorn.spd", "mine"}) {
    for (const FileAccess access : {FileAccess::ReadOnly, FileAccess::ReadWrite}) {
      const std::string reason = refusal(name, access);
      EXPECT_NE(
          reason.find("a symbolic link that belongs to uid 4321, and the game follows only the player's own "
                      "links and root's"),
          std::string::npos)
          << name << ": " << reason;
    }
  }
  EXPECT_EQ(contents("private"), "HOLAS hello");
  EXPECT_FALSE(fs::exists("home/made"));
}

// Where the system lets anyone link another's file (protected_hardlinks off), a
// classmate's second name for a pupil's private file would be written through.
TEST_F(GameFileOpenTest, AFileOfMoreThanOneNameIsRefusedAsAnotherUsersLinkIs) {
  fs::create_hard_link("private", "tk5vorn.mov");
  fs::create_hard_link("private", "tk5vorn.rnd");
  for (const std::string name : {"tk5vorn.mov", "tk5vorn.rnd", "private"}) {
    for (const FileAccess access : {FileAccess::ReadOnly, FileAccess::ReadWrite}) {
      EXPECT_EQ(refusal(name, access),
                "it has 3 names (hard links), and the game plays only with a file of one name, as another's "
                "link to a file of the player's could be one of them")
          << name;
    }
  }
  EXPECT_EQ(contents("private"), "HOLAS hello");
  fs::remove("tk5vorn.mov");
  fs::remove("tk5vorn.rnd");
  EXPECT_EQ(refusal("private", FileAccess::ReadWrite), "");
}

TEST_F(GameFileOpenTest, AFileMadeInAGroupsFolderIsTheGroups) {
  const mode_t mask = ::umask(022);
  const gid_t group = root() ? 4321 : ::getegid();
  fs::create_directory("class");
  ASSERT_EQ(::chown("class", static_cast<uid_t>(-1), group), 0);
  ASSERT_EQ(::chmod("class", 0775), 0);  // not setgid: the game gives the file the group itself
  fs::create_directory("own");
  ::close(openGameFile("class/tk5vorn.mov", FileAccess::ReadWrite));
  ::close(openGameFile("own/tk5vorn.mov", FileAccess::ReadWrite));
  ::umask(mask);
  struct stat made {};
  ASSERT_EQ(::stat("class/tk5vorn.mov", &made), 0);
  EXPECT_EQ(made.st_mode & 0777, 0664U);
  EXPECT_EQ(made.st_gid, group);
  ASSERT_EQ(::stat("own/tk5vorn.mov", &made), 0);
  EXPECT_EQ(made.st_mode & 0777, 0644U);  // the umask's, in a folder of one's own
}

TEST_F(GameFileOpenTest, AFileOpenedAheadIsTheOneTheGameGets) {
  PosixFileStore store;
  store.openAhead("tk5vorn.mov", FileAccess::ReadWrite);
  // Whatever takes the name afterwards, the game plays with the file that was checked.
  fs::rename("tk5vorn.mov", "checked");
  ASSERT_EQ(::mkfifo("tk5vorn.mov", 0666), 0);
  const FileId file = store.open("tk5vorn.mov", FileAccess::ReadWrite);
  store.writeAt(file, 0, std::vector<std::uint8_t>{0xE7, 0x03, ' '});
  store.close(file);
  EXPECT_EQ(contents("checked"), "\xE7\x03 ");
  EXPECT_THROW(store.openAhead("tk5vorn.mov", FileAccess::ReadWrite), FileFailure);
}

}  // namespace
}  // namespace zorvana::host
