// SPDX-License-Identifier: GPL-2.0-or-later
// The folder a game is played in, found and prepared in a scratch folder: the data
// folder filled once and never replaced, a series of one's own played where it
// lies, and a folder with nothing to play refused before anything is made.
#include "playfolder/play_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zorvana::playfolder {
namespace {

namespace fs = std::filesystem;

const std::string kFirstMoves("\xE7\x03 ", 3);

class PlayFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tk5vorn-folder-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "start");
    fs::create_directories(root_ / "installed");
    series_ = root_ / "installed" / "tk5vorn.rnd";
    write(series_, "GATOS cats                PERRO dog                 ");
    request_.currentDirectory = root_ / "start";
    request_.environment.xdgDataHome = (root_ / "data").string();
    request_.seriesPlaces = {root_ / "nowhere" / "tk5vorn.rnd", series_};
  }
  void TearDown() override {
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root_);
  }
  static void write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }
  static std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::string listing(const fs::path& folder) {
    if (!fs::exists(folder)) return "(no folder)";
    std::vector<std::string> sorted;
    for (const auto& entry : fs::directory_iterator(folder))
      sorted.push_back(entry.path().filename().string());
    std::sort(sorted.begin(), sorted.end());
    std::string names;
    for (const std::string& name : sorted) names += name + " ";
    return names;
  }

  fs::path root_;
  fs::path series_;
  FolderRequest request_;
};

