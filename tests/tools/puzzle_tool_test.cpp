#include "tools/puzzle_tool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/scripted_game.h"

namespace zorvana::tools {
namespace {

namespace fs = std::filesystem;
using testing::puzzleRecord;

// A folder of its own for each test, removed afterwards.
class PuzzleToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tk5vorn-tool-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string path(const std::string& name) const { return (folder_ / name).string(); }

  void put(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  std::string bytesOf(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::vector<std::string> namesInFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  int run(const std::vector<std::string>& arguments) {
    out_.str({});
    err_.str({});
    return runPuzzleTool(arguments, out_, err_);
  }

  fs::path folder_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(PuzzleToolTest, PacksListsAndPacksAgainToTheSameBytes) {
  put("series.txt", "# two puzzles\nGATOS  cats\nNIÑOS  children\n");
  ASSERT_EQ(run({"pack", path("series.txt"), path("tk5vorn.rnd")}), kSuccess) << err_.str();
  const std::string packed = bytesOf("tk5vorn.rnd");
  EXPECT_EQ(packed, puzzleRecord("GATOS", "cats") + puzzleRecord("NI\xA5OS", "children"));
  EXPECT_EQ(err_.str(), "");
  EXPECT_EQ(out_.str(), path("tk5vorn.rnd") + ": 2 puzzles written\n");

  ASSERT_EQ(run({"list", path("tk5vorn.rnd")}), kSuccess);
  EXPECT_EQ(out_.str(), "GATOS  cats\nNIÑOS  children\n");
  put("listed.txt", out_.str());
  ASSERT_EQ(run({"pack", path("listed.txt"), path("again.rnd")}), kSuccess);
  EXPECT_EQ(bytesOf("again.rnd"), packed);
  EXPECT_EQ(namesInFolder(),
            (std::vector<std::string>{"again.rnd", "listed.txt", "series.txt", "tk5vorn.rnd"}));
}

TEST_F(PuzzleToolTest, WritesNothingWhenTheTextHasFaults) {
  put("series.txt", "GATOS  cats\nGATO  cat\nPERRO  a dog that is far too long\n");
  put("tk5vorn.rnd", "the old file");
  EXPECT_EQ(run({"pack", path("series.txt"), path("tk5vorn.rnd")}), kFaultyFile);
  EXPECT_EQ(err_.str(), "tk5vorn-puzzles: " + path("series.txt") +
                            ":2: the answer GATO has 4 letters; it needs five\n" + "tk5vorn-puzzles: " +
                            path("series.txt") + ":3: the clue has 26 characters; at most 20 fit\n" +
                            "tk5vorn-puzzles: " + path("tk5vorn.rnd") + " not written\n");
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(bytesOf("tk5vorn.rnd"), "the old file");

  EXPECT_EQ(run({"pack", path("series.txt"), path("new.rnd")}), kFaultyFile);
  EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"series.txt", "tk5vorn.rnd"}));
}

TEST_F(PuzzleToolTest, LeavesTheOldFileWhenTheNewOneCannotBeWritten) {
  put("series.txt", "GATOS  cats\n");
  EXPECT_EQ(run({"pack", path("series.txt"), path("missing/tk5vorn.rnd")}), kFaultyFile);
  EXPECT_EQ(err_.str().rfind("tk5vorn-puzzles: " + path("missing/tk5vorn.rnd") +
                                 ": cannot create a temporary file beside it: ",
                             0),
            0u)
      << err_.str();
  EXPECT_EQ(run({"list", path("absent.rnd")}), kFaultyFile);
  EXPECT_EQ(err_.str(),
            "tk5vorn-puzzles: " + path("absent.rnd") + ": cannot open: No such file or directory\n");
  EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"series.txt"}));
}

