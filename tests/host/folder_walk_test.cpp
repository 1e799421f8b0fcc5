// SPDX-License-Identifier: GPL-2.0-or-later
// The walk to the folder a game plays in: the player's own links followed as the
// system follows them (".." from where a link led, not from its name), a missing
// folder made only when asked, and what cannot be walked named for the player.
// Another user's link is refused where only root can make one here; the race with
// a classmate's renames is tests/reliability/shared_folder_users.py exchange.
#include "host/folder_walk.h"
#include "support/scratch_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace zorvana::host {
namespace {

namespace fs = std::filesystem;

class FolderWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = test::makeScratchFolder("tk5vorn-walk");
    ASSERT_FALSE(root_.empty());
    fs::create_directories(root_ / "class" / "lesson");
    fs::create_directories(root_ / "home" / "deep" / "inner");
    std::ofstream(root_ / "home" / "deep" / "mark") << "deep";
    std::ofstream(root_ / "plain") << "";
    start_.reset(::open(root_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  }
  void TearDown() override { fs::remove_all(root_); }

  FolderReached walk(const std::string& path, MissingFolders missing = MissingFolders::Stop) const {
    return walkToFolder({start_.get(), root_.string(), path, "F"}, missing);
  }
  // Whether the folder reached holds the file `name`.
  static bool holds(const FolderReached& reached, const char* name) {
    struct stat status {};
    return ::fstatat(reached.folder.get(), name, &status, 0) == 0;
  }

  fs::path root_;
  Descriptor start_;
};

TEST_F(FolderWalkTest, ThePlayersOwnLinksAreFollowedAsTheSystemFollowsThem) {
  fs::create_symlink(root_ / "home" / "deep" / "inner", root_ / "class" / "absolute");
  fs::create_symlink("../../home/deep/inner", root_ / "class" / "lesson" / "relative");
  fs::create_symlink("relative", root_ / "class" / "lesson" / "chain");
  const std::string paths[] = {"class/absolute/..", "class/lesson/relative/..", "class/lesson/chain/../.",
                               (root_ / "class" / "lesson" / "chain" / "..").string()};
  for (const std::string& path : paths) {
    const FolderReached reached = walk(path);
    ASSERT_EQ(reached.problem, "") << path;
    EXPECT_FALSE(reached.missing);
    EXPECT_TRUE(holds(reached, "mark")) << path << ": up from where the link led";
  }
}

TEST_F(FolderWalkTest, AMissingFolderIsMadeOnlyWhenAsked) {
  const FolderReached stopped = walk("class/new/games");
  EXPECT_TRUE(stopped.missing);
  EXPECT_FALSE(stopped.folder.valid());
  EXPECT_FALSE(fs::exists(root_ / "class" / "new"));
  const FolderReached made = walk("class/new/games", MissingFolders::Make);
  ASSERT_EQ(made.problem, "");
  EXPECT_TRUE(made.folder.valid());
  EXPECT_TRUE(fs::is_directory(root_ / "class" / "new" / "games"));
}

TEST_F(FolderWalkTest, WhatCannotBeWalkedIsNamed) {
  fs::create_symlink("loop", root_ / "loop");
  fs::create_symlink("plain", root_ / "to-plain");
  struct Case {
    const char* path;
    const char* problem;
  };
  for (const Case& c : {Case{"plain", "cannot play in F: Not a directory"},
                        Case{"to-plain/games", "cannot play in F: Not a directory"},
                        Case{"loop", "cannot play in F: Too many levels of symbolic links"}}) {
    for (const MissingFolders missing : {MissingFolders::Stop, MissingFolders::Make}) {
      const FolderReached reached = walk(c.path, missing);
      EXPECT_EQ(reached.problem, c.problem) << c.path;
      EXPECT_FALSE(reached.folder.valid());
    }
  }
  EXPECT_FALSE(fs::exists(root_ / "games"));
}

TEST_F(FolderWalkTest, AnotherUsersLinkOnTheWayIsRefusedWhereverItLeads) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user here";
  fs::create_symlink(root_ / "home", root_ / "class" / "other");
  ASSERT_EQ(::lchown((root_ / "class" / "other").c_str(), 4321, 4321), 0);
  fs::create_symlink("other", root_ / "class" / "mine");  // the player's own, to the classmate's
  for (const char* path : {"class/other", "class/other/deep", "class/mine/deep", "class/mine/new"}) {
    const FolderReached reached = walk(path, MissingFolders::Make);
    EXPECT_EQ(reached.problem,
              "cannot play in F: " + (root_ / "class" / "other").string() +
                  " is a symbolic link that belongs to uid 4321, and the game follows only the "
                  "player's own links and root's")
        << path;
    EXPECT_FALSE(reached.folder.valid());
  }
  EXPECT_FALSE(fs::exists(root_ / "home" / "new"));
}

}  // namespace
}  // namespace zorvana::host
