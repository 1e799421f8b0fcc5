// SPDX-License-Identifier: GPL-2.0-or-later
#include "puzzle_file/puzzle_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp437.h"
#include "puzzle_file/puzzle_text.h"
#include "puzzle_file/series_check.h"
#include "support/scripted_game.h"

namespace zorvana::series {
namespace {

using testing::puzzleRecord;

// Checks the listing of a puzzle file's bytes as series text, together with the notices about what
// is odd in them. Expected texts are written out in full, and packSeriesText serves as the
// inverse: listing a file and packing the text must give the same bytes again. Notices carry the
// number of their record, or 0 when they concern the file as a whole. Many expectations rest on
// records of 26 bytes and on a remainder that counts as a puzzle only when the length rounds up.
std::string allBytes() {
  std::string bytes;
  for (int code = 0; code < 256; ++code) bytes.push_back(static_cast<char>(code));
  return bytes;
}

TEST(PuzzleListing, WritesRecordsAsTheSeriesTextThatMadeThem) {
  // The last record has a sixth byte of 7, which the listing must show as \x07 after the answer.
  // Its clue starts with two blanks: the first is written \x20, since packing would take plain
  // blanks as part of the gap after the answer.
  const std::string file = puzzleRecord("GATOS", "cats") + puzzleRecord(cp437::fromUtf8("ARAÑA"), "spider") +
                           puzzleRecord("HOLAS", "") + puzzleRecord("SOBRE", "a \\ on top") +
                           puzzleRecord("ABEJA", "  bee", '\x07');
  const SeriesListing listing = listPuzzleFile(file);
  EXPECT_EQ(listing.text,
            "GATOS  cats\n"
            "ARAÑA  spider\n"
            "HOLAS\n"
            "SOBRE  a \\\\ on top\n"
            "ABEJA\\x07  \\x20 bee\n");
  EXPECT_TRUE(listing.notices.empty());
}

// Any file comes back byte for byte from its listing: odd answers, every byte in a
// clue, and part-records of any length, blanks at their ends included.
TEST(PuzzleListing, PacksBackToTheSameBytes) {
  const std::string bytes = allBytes();
  std::vector<std::string> files = {
      puzzleRecord("GATOS", "cats"),
      puzzleRecord("GAT0S", "digit") + puzzleRecord(std::string("\0\xFF \\#", 5), "odd answer", '\xDB'),
      puzzleRecord("HOLAS", "hello") + "  ",
      puzzleRecord("HOLAS", "hello") + "ABCDEFGHIJKLM",
      puzzleRecord("HOLAS", "hello") + std::string("PERRO  dog\x01") + std::string(14, ' '),
  };
  // Thirteen slices cover all 256 byte values; the last starts at 240 and has 16 bytes. The two
  // answers in a file differ because packing refuses a repeated one.
  for (std::size_t start = 0; start < 256; start += 20) {
    const std::string clue = bytes.substr(start, 20);
    files.push_back(puzzleRecord("BYTES", clue) + puzzleRecord("TAILS", "x") + clue.substr(0, 13));
  }
  for (const std::string& file : files) {
    const SeriesListing listing = listPuzzleFile(file);
    const PackedSeries packed = packSeriesText(listing.text);
    ASSERT_TRUE(packed.faults.empty()) << listing.text << "\n" << packed.faults[0].message;
    EXPECT_EQ(packed.fileBytes, file) << listing.text;
  }
}

TEST(PuzzleListing, ReportsPartRecordsAndBytesThatDoNotPrint) {
  const std::string file = puzzleRecord("GATOS", "cats") + puzzleRecord("GAT0S", "tab\there") +
                           puzzleRecord("GATOS", "again") + "PERRO  dog  ";
  const SeriesListing listing = listPuzzleFile(file);
  // The digit in GAT0S becomes \x30, as packing refuses a plain digit in an answer but takes the
  // escaped byte. The tail's last blanks are escaped too, or they would be lost as blanks at a
  // line's end.
  EXPECT_EQ(listing.text,
            "GATOS  cats\n"
            "GAT\\x30S  tab\\x09here\n"
            "GATOS  again\n"
            "# 12 bytes after the last whole record: the game does not count them\n"
            "@tail PERRO  dog\\x20\\x20\n");
  ASSERT_EQ(listing.notices.size(), 4u);
  const std::vector<std::pair<int, std::string>> expected = {
      {2, "the answer holds bytes that are not letters"},
      {2, "the clue holds non-printing bytes"},
      {3, "the answer GATOS is given twice (first in record 1); pack refuses that"},
      {0, "the file ends in a part-record of 12 bytes; the game does not count them"},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(listing.notices[i].record, expected[i].first);
    EXPECT_EQ(listing.notices[i].message, expected[i].second);
  }
  // Three records and 14 bytes round up to four puzzles.
  EXPECT_EQ(listPuzzleFile(file + "XX").notices.back().message,
            "the file ends in a part-record of 14 bytes; the game counts them as puzzle 4");
}

TEST(PuzzleListing, ReportsAFileTheGameCannotStartWith) {
  // Five bytes are less than half a record, so the count rounds to 0.
  const SeriesListing listing = listPuzzleFile("GATOS");
  EXPECT_EQ(listing.notices.back().message,
            "the game counts no puzzle in the file and will not start with it");
}

TEST(PuzzleListing, ListsTheFirstHundredNoticesAndAlwaysWhatHoldsForTheWholeFile) {
  // 150 records of control bytes, each a twin of the first: two or three notices each.
  const SeriesListing listing = listPuzzleFile(std::string(std::size_t{150} * 26, '\x01') + "XYZ");
  ASSERT_EQ(listing.notices.size(), kMostListedFaults + 1);
  EXPECT_EQ(listing.notices.back().record, 0);
  EXPECT_EQ(listing.notices.back().message,
            "the file ends in a part-record of 3 bytes; the game does not count them");
  // Each record brings three notices (answer, clue, repeated answer) except the first, which
  // repeats nothing: 449 in all. With 100 listed, 349 remain; the part-record's notice is listed
  // on top and is not in this sum.
  EXPECT_EQ(listing.unlistedNotices, 150 * 3 - 1 - 100);
  const std::string lines = noticeLines("f.rnd", listing);
  EXPECT_NE(lines.find("\nf.rnd: 349 more notices not listed; put these right and check again\n"),
            std::string::npos)
      << lines;
  EXPECT_EQ(listPuzzleFile(std::string(26, '\x01'), ListingText::Left).text, "") << "a check lists no text";
}

}  // namespace
}  // namespace zorvana::series