TEST_F(PlayFolderTest, ANewPlayerGetsTheShippedSeriesAndRecordsThatAFirstWinBeats) {
  const PlayFolder place = findPlayFolder(request_);
  ASSERT_EQ(place.problem, "");
  EXPECT_EQ(place.folder, root_ / "data" / "zorvana-letter-box");
  EXPECT_EQ(contents(place.folder / "tk5vorn.rnd"), contents(series_));
  EXPECT_EQ(contents(place.folder / "tk5vorn.mov"), kFirstMoves);
  EXPECT_EQ(contents(place.folder / "tk5vorn.spd"), "59:59");
  EXPECT_EQ(fs::status(place.folder / "tk5vorn.mov").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  // Nothing else: no temporary file is left, and the start folder stays as it was.
  EXPECT_EQ(std::distance(fs::directory_iterator(place.folder), fs::directory_iterator()), 3);
  EXPECT_EQ(listing(request_.currentDirectory), "");
}

TEST_F(PlayFolderTest, WhatThePlayerHasIsKeptAndOnlyAMissingFileIsMadeAgain) {
  const fs::path folder = findPlayFolder(request_).folder;
  write(folder / "tk5vorn.mov", std::string("\x2A\x00 ", 3));
  write(folder / "tk5vorn.rnd", "MYOWN series              ");
  fs::remove(folder / "tk5vorn.spd");
  ASSERT_EQ(findPlayFolder(request_).folder, folder);
  EXPECT_EQ(contents(folder / "tk5vorn.mov"), std::string("\x2A\x00 ", 3));
  EXPECT_EQ(contents(folder / "tk5vorn.rnd"), "MYOWN series              ");
  EXPECT_EQ(contents(folder / "tk5vorn.spd"), "59:59");
}

TEST_F(PlayFolderTest, ASeriesInTheCurrentDirectoryIsPlayedThereWithRecordsThatAFirstWinBeats) {
  write(request_.currentDirectory / "tk5vorn.rnd", "CLASE lesson              ");
  write(request_.currentDirectory / "tk5vorn.spd", "03:07");
  const PlayFolder place = findPlayFolder(request_);
  ASSERT_EQ(place.problem, "");
  EXPECT_EQ(place.folder, request_.currentDirectory);
  EXPECT_TRUE(place.descriptor.valid());
  EXPECT_EQ(contents(request_.currentDirectory / "tk5vorn.rnd"), "CLASE lesson              ");
  EXPECT_EQ(contents(request_.currentDirectory / "tk5vorn.mov"), kFirstMoves);
  EXPECT_EQ(contents(request_.currentDirectory / "tk5vorn.spd"), "03:07");
  EXPECT_FALSE(fs::exists(root_ / "data"));
}

// A start refused for one file makes none of the others, and names every file
// that cannot be used at once, so that one fix is enough.
TEST_F(PlayFolderTest, ARefusedStartNamesEveryFileThatCannotBeUsedAndMakesNothing) {
  for (const bool given : {false, true}) {
    const fs::path folder = given ? root_ / "class" : request_.currentDirectory;
    fs::create_directories(folder);
    if (given) request_.givenFolder = "../class";
    write(folder / "tk5vorn.rnd", "CLASE lesson              ");
    ASSERT_EQ(mkfifo((folder / "tk5vorn.spd").c_str(), 0600), 0);
    write(root_ / "elsewhere", "");
    fs::create_hard_link(root_ / "elsewhere", folder / "tk5vorn.rnd.two");
    fs::remove(folder / "tk5vorn.rnd");
    fs::rename(folder / "tk5vorn.rnd.two", folder / "tk5vorn.rnd");
    const PlayFolder place = findPlayFolder(request_);
    EXPECT_TRUE(place.folder.empty());
    EXPECT_FALSE(place.descriptor.valid());
    EXPECT_EQ(place.problem,
              "cannot use " + (folder / "tk5vorn.spd").string() +
                  ": it is a FIFO, not a regular file, and the game plays only with regular files; "
                  "cannot use " +
                  (folder / "tk5vorn.rnd").string() +
                  ": it has 2 names (hard links), and the game plays only with a file of one name, as "
                  "another's link to a file of the player's could be one of them (the game keeps its "
                  "records beside the series; --folder DIR plays in another folder)");
    EXPECT_EQ(listing(folder), "tk5vorn.rnd tk5vorn.spd ") << "no record file made";
    fs::remove_all(folder);
    fs::remove(root_ / "elsewhere");
    fs::create_directories(request_.currentDirectory);
  }
}

TEST_F(PlayFolderTest, AGivenFolderIsPreparedLikeTheDataFolderAndWinsOverTheCurrentDirectory) {
  write(request_.currentDirectory / "tk5vorn.rnd", "CLASE lesson              ");
  request_.givenFolder = "../mine/";
  const PlayFolder place = findPlayFolder(request_);
  ASSERT_EQ(place.problem, "");
  EXPECT_EQ(fs::canonical(place.folder), fs::canonical(root_ / "mine"));
  EXPECT_EQ(contents(root_ / "mine" / "tk5vorn.rnd"), contents(series_));
  EXPECT_EQ(contents(root_ / "mine" / "tk5vorn.spd"), "59:59");
  EXPECT_FALSE(fs::exists(root_ / "data"));
}

TEST_F(PlayFolderTest, NoSeriesAnywhereIsRefusedBeforeAnythingIsMade) {
  request_.seriesPlaces = {root_ / "nowhere" / "tk5vorn.rnd"};
  for (const bool given : {false, true}) {
    if (given) request_.givenFolder = (root_ / "mine").string();
    const PlayFolder place = findPlayFolder(request_);
    EXPECT_TRUE(place.folder.empty());
    const fs::path expected = given ? root_ / "mine" : root_ / "data" / "zorvana-letter-box";
    EXPECT_NE(place.problem.find((expected / "tk5vorn.rnd").string() + " is missing"), std::string::npos)
        << place.problem;
    EXPECT_NE(place.problem.find((root_ / "nowhere" / "tk5vorn.rnd").string()), std::string::npos);
    EXPECT_FALSE(fs::exists(root_ / "data"));
    EXPECT_FALSE(fs::exists(root_ / "mine"));
  }
}

TEST_F(PlayFolderTest, AFolderThatCannotBeMadeIsNamedWithTheSystemsReason) {
  write(root_ / "plain-file", "");
  request_.givenFolder = (root_ / "plain-file" / "games").string();
  const PlayFolder place = findPlayFolder(request_);
  EXPECT_TRUE(place.folder.empty());
  EXPECT_TRUE(place.problem.starts_with("cannot play in " + (root_ / "plain-file" / "games").string() +
                                        ": Not a directory"))
      << place.problem;
}

struct HomeCase {
  const char* xdgDataHome;
  const char* home;
  const char* passwordHome;
  const char* folder;  // "" for none
};

TEST(DataFolderTest, AbsoluteSettingsOnlyInTheirOrder) {
  const HomeCase cases[] = {
      {"/x/data", "/home/p", "/home/q", "/x/data/zorvana-letter-box"},
      {"", "/home/p", "/home/q", "/home/p/.local/share/zorvana-letter-box"},
      {"relative/data", "/home/p", "", "/home/p/.local/share/zorvana-letter-box"},
      {"", "", "/home/q", "/home/q/.local/share/zorvana-letter-box"},
      {"", "relative", "/home/q", "/home/q/.local/share/zorvana-letter-box"},
      {"", "", "", ""},
      {"", "here", "", ""},
  };
  for (const HomeCase& c : cases) {
    const auto folder = dataFolder({c.xdgDataHome, c.home, c.passwordHome});
    EXPECT_EQ(folder ? folder->string() : "", c.folder) << c.xdgDataHome << " " << c.home;
  }
}

TEST(InstalledSeriesTest, TheSeriesIsLookedForBesideTheProgramAsInstalledThenAsBuiltThenWhereInstalled) {
  struct LayoutCase {
    const char* program;
    SeriesLayout layout;
    std::vector<fs::path> places;
  };
  const SeriesLayout usual{"../share/zorvana-letter-box", "/usr/local/share/zorvana-letter-box"};
  const SeriesLayout debian{"../share/games/zorvana-letter-box", "/usr/share/games/zorvana-letter-box"};
  const std::vector<LayoutCase> cases = {
      // Installed where it was configured for: each place once.
      {"/usr/local/bin/tk5vorn", usual, {"/usr/local/share/zorvana-letter-box/tk5vorn.rnd"}},
      {"/usr/games/tk5vorn",
       debian,
       {"/usr/share/games/zorvana-letter-box/tk5vorn.rnd", "/usr/share/zorvana-letter-box/tk5vorn.rnd"}},
      // A Debian tree unpacked elsewhere, and a build tree of a Debian build.
      {"/tmp/root/usr/games/tk5vorn",
       debian,
       {"/tmp/root/usr/share/games/zorvana-letter-box/tk5vorn.rnd",
        "/tmp/root/usr/share/zorvana-letter-box/tk5vorn.rnd",
        "/usr/share/games/zorvana-letter-box/tk5vorn.rnd"}},
      {"/src/build/bin/tk5vorn",
       debian,
       {"/src/build/share/games/zorvana-letter-box/tk5vorn.rnd",
        "/src/build/share/zorvana-letter-box/tk5vorn.rnd",
        "/usr/share/games/zorvana-letter-box/tk5vorn.rnd"}},
      // The system did not say where the program is.
      {"", debian, {"/usr/share/games/zorvana-letter-box/tk5vorn.rnd"}},
  };
  for (const LayoutCase& c : cases) {
    EXPECT_EQ(installedSeriesPlaces(c.program, c.layout), c.places) << c.program;
  }
}

}  // namespace
}  // namespace zorvana::playfolder