TEST_F(PuzzleToolTest, CheckTellsHowManyPuzzlesTheGameCounts) {
  struct Case {
    int length;
    std::string counted;
  };
  // The length over 26, a half rounded to the even number.
  const std::vector<Case> cases = {{2600, "100 puzzles"},
                                   {2612, "100 puzzles, with faults"},
                                   {2613, "100 puzzles, with faults"},
                                   {2614, "101 puzzles, with faults"},
                                   {2639, "102 puzzles, with faults"},
                                   {26, "1 puzzle"}};
  for (const auto& c : cases) {
    std::string file;
    for (int n = 0; n < c.length / 26; ++n) {
      std::string word = "AAAAA";
      word[3] = static_cast<char>('A' + n / 26);
      word[4] = static_cast<char>('A' + n % 26);
      file += puzzleRecord(word, "clue");
    }
    file += std::string(static_cast<std::size_t>(c.length % 26), 'X');
    put("file.rnd", file);
    EXPECT_EQ(run({"check", path("file.rnd")}), c.length % 26 == 0 ? kSuccess : kFaultyFile) << c.length;
    EXPECT_EQ(out_.str(), path("file.rnd") + ": " + c.counted + "\n");
  }
  put("series.txt", "GATOS  cats\n@tail ABCDEFGHIJKLMN\n");
  EXPECT_EQ(run({"check", path("series.txt")}), kSuccess);
  EXPECT_EQ(out_.str(), path("series.txt") + ": 2 puzzles\n");
  put("series.txt", "GATOS  cats\nGATOS  cat\n");
  EXPECT_EQ(run({"check", path("series.txt")}), kFaultyFile);
  EXPECT_EQ(err_.str(), "tk5vorn-puzzles: " + path("series.txt") +
                            ":2: the answer GATOS is given twice (first on line 1)\n");
}

TEST_F(PuzzleToolTest, ListGivenASeriesTextPointsToCheckAndListsNothing) {
  put("series.txt", "# colours\nVERDE  green\nnegro  black\n");
  EXPECT_EQ(run({"list", path("series.txt")}), kFaultyFile);
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(err_.str(), "tk5vorn-puzzles: " + path("series.txt") +
                            ": this looks like a series text, not a puzzle file; `tk5vorn-puzzles check " +
                            path("series.txt") +
                            "` checks it, and `tk5vorn-puzzles pack` makes a puzzle file of it\n");
  // A puzzle file of one record reads as a line of text too, but has no line break.
  put("one.rnd", puzzleRecord("GATOS", "cats"));
  EXPECT_EQ(run({"list", path("one.rnd")}), kSuccess);
  EXPECT_EQ(out_.str(), "GATOS  cats\n");
  // Small letters are letters of an answer, shown as written.
  ASSERT_EQ(run({"pack", path("series.txt"), path("colours.rnd")}), kSuccess);
  EXPECT_EQ(bytesOf("colours.rnd"), puzzleRecord("VERDE", "green") + puzzleRecord("negro", "black"));
}

TEST_F(PuzzleToolTest, ListReportsAListingItCouldNotWrite) {
  put("tk5vorn.rnd", puzzleRecord("GATOS", "cats"));
  out_.setstate(std::ios::badbit);
  EXPECT_EQ(runPuzzleTool({"list", path("tk5vorn.rnd")}, out_, err_), kFaultyFile);
  EXPECT_EQ(err_.str(), "tk5vorn-puzzles: cannot write the listing to standard output\n");
}

TEST_F(PuzzleToolTest, FollowsTheCommandLineConventions) {
  EXPECT_EQ(run({"--help"}), kSuccess);
  EXPECT_NE(out_.str().find("Usage: tk5vorn-puzzles pack SERIES.txt PUZZLES.rnd"), std::string::npos);
  EXPECT_EQ(run({"--version"}), kSuccess);
  EXPECT_EQ(out_.str(), "tk5vorn-puzzles 1.0.0\n");
  for (const std::vector<std::string>& wrong : std::vector<std::vector<std::string>>{
           {}, {"pack", "only-one"}, {"list"}, {"check", "a", "b"}, {"unpack", "x"}}) {
    EXPECT_EQ(run(wrong), kWrongUsage);
    EXPECT_EQ(out_.str(), "");
    EXPECT_NE(err_.str().find("Usage:"), std::string::npos);
  }
}

}  // namespace
}  // namespace zorvana::tools
