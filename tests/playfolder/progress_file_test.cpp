// SPDX-License-Identifier: GPL-2.0-or-later
// A player's progress through a series, kept in a scratch data folder: the bytes of
// the file, what two games of one player add together, and what is ignored.
#include "playfolder/progress_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zorvana::playfolder {
namespace {

namespace fs = std::filesystem;

// Checks how a player's solved puzzles are kept on disk, using real files in a scratch folder made
// before each test and removed after it. A test puts a file in place, through addSolved or byte by
// byte through writeFile, then compares the returned numbers and warning, and often the file
// itself, with what it expects. The key serves twice, as the file's name and in its second line,
// so a file can be set against its own name. The series has five puzzles throughout.
const std::string kKey = "00ff00ff00ff00ff-5";

class ProgressFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the name it made over the X's, so pattern must be a writable string and is
    // copied to root_ only afterwards. folder_ is not created here, which leaves the first test a
    // true start without any file.
    std::string pattern = (fs::temp_directory_path() / "tk5vorn-progress-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    folder_ = progressFolder(root_ / "data");
  }
  void TearDown() override { fs::remove_all(root_); }

  [[nodiscard]] std::string fileText() const {
    std::ifstream in(folder_ / kKey, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void writeFile(const std::string& text) const {
    fs::create_directories(folder_);
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the test's next call reads them.
    std::ofstream(folder_ / kKey, std::ios::binary) << text;
  }

  fs::path root_;
  fs::path folder_;
};

TEST_F(ProgressFileTest, EachPuzzleSolvedIsAddedToTheFileAndReadBack) {
  EXPECT_TRUE(loadProgress(folder_, kKey, 5).solved.empty()) << "no file, no progress";
  EXPECT_TRUE(loadProgress(folder_, kKey, 5).warning.empty());
  EXPECT_TRUE(addSolved(folder_, kKey, 5, 4).warning.empty());
  EXPECT_TRUE(addSolved(folder_, kKey, 5, 2).warning.empty());
  // Puzzle 4 was added before 2, yet the file lists them in ascending order.
  EXPECT_EQ(fileText(), "tk5vorn progress 1\nseries " + kKey + "\nsolved 2 4\n");
  EXPECT_EQ(fs::status(folder_ / kKey).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  const ProgressNote note = loadProgress(folder_, kKey, 5);
  EXPECT_EQ(note.solved, (std::vector<std::int16_t>{2, 4}));
  EXPECT_TRUE(note.warning.empty());
}

// Another game of the same player added its own meanwhile: both are kept.
TEST_F(ProgressFileTest, WhatAnotherGameKeptIsAddedTo) {
  addSolved(folder_, kKey, 5, 1);
  // Replaces the file behind the first call's back; the 3 in the next result can only come from
  // reading the file again.
  writeFile(progressText(kKey, {1, 3}));
  EXPECT_EQ(addSolved(folder_, kKey, 5, 5).solved, (std::vector<std::int16_t>{1, 3, 5}));
}

TEST_F(ProgressFileTest, TheLastPuzzleOfARoundStartsItAfresh) {
  // Four of five are solved, so adding 4 completes the round: the file stays, with an empty solved
  // line.
  writeFile(progressText(kKey, {1, 2, 3, 5}));
  EXPECT_TRUE(addSolved(folder_, kKey, 5, 4).solved.empty());
  EXPECT_EQ(fileText(), "tk5vorn progress 1\nseries " + kKey + "\nsolved\n");
}

TEST_F(ProgressFileTest, ADamagedOrForeignFileIsIgnoredWithAWarning) {
  const std::string good = progressText(kKey, {1, 2});
  const std::string cases[] = {
      "",
      "garbage\n",
      progressText("1111111111111111-5", {1, 2}),               // another series' text under this name
      "tk5vorn progress 1\nseries " + kKey + "\nsolved 1 6\n",  // a puzzle the series lacks
      "tk5vorn progress 1\nseries " + kKey + "\nsolved 1 x\n",
      "tk5vorn progress 1\nseries " + kKey + "\nsolved 1 99999999999\n",
      good.substr(0, good.size() - 1),  // cut short
      good + "more\n",
      std::string(std::size_t{300} * 1024, '1'),
  };
  for (const std::string& text : cases) {
    writeFile(text);
    const ProgressNote note = loadProgress(folder_, kKey, 5);
    EXPECT_TRUE(note.solved.empty()) << text.substr(0, 60);
    EXPECT_NE(note.warning.find((folder_ / kKey).string() + " is damaged"), std::string::npos)
        << note.warning;
    // Written anew at the next win.
    EXPECT_EQ(addSolved(folder_, kKey, 5, 3).solved, (std::vector<std::int16_t>{3}));
  }
}

TEST_F(ProgressFileTest, ALinkOrASecondNameIsNeitherReadNorWritten) {
  const fs::path elsewhere = root_ / "elsewhere";
  std::ofstream(elsewhere) << progressText(kKey, {1});
  fs::create_directories(folder_);
  // The target holds a sound text for this very key, so the warning is about the link and not the
  // content.
  fs::create_symlink(elsewhere, folder_ / kKey);
  EXPECT_NE(loadProgress(folder_, kKey, 5).warning, "");
  EXPECT_NE(addSolved(folder_, kKey, 5, 2).warning, "");
  // Removes the link alone; elsewhere must survive to be given its second name.
  fs::remove(folder_ / kKey);
  fs::create_hard_link(elsewhere, folder_ / kKey);
  const ProgressNote note = addSolved(folder_, kKey, 5, 2);
  EXPECT_NE(note.warning.find("more than one name"), std::string::npos) << note.warning;
  std::ifstream in(elsewhere);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), progressText(kKey, {1})) << "left as it was";
}

}  // namespace
}  // namespace zorvana::playfolder
