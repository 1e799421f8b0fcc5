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
#include <utility>
#include <vector>

namespace zorvana::playfolder {
namespace {

namespace fs = std::filesystem;

// Checks which folder findPlayFolder picks, what it puts there and what it refuses, using real
// files under a scratch root. The fixture builds an empty start folder, an installed series and a
// request whose data folder lies inside the root; a test then adjusts the request or the files,
// calls findPlayFolder and inspects the disk. A derived fixture adds an index of shipped series on
// top, so its setup must run after the base one. The last two tests need no files, because they
// only compare the paths computed from settings and from the program's location.
const std::string kFirstMoves("\xE7\x03 ", 3);

class PlayFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the XXXXXX in place, so it needs a writable string, and root_ may be set
    // only after the call.
    std::string pattern = (fs::temp_directory_path() / "tk5vorn-folder-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "start");
    fs::create_directories(root_ / "installed");
    series_ = root_ / "installed" / "tk5vorn.rnd";
    write(series_, "GATOS cats                PERRO dog                 ");
    request_.currentDirectory = root_ / "start";
    // Pointing the data folder inside root_ lets tests check that it was not created, and lets
    // TearDown remove it.
    request_.environment.xdgDataHome = (root_ / "data").string();
    // The first place does not exist, so a search must go past it to reach the installed series.
    request_.seriesPlaces = {root_ / "nowhere" / "tk5vorn.rnd", series_};
  }
  void TearDown() override {
    // Gives the owner's permissions on root_ back first, so that remove_all is not stopped by a
    // test that took them away.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root_);
  }
  // The temporary stream closes at the end of the statement, so the bytes can be read by the next
  // one. An existing file is emptied first.
  static void write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }
  // A file that cannot be opened reads as "", the same as an empty one, so absence has to be
  // checked with exists or listing.
  static std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Directory order is unspecified, so the names are sorted to give a stable text. Each name is
  // followed by a space: one file gives "tk5vorn.rnd ", an empty folder gives "", and a missing
  // one gives "(no folder)".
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
  // Changes made to the request stay in force for later calls in the same test, while each test
  // starts from a fresh fixture.
  FolderRequest request_;
};

