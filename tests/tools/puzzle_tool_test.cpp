// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/puzzle_tool.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/scripted_game.h"
#include "tools/file_access.h"
#include "tools/tool_test_folder.h"

namespace zorvana::tools {
namespace {

namespace fs = std::filesystem;
using testing::puzzleRecord;

using PuzzleToolTest = ToolTestFolder;

// A round trip: text to records, records to text, text to records again. Comparing the two packed
// files byte for byte shows that the listing loses nothing a record holds, though the "#" line is
// gone from it.
TEST_F(PuzzleToolTest, PacksListsAndPacksAgainToTheSameBytes) {
  put("series.txt", "# two puzzles\nGATOS  cats\nNIÑOS  children\n");
  ASSERT_EQ(run({"pack", path("series.txt"), path("tk5vorn.rnd")}), kSuccess) << err_.str();
  const std::string packed = bytesOf("tk5vorn.rnd");
  // Records stand one after another with no line breaks between them. The Ñ, two bytes in the
  // UTF-8 text, is the single code page 437 byte A5 in the record, so an answer keeps its five
  // bytes.
  EXPECT_EQ(packed, puzzleRecord("GATOS", "cats") + puzzleRecord("NI\xA5OS", "children"));
  EXPECT_EQ(err_.str(), "");
  // Compares the first line alone, its line break included, and leaves open what pack says after
  // it. Were there no line break, npos + 1 would wrap to 0, the substring would be empty and the
  // check would fail.
  EXPECT_EQ(out_.str().substr(0, out_.str().find('\n') + 1), path("tk5vorn.rnd") + ": 2 puzzles written\n");

  ASSERT_EQ(run({"list", path("tk5vorn.rnd")}), kSuccess);
  EXPECT_EQ(out_.str(), "GATOS  cats\nNIÑOS  children\n");
  put("listed.txt", out_.str());
  ASSERT_EQ(run({"pack", path("listed.txt"), path("again.rnd")}), kSuccess);
  EXPECT_EQ(bytesOf("again.rnd"), packed);
  // The exact list of names also shows that no temporary file stays behind. Packing to tk5vorn.rnd
  // leaves a .mov and a .spd of the same name beside it; packing to again.rnd leaves neither.
  EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"again.rnd", "listed.txt", "series.txt", "tk5vorn.mov",
                                                       "tk5vorn.rnd", "tk5vorn.spd"}));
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

  // The same faults with an output that does not exist yet: neither new.rnd nor a temporary file
  // nor the .mov and .spd may appear.
  EXPECT_EQ(run({"pack", path("series.txt"), path("new.rnd")}), kFaultyFile);
  EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"series.txt", "tk5vorn.rnd"}));
}

TEST_F(PuzzleToolTest, LeavesTheOldFileWhenTheNewOneCannotBeWritten) {
  put("series.txt", "GATOS  cats\n");
  // The folder "missing" does not exist, so the failure comes when the temporary file is created,
  // before there is anything to put in the output's place.
  EXPECT_EQ(run({"pack", path("series.txt"), path("missing/tk5vorn.rnd")}), kFaultyFile);
  // rfind with position 0 can match at the very start alone, which makes this a test for a prefix.
  // The system's own reason follows the prefix and is not compared.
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

// A record is 26 bytes, so a file whose length is no multiple of 26 is reported as faulty, yet its
// count is still told as the game would reckon it.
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
    // Each record needs an answer of its own, as a repeated one would be a fault by itself. The
    // last two letters count in base 26: n = 0 gives AAAAA, 26 gives AAABA and 100 gives AAADW.
    for (int n = 0; n < c.length / 26; ++n) {
      std::string word = "AAAAA";
      word[3] = static_cast<char>('A' + n / 26);
      word[4] = static_cast<char>('A' + n % 26);
      file += puzzleRecord(word, "clue");
    }
    // The rest of the length is filled with bytes that make no whole record: 13 of them for 2613,
    // none for 2600.
    file += std::string(static_cast<std::size_t>(c.length % 26), 'X');
    put("file.rnd", file);
    EXPECT_EQ(run({"check", path("file.rnd")}), c.length % 26 == 0 ? kSuccess : kFaultyFile) << c.length;
    EXPECT_EQ(out_.str(), path("file.rnd") + ": " + c.counted + "\n");
  }
  // In a text the odd bytes at the end are declared with @tail, so they are no fault. One record
  // and 14 bytes make 40, and 40 / 26 is 1.54, which rounds to 2 puzzles.
  put("series.txt", "GATOS  cats\n@tail ABCDEFGHIJKLMN\n");
  EXPECT_EQ(run({"check", path("series.txt")}), kSuccess);
  EXPECT_EQ(out_.str(), path("series.txt") + ": 2 puzzles\n");
  // The clues differ, so it is the answer alone that makes a duplicate. The message is placed at
  // the second line and points back to the first.
  put("series.txt", "GATOS  cats\nGATOS  cat\n");
  EXPECT_EQ(run({"check", path("series.txt")}), kFaultyFile);
  EXPECT_EQ(err_.str(), "tk5vorn-puzzles: " + path("series.txt") +
                            ":2: the answer GATOS is given twice (first on line 1)\n");
}

