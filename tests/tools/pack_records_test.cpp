// SPDX-License-Identifier: GPL-2.0-or-later
// The record files that pack puts beside a series packed as tk5vorn.rnd.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/puzzle_tool.h"
#include "tools/series_records.h"
#include "tools/tool_test_folder.h"

namespace zorvana::tools {
namespace {

namespace fs = std::filesystem;

// What a first win beats: 999 moves (E7 03, then a blank) and 59:59.
const std::string kMovesBytes("\xE7\x03 ", 3);
const std::string kSpeedBytes = "59:59";

class PackRecordsTest : public ToolTestFolder {
 protected:
  // GoogleTest calls the most derived SetUp alone, so the base one is called by hand, and first,
  // because put works in the folder that the base class supplies.
  void SetUp() override {
    ToolTestFolder::SetUp();
    put("series.txt", "GATOS  cats\n");
  }
  int pack(const std::string& puzzleFile) { return run({"pack", path("series.txt"), puzzleFile}); }
};

TEST_F(PackRecordsTest, ASeriesPackedAsTk5vornRndStartsWithRecordsAFirstWinBeats) {
  fs::create_directory(path("lesson"));
  // A new file's mode is 0666 less the mask, so 022 gives the 0644 expected below whatever mask
  // the tests run under. The mask belongs to the whole process and a failed ASSERT_EQ leaves the
  // test, so the old mask is put back before the status is checked.
  const mode_t mask = ::umask(022);
  const int status = pack(path("lesson/tk5vorn.rnd"));
  ::umask(mask);
  ASSERT_EQ(status, kSuccess) << err_.str();
  EXPECT_EQ(out_.str(), path("lesson/tk5vorn.rnd") + ": 1 puzzle written\n" + path("lesson/tk5vorn.mov") +
                            ": made, holding the record 999 moves\n" + path("lesson/tk5vorn.spd") +
                            ": made, holding the record 59:59\n");
  EXPECT_EQ(err_.str(), "");
  EXPECT_EQ(bytesOf("lesson/tk5vorn.mov"), kMovesBytes);
  EXPECT_EQ(bytesOf("lesson/tk5vorn.spd"), kSpeedBytes);
  for (const char* name : {"lesson/tk5vorn.mov", "lesson/tk5vorn.spd"}) {
    EXPECT_EQ(fs::status(path(name)).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read)
        << name << ": as the user's mask makes a file";
  }
}

TEST_F(PackRecordsTest, RecordsGoWhereTheGameIsStartedBesideTheNameGiven) {
  // The folder as given: none for a bare name, the current directory.
  const fs::path before = fs::current_path();
  // The current directory, too, is shared by the whole process, so it is restored before an
  // assertion can leave the test.
  fs::current_path(folder_);
  const int bare = pack("tk5vorn.rnd");
  fs::current_path(before);
  ASSERT_EQ(bare, kSuccess) << err_.str();
  EXPECT_EQ(out_.str(),
            "tk5vorn.rnd: 1 puzzle written\ntk5vorn.mov: made, holding the record 999 moves\n"
            "tk5vorn.spd: made, holding the record 59:59\n");
  EXPECT_EQ(bytesOf("tk5vorn.mov"), kMovesBytes);

  // A tk5vorn.rnd that links to a series kept elsewhere: the game, started beside
  // the link, keeps its records there.
  fs::create_directories(path("class/series"));
  // A link's relative target is read from the link's own folder, here class/series/spanish.rnd,
  // which does not exist until pack writes it. The name that earns records is the link's,
  // tk5vorn.rnd, though the file behind it is called spanish.rnd.
  fs::create_symlink("series/spanish.rnd", path("class/tk5vorn.rnd"));
  ASSERT_EQ(pack(path("class/tk5vorn.rnd")), kSuccess) << err_.str();
  EXPECT_EQ(bytesOf("class/tk5vorn.spd"), kSpeedBytes);
  EXPECT_EQ(bytesOf("class/tk5vorn.mov"), kMovesBytes);
  EXPECT_FALSE(fs::exists(path("class/series/tk5vorn.mov")));
}

TEST_F(PackRecordsTest, RecordFilesThatAreThereAreNeverTouched) {
  struct Case {
    std::string name;
    std::function<void(const fs::path& file)> make;
    std::string said;
  };
  // The inner lambda copies bytes, for it runs after holding has returned; a capture by reference
  // would dangle.
  const auto holding = [](const std::string& bytes) {
    return [bytes](const fs::path& file) { std::ofstream(file, std::ios::binary) << bytes; };
  };
  // A class's records, an empty file the game made, a link to nothing and a folder.
  const std::vector<Case> cases = {
      {"records", holding(std::string("\x2A\x00 x", 4)), ": there already, kept as it is\n"},
      {"empty", holding(""),
       ": there already and kept, but empty, so no win sets a record: remove it and pack again, or press F10 "
       "in play, for 999 moves and 59:59\n"},
      {"dangling link", [](const fs::path& file) { fs::create_symlink("elsewhere.mov", file); },
       ": there already, kept as it is\n"},
      {"folder", [](const fs::path& file) { fs::create_directory(file); },
       ": there already, kept as it is\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one folder, so what the last one left goes first. remove_all takes a file, a
    // link or a folder alike, removes a link rather than its target, and accepts a path where
    // nothing stands.
    fs::remove_all(path("tk5vorn.mov"));
    fs::remove_all(path("tk5vorn.spd"));
    c.make(path("tk5vorn.mov"));
    put("tk5vorn.spd", "03:07");
    // symlink_status looks at the link itself; fs::status would follow the dangling one and report
    // nothing there. Bytes are kept for a regular file alone, as the other kinds have none to
    // compare.
    const fs::file_status before = fs::symlink_status(path("tk5vorn.mov"));
    const std::string bytesBefore = fs::is_regular_file(before) ? bytesOf("tk5vorn.mov") : "";
    ASSERT_EQ(pack(path("tk5vorn.rnd")), kSuccess) << err_.str();
    EXPECT_EQ(out_.str(), path("tk5vorn.rnd") + ": 1 puzzle written\n" + path("tk5vorn.mov") + c.said +
                              path("tk5vorn.spd") + ": there already, kept as it is\n");
    EXPECT_EQ(fs::symlink_status(path("tk5vorn.mov")).type(), before.type());
    if (fs::is_regular_file(before)) {
      EXPECT_EQ(bytesOf("tk5vorn.mov"), bytesBefore);
    }
    EXPECT_FALSE(fs::exists(path("elsewhere.mov"))) << "a dangling link is not followed";
    EXPECT_EQ(bytesOf("tk5vorn.spd"), "03:07");
  }
}

TEST_F(PackRecordsTest, APuzzleFileOfAnotherNameGetsNoRecordFilesAndIsToldWhy) {
  ASSERT_EQ(pack(path("words.rnd")), kSuccess) << err_.str();
  EXPECT_EQ(out_.str(),
            path("words.rnd") + ": 1 puzzle written\n" + path("words.rnd") +
                ": no record files made beside it, as the game plays only a file named "
                "tk5vorn.rnd; packed as tk5vorn.rnd, a series gets records of 999 moves and 59:59 "
                "beside it\n");
  for (const std::string name : {"words.rnd.mov", "tk5vorn.mov", "tk5vorn.spd", "words.mov"})
    EXPECT_FALSE(fs::exists(path(name))) << name;
  // The whole last name must match, case included: an ending after it, a prefix before it and
  // capitals each rule it out.
  EXPECT_FALSE(getsRecordFiles(path("tk5vorn.rnd.old")));
  EXPECT_FALSE(getsRecordFiles(path("my-tk5vorn.rnd")));
  EXPECT_FALSE(getsRecordFiles(path("TK5VORN.RND")));
}

TEST_F(PackRecordsTest, ARecordFileThatCannotBeMadeIsReported) {
  // Called directly, as pack would stop at the missing folder before it came to the records. Both
  // files are reported, the moves first, even though the first one already failed.
  const std::vector<RecordFileMade> made = makeMissingRecordFiles(path("gone/tk5vorn.rnd"));
  ASSERT_EQ(made.size(), 2u);
  for (const RecordFileMade& file : made) {
    EXPECT_EQ(file.outcome, RecordFileMade::Outcome::Failed) << file.path;
    EXPECT_EQ(file.reason, "No such file or directory");
  }
  EXPECT_EQ(made[0].path, path("gone/tk5vorn.mov"));
  EXPECT_EQ(made[1].path, path("gone/tk5vorn.spd"));
}

}  // namespace
}  // namespace zorvana::tools