TEST_F(PlayFolderTest, ANewPlayerGetsTheShippedSeriesAndRecordsThatAFirstWinBeats) {
  const PlayFolder place = findPlayFolder(request_);
  ASSERT_EQ(place.problem, "");
  EXPECT_EQ(place.folder, root_ / "data" / "zorvana-letter-box");
  EXPECT_EQ(contents(place.folder / "tk5vorn.rnd"), contents(series_));
  EXPECT_EQ(contents(place.folder / "tk5vorn.mov"), kFirstMoves);
  EXPECT_EQ(contents(place.folder / "tk5vorn.spd"), "59:59");
  // The mask drops set-id and sticky bits, leaving rw-r--r-- to compare.
  EXPECT_EQ(fs::status(place.folder / "tk5vorn.mov").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  // Nothing else: no temporary file is left, and the start folder stays as it was.
  EXPECT_EQ(std::distance(fs::directory_iterator(place.folder), fs::directory_iterator()), 3);
  // An empty listing also proves that the start folder still exists, as a missing one would give
  // "(no folder)".
  EXPECT_EQ(listing(request_.currentDirectory), "");
}

// The first call creates all three files. Two are then overwritten and one removed, so the second
// call must restore the removed file while leaving the other two byte for byte as they are.
TEST_F(PlayFolderTest, WhatThePlayerHasIsKeptAndOnlyAMissingFileIsMadeAgain) {
  const fs::path folder = findPlayFolder(request_).folder;
  // The length is passed because the second byte is zero, where a plain C string would end.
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
  // Only the .mov file is absent, so it alone gets its starting content, and 03:07 must survive.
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
  // The same refusal is checked first in the current directory and then in a folder given by a
  // relative path, which resolves against the request's current directory: start/../class is class
  // under root_.
  for (const bool given : {false, true}) {
    const fs::path folder = given ? root_ / "class" : request_.currentDirectory;
    fs::create_directories(folder);
    if (given) request_.givenFolder = "../class";
    write(folder / "tk5vorn.rnd", "CLASE lesson              ");
    // A FIFO exists under the right name but is not a regular file, so a check for mere existence
    // would accept it.
    ASSERT_EQ(mkfifo((folder / "tk5vorn.spd").c_str(), 0600), 0);
    write(root_ / "elsewhere", "");
    fs::create_hard_link(root_ / "elsewhere", folder / "tk5vorn.rnd.two");
    fs::remove(folder / "tk5vorn.rnd");
    // After this rename, tk5vorn.rnd and elsewhere are two names of one file, which is the link
    // count of 2 quoted in the problem. The old series had to be removed first so that its name
    // was free.
    fs::rename(folder / "tk5vorn.rnd.two", folder / "tk5vorn.rnd");
    const PlayFolder place = findPlayFolder(request_);
    EXPECT_TRUE(place.folder.empty());
    EXPECT_FALSE(place.descriptor.valid());
    // The whole text is compared, so it fixes the order of the two complaints, the "; " between
    // them and the closing advice, which appears once and not per file.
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
    // The first round deletes the start folder itself. It is made again because "../class" in the
    // second round is relative to it.
    fs::create_directories(request_.currentDirectory);
  }
}

TEST_F(PlayFolderTest, AGivenFolderIsPreparedLikeTheDataFolderAndWinsOverTheCurrentDirectory) {
  write(request_.currentDirectory / "tk5vorn.rnd", "CLASE lesson              ");
  request_.givenFolder = "../mine/";
  const PlayFolder place = findPlayFolder(request_);
  ASSERT_EQ(place.problem, "");
  // canonical compares the folders themselves and not their spelling, since the given path has
  // ".." and a trailing slash. It also fails on a path that does not exist, so the folder must
  // have been made.
  EXPECT_EQ(fs::canonical(place.folder), fs::canonical(root_ / "mine"));
  EXPECT_EQ(contents(root_ / "mine" / "tk5vorn.rnd"), contents(series_));
  EXPECT_EQ(contents(root_ / "mine" / "tk5vorn.spd"), "59:59");
  EXPECT_FALSE(fs::exists(root_ / "data"));
}

TEST_F(PlayFolderTest, NoSeriesAnywhereIsRefusedBeforeAnythingIsMade) {
  request_.seriesPlaces = {root_ / "nowhere" / "tk5vorn.rnd"};
  // Without a given folder the data folder is the target; with one, the given folder is. In both
  // rounds the problem has to name the missing file in the target and the place that was searched
  // for a series to copy.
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
  // A regular file as the parent makes creating the folder fail for any user, whereas permission
  // bits would not stop root.
  write(root_ / "plain-file", "");
  request_.givenFolder = (root_ / "plain-file" / "games").string();
  const PlayFolder place = findPlayFolder(request_);
  EXPECT_TRUE(place.folder.empty());
  EXPECT_TRUE(place.problem.starts_with("cannot play in " + (root_ / "plain-file" / "games").string() +
                                        ": Not a directory"))
      << place.problem;
}

// The shipped series as installed: the whole one, and one by topic in series/ with
// the index that names both.
class ChosenSeriesTest : public PlayFolderTest {
 protected:
  // The base setup comes first because it creates root_ and fills seriesPlaces, on which
  // everything below depends. The index lists a series called missing that has no file, to cover
  // an entry that is named but not installed.
  void SetUp() override {
    PlayFolderTest::SetUp();
    fs::create_directories(root_ / "installed" / "series");
    write(root_ / "installed" / "series" / "index",
          "# name, title\nwhole  Whole Set\nweather  Whole Set: Weather\nmissing  Whole Set: Gone\n");
    weather_ = root_ / "installed" / "series" / "weather.rnd";
    write(weather_, "NIEVE snow                ");
    // Called last, once the index and weather.rnd are on disk.
    request_.shipped = shippedSeries(request_.seriesPlaces);
  }
  fs::path weather_;
};

TEST_F(ChosenSeriesTest, TheIndexNamesEachSeriesWithItsTitleAndCount) {
  // Three entries come from four index lines, as the line starting with # is not a series. The one
  // without a file is kept and counts 0 puzzles.
  ASSERT_EQ(request_.shipped.size(), 3u);
  EXPECT_EQ(seriesListText(request_.shipped),
            "whole       2 puzzles  Whole Set\n"
            "weather     1 puzzles  Whole Set: Weather\n"
            "missing     0 puzzles  Whole Set: Gone\n");
  EXPECT_EQ(request_.shipped[1].file, weather_);
}

TEST_F(ChosenSeriesTest, AChosenSeriesIsPlayedInItsOwnFolderWithItsOwnRecords) {
  // Even from a folder that holds a series of its own.
  write(request_.currentDirectory / "tk5vorn.rnd", "CLASE lesson              ");
  const fs::path data = root_ / "data" / "zorvana-letter-box";
  // The first round uses the data folder even though the current directory has its own series, so
  // a chosen series takes precedence over that one. The second round uses a given folder.
  for (const char* given : {"", "../class"}) {
    if (*given != '\0') request_.givenFolder = given;
    // In the second round this is start/../class, which is why the expected paths are normalised
    // before comparing.
    const fs::path base = *given != '\0' ? request_.currentDirectory / given : data;
    // Set again in each round, because the round ends with the request on "whole".
    request_.series = "weather";
    const PlayFolder place = findPlayFolder(request_);
    ASSERT_EQ(place.problem, "");
    EXPECT_EQ(place.folder, (base / "series" / "weather").lexically_normal());
    EXPECT_EQ(place.seriesTitle, "Whole Set: Weather");
    EXPECT_EQ(contents(place.folder / "tk5vorn.rnd"), contents(weather_));
    EXPECT_EQ(contents(place.folder / "tk5vorn.mov"), kFirstMoves);
    EXPECT_EQ(contents(place.folder / "tk5vorn.spd"), "59:59");
    // The whole series keeps the folder itself, and the title the game gives it.
    request_.series = "whole";
    const PlayFolder whole = findPlayFolder(request_);
    EXPECT_EQ(whole.folder, base.lexically_normal());
    EXPECT_EQ(whole.seriesTitle, "");
    EXPECT_EQ(contents(base / "tk5vorn.rnd"), contents(series_));
    EXPECT_EQ(listing(base / "series" / "weather"), listing(place.folder));
  }
  // The current directory served neither round, so it has gained no record files.
  EXPECT_EQ(listing(request_.currentDirectory), "tk5vorn.rnd ");
}

// A class's folder, which its group may write to: the series' folders made there are
// the group's to write to as well, and pass the group on to what is made in them.
TEST_F(ChosenSeriesTest, InAFolderItsGroupMayWriteToTheSeriesFoldersAreTheGroupsToo) {
  const fs::path shared = root_ / "class";
  fs::create_directories(shared);
  // Set-group-ID plus group write is set by chmod, since the mode from create_directories is
  // subject to the umask.
  ASSERT_EQ(::chmod(shared.c_str(), 02775), 0);
  request_.givenFolder = shared.string();
  request_.series = "weather";
  ASSERT_EQ(findPlayFolder(request_).problem, "");
  for (const fs::path& folder : {shared / "series", shared / "series" / "weather"}) {
    struct stat status {};
    ASSERT_EQ(::stat(folder.c_str(), &status), 0);
    // The mask keeps the special bits and the group's bits, so this asks for set-group-ID and full
    // group access while ignoring owner and others.
    EXPECT_EQ(status.st_mode & 07070, 02070u) << folder;
  }
  struct stat records {};
  ASSERT_EQ(::stat((shared / "series" / "weather" / "tk5vorn.mov").c_str(), &records), 0);
  // The record file is group-writable here, unlike the rw-r--r-- one made in a new player's data
  // folder.
  EXPECT_NE(records.st_mode & S_IWGRP, 0u);
}

TEST_F(ChosenSeriesTest, AnUnknownOrMissingSeriesIsRefusedBeforeAnythingIsMade) {
  // A name that is not in the index and one that is listed without a file get different problems.
  // The name with ".." is answered as an unknown series, so it is not followed as a path.
  for (const auto& [name, problem] :
       {std::pair{"storms",
                  "there is no shipped series called storms; the series are "
                  "whole weather missing"},
        std::pair{"missing", "the shipped series missing is not installed"},
        std::pair{"../../etc", "there is no shipped series called ../../etc"}}) {
    request_.series = name;
    const PlayFolder place = findPlayFolder(request_);
    EXPECT_TRUE(place.folder.empty());
    EXPECT_TRUE(place.problem.starts_with(problem)) << place.problem;
  }
  EXPECT_FALSE(fs::exists(root_ / "data"));
}

// A series of one's own is named by what it holds: a copy of a shipped series by
// that series' title, anything else by its folder's and its file's name.
TEST_F(ChosenSeriesTest, AFolderSeriesIsNamedByItsContent) {
  write(request_.currentDirectory / "tk5vorn.rnd", "CLASE lesson              ");
  EXPECT_EQ(findPlayFolder(request_).seriesTitle, "start/tk5vorn.rnd");
  // The folder and file names are the same as before and only the bytes differ, so the title must
  // come from the content.
  write(request_.currentDirectory / "tk5vorn.rnd", contents(weather_));
  EXPECT_EQ(findPlayFolder(request_).seriesTitle, "Whole Set: Weather");
  write(request_.currentDirectory / "tk5vorn.rnd", contents(series_));
  // A copy of the whole series gets its index title here, whereas choosing it by name leaves the
  // title empty.
  EXPECT_EQ(findPlayFolder(request_).seriesTitle, "Whole Set");
  // A FIFO in the series' place is refused, without a wait on it.
  fs::remove(request_.currentDirectory / "tk5vorn.rnd");
  // Opening a FIFO to read normally blocks until a writer appears, so a plain open of the series
  // would hang this test.
  ASSERT_EQ(::mkfifo((request_.currentDirectory / "tk5vorn.rnd").c_str(), 0644), 0);
  EXPECT_NE(findPlayFolder(request_).problem, "");
  // A folder name with a control in it is named with the control shown.
  const fs::path odd = root_ / "odd\x1b[2J";
  fs::create_directories(odd);
  write(odd / "tk5vorn.rnd", "CLASE lesson              ");
  request_.givenFolder = odd.string();
  // The single escape byte in the folder name comes out as the four visible characters \x1b, so
  // printing the title cannot send a control sequence to a terminal.
  EXPECT_EQ(findPlayFolder(request_).seriesTitle, "odd\\x1b[2J/tk5vorn.rnd");
}

struct HomeCase {
  const char* xdgDataHome;
  const char* home;
  const char* passwordHome;
  const char* folder;  // "" for none
};

// A relative setting is passed over just like an empty one: with "relative/data" and /home/p the
// result lies under /home/p/.local/share. The first setting is used as the data directory itself,
// while either home gets .local/share added.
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
    // No folder compares as "", which is how the table writes a case without a usable setting.
    EXPECT_EQ(folder ? folder->string() : "", c.folder) << c.xdgDataHome << " " << c.home;
  }
}

// For /usr/games/tk5vorn, ../share/games gives /usr/share/games, then the plain share folder gives
// /usr/share, and the configured absolute path repeats the first and is dropped. Under /tmp/root
// the three differ, so all are kept, with those beside the program first.
TEST(InstalledSeriesTest, TheSeriesIsLookedForBesideTheProgramAsInstalledThenAsBuiltThenWhereInstalled) {
  struct LayoutCase {
    const char* program;
    SeriesLayout layout;
    std::vector<fs::path> places;
  };
  // The first path is taken relative to the program's folder, the second is absolute and is the
  // only one left when the program's location is empty.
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
    // Comparing whole vectors checks the order of the places as well as the absence of duplicates.
    EXPECT_EQ(installedSeriesPlaces(c.program, c.layout), c.places) << c.program;
  }
}

}  // namespace
}  // namespace zorvana::playfolder