// The refusal has to come before any output, since a listing may be redirected into a file;
// standard output is therefore checked to be empty.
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

// Whatever was asked for and could not be written is a failure, said on standard error.
TEST_F(PuzzleToolTest, ReportsOutputItCouldNotWrite) {
  put("tk5vorn.rnd", puzzleRecord("GATOS", "cats"));
  for (const std::vector<std::string>& asked : std::vector<std::vector<std::string>>{
           {"list", path("tk5vorn.rnd")}, {"check", path("tk5vorn.rnd")}, {"--help"}, {"--version"}}) {
    // A stream with badbit set drops whatever is written to it, which stands in for a full disk or
    // a closed pipe.
    std::ostringstream lost;
    lost.setstate(std::ios::badbit);
    // The tool is called directly here to pass the failing stream, so the error text is emptied by
    // hand. Otherwise the second command would be compared with two messages.
    err_.str({});
    EXPECT_EQ(runPuzzleTool(asked, lost, err_), kFaultyFile) << asked[0];
    EXPECT_EQ(err_.str(), "tk5vorn-puzzles: cannot write to standard output\n") << asked[0];
  }
}

// What stands at a path where a file is read or written: only a regular file is
// read, and only a regular file or a new path is written, whatever the user is.
TEST_F(PuzzleToolTest, ReadsAndWritesOnlyRegularFiles) {
  put("series.txt", "GATOS  cats\n");
  // Opening a FIFO for reading in the ordinary blocking way waits for a writer, and none comes
  // here. A tool that did so before looking at the file's kind would hang this test.
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
  fs::create_directory(path("folder"));
  struct Case {
    std::string name;
    std::string kind;
  };
  std::vector<Case> cases = {{"fifo", "a FIFO"}, {"folder", "a folder"}};
  // A device of its own in the test's folder, the null device's twin, where the user may make one.
  if (::mknod(path("device").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0)
    cases.push_back({"device", "a device"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run({"check", path(c.name)}), kFaultyFile);
    EXPECT_EQ(err_.str(),
              "tk5vorn-puzzles: " + path(c.name) + ": is " + c.kind + "; only a regular file is read\n");
    EXPECT_EQ(run({"pack", path("series.txt"), path(c.name)}), kFaultyFile);
    EXPECT_EQ(err_.str(), "tk5vorn-puzzles: " + path(c.name) + ": is " + c.kind +
                              "; pack writes only a regular file or a new one\n");
    struct stat status {};
    // lstat looks at the name itself and follows no link, so a regular file or a link put in the
    // place of the FIFO, folder or device would be noticed.
    ASSERT_EQ(::lstat(path(c.name).c_str(), &status), 0);
    EXPECT_FALSE(S_ISREG(status.st_mode)) << "left as it was";
  }
  // The folder holds one entry for each case and series.txt: three names, or four where the device
  // could be made.
  EXPECT_EQ(namesInFolder().size(), cases.size() + 1) << "no temporary file left";
}

TEST_F(PuzzleToolTest, PackThroughASymbolicLinkWritesItsTargetAndKeepsTheLink) {
  put("series.txt", "GATOS  cats\n");
  fs::create_directory(path("shared"));
  put("shared/tk5vorn.rnd", "the old file");
  // A relative target is resolved from the folder that holds the link, not from the working
  // directory. The second link reaches the old file in two steps, and the third names a file that
  // pack has to create.
  fs::create_symlink("shared/tk5vorn.rnd", path("tk5vorn.rnd"));
  fs::create_symlink("tk5vorn.rnd", path("link-to-link.rnd"));
  fs::create_symlink("shared/new.rnd", path("dangling.rnd"));
  for (const std::string link : {"tk5vorn.rnd", "link-to-link.rnd", "dangling.rnd"}) {
    SCOPED_TRACE(link);
    ASSERT_EQ(run({"pack", path("series.txt"), path(link)}), kSuccess) << err_.str();
    // Renaming a new file onto the link's own name would pass the check of the bytes below, but
    // would leave a regular file here and the shared one unchanged.
    EXPECT_TRUE(fs::is_symlink(path(link)));
    EXPECT_EQ(bytesOf(link), puzzleRecord("GATOS", "cats"));
  }
  EXPECT_EQ(bytesOf("shared/tk5vorn.rnd"), puzzleRecord("GATOS", "cats"));
  EXPECT_EQ(bytesOf("shared/new.rnd"), puzzleRecord("GATOS", "cats"));
}

TEST_F(PuzzleToolTest, PackNeverWritesOverTheTextItPacksOrAnyOtherSeriesText) {
  const std::string text = "# Animals, with a teacher's notes\nGATOS  cats\n";
  put("series.txt", text);
  put("other.txt", "PERRO  dog\n");
  fs::create_directory(path("lesson"));
  fs::create_symlink("../series.txt", path("lesson/tk5vorn.rnd"));
  // A hard link is a second name for the same file, with no link to follow and a different path.
  // Comparing resolved paths would not find it; the file's identity, its device and inode, does.
  ASSERT_EQ(::link(path("series.txt").c_str(), path("hard.rnd").c_str()), 0);
  fs::create_symlink("other.txt", path("other.rnd"));
  struct Case {
    std::string output;
    std::string said;
  };
  // Four other spellings or names lead to one of the two texts besides their plain paths. The
  // message repeats the output as it was given, not the file it resolves to.
  const std::vector<Case> cases = {
      {path("series.txt"), " is the series text itself"},
      {folder_.string() + "/lesson/../series.txt", " is the series text itself"},
      {path("lesson/tk5vorn.rnd"), " is the series text itself"},
      {path("hard.rnd"), " is the series text itself"},
      {path("other.txt"), " holds a series text, which pack does not write over"},
      {path("other.rnd"), " holds a series text, which pack does not write over"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    EXPECT_EQ(run({"pack", path("series.txt"), c.output}), kFaultyFile);
    EXPECT_EQ(err_.str(),
              "tk5vorn-puzzles: " + c.output + c.said + "; name another file for the puzzle file\n");
    EXPECT_EQ(out_.str(), "");
  }
  EXPECT_EQ(bytesOf("series.txt"), text);
  EXPECT_EQ(bytesOf("other.txt"), "PERRO  dog\n");
  // A puzzle file is written over as before.
  ASSERT_EQ(run({"pack", path("other.txt"), path("new.rnd")}), kSuccess) << err_.str();
  // The second pack meets the puzzle file of the first, and its record replaces PERRO's, so the
  // refusal rests on what the file holds and not on its being there.
  ASSERT_EQ(run({"pack", path("series.txt"), path("new.rnd")}), kSuccess) << err_.str();
  EXPECT_EQ(bytesOf("new.rnd"), puzzleRecord("GATOS", "cats"));
}

TEST_F(PuzzleToolTest, PackKeepsThePermissionsOfTheFileItReplaces) {
  put("series.txt", "GATOS  cats\n");
  put("class.rnd", "the old file");
  ASSERT_EQ(::chmod(path("class.rnd").c_str(), 0640), 0);  // the pupils' group reads it, no one else
  ASSERT_EQ(run({"pack", path("series.txt"), path("class.rnd")}), kSuccess) << err_.str();
  EXPECT_EQ(bytesOf("class.rnd"), puzzleRecord("GATOS", "cats"));
  EXPECT_EQ(fs::status(path("class.rnd")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // The mask belongs to the whole process, so the old one is kept and put back. A new file's usual
  // 0666 without the bits of 027 is 0640, the permissions expected below.
  const mode_t mask = ::umask(027);
  ASSERT_EQ(run({"pack", path("series.txt"), path("new.rnd")}), kSuccess) << err_.str();
  ::umask(mask);
  EXPECT_EQ(fs::status(path("new.rnd")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
      << "a new file as the user's mask makes it";

  // In a class's shared folder a new file is the class's to replace, as the game's own files there are.
  fs::create_directory(path("class"));
  ASSERT_EQ(::chmod(path("class").c_str(), 02775), 0);
  // With this mask a new file would ordinarily be 0644. The 0664 expected below shows that pack
  // adds the group's write permission in a folder that its group shares.
  const mode_t usual = ::umask(022);
  ASSERT_EQ(run({"pack", path("series.txt"), path("class/tk5vorn.rnd")}), kSuccess) << err_.str();
  ::umask(usual);
  struct stat made {};
  ASSERT_EQ(::stat(path("class/tk5vorn.rnd").c_str(), &made), 0);
  EXPECT_EQ(made.st_mode & 0777, 0664U);
  for (const char* record : {"class/tk5vorn.mov", "class/tk5vorn.spd"}) {
    ASSERT_EQ(::stat(path(record).c_str(), &made), 0) << record;
    EXPECT_EQ(made.st_mode & 0777, 0664U) << record << ": every pupil's game writes the records";
  }
}

TEST_F(PuzzleToolTest, RefusesInputsFarLargerThanAnySeries) {
  put("huge.txt", "GATOS  cats\n");
  // One byte over the limit is refused for its size; exactly the limit, tried next, is still read.
  // The added bytes are zeros without a line break, so they form one long second line.
  fs::resize_file(path("huge.txt"), kMostFileBytes + 1);  // sparse: no disk is used
  EXPECT_EQ(run({"check", path("huge.txt")}), kFaultyFile);
  EXPECT_EQ(err_.str(), "tk5vorn-puzzles: " + path("huge.txt") +
                            ": is larger than 16 MiB, far beyond any series or puzzle file\n");
  fs::resize_file(path("huge.txt"), kMostFileBytes);
  EXPECT_EQ(run({"check", path("huge.txt")}), kFaultyFile) << "read, and found faulty: a line of zeros";
  // Both sizes end in the same exit code, so the message has to show that this time the content
  // was examined.
  EXPECT_NE(err_.str().find(":2: the line holds"), std::string::npos) << err_.str();
}

TEST_F(PuzzleToolTest, OutsideTextInAMessageIsShownAsEscapes) {
  // A file name that would retitle the terminal, a clue that reverses what follows it.
  const std::string name = "\x1b]0;PWNED\a\x1b[2J.txt";
  // The bytes are U+202E, which turns the writing direction, and U+2028, a line separator. The
  // literal is split before "evil" because a hex escape runs on over hex digits and would take in
  // the "e".
  put(name,
      "GATOS  \xe2\x80\xae"
      "evil\xe2\x80\xa8\n");
  EXPECT_EQ(run({"check", path(name)}), kFaultyFile);
  EXPECT_EQ(err_.str().find('\x1b'), std::string::npos) << err_.str();
  // These two bytes begin both characters in UTF-8, so one search covers the pair.
  EXPECT_EQ(err_.str().find("\xe2\x80"), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("\\x1b]0;PWNED\\x07\\x1b[2J.txt:1: "), std::string::npos) << err_.str();
  EXPECT_EQ(out_.str().find('\x1b'), std::string::npos) << out_.str();
}

TEST_F(PuzzleToolTest, FollowsTheCommandLineConventions) {
  EXPECT_EQ(run({"--help"}), kSuccess);
  EXPECT_NE(out_.str().find("Usage: tk5vorn-puzzles pack SERIES.txt PUZZLES.rnd"), std::string::npos);
  EXPECT_EQ(run({"--version"}), kSuccess);
  EXPECT_EQ(out_.str(), "tk5vorn-puzzles 1.0.0\n");
  // In turn: no command, a missing output, a missing file, one file too many and an unknown
  // command. Usage goes to standard error here, while --help, having been asked for, prints it on
  // standard output.
  for (const std::vector<std::string>& wrong : std::vector<std::vector<std::string>>{
           {}, {"pack", "only-one"}, {"list"}, {"check", "a", "b"}, {"unpack", "x"}}) {
    EXPECT_EQ(run(wrong), kWrongUsage);
    EXPECT_EQ(out_.str(), "");
    EXPECT_NE(err_.str().find("Usage:"), std::string::npos);
  }
}

}  // namespace
}  // namespace zorvana::tools
