// SPDX-License-Identifier: GPL-2.0-or-later
#include "puzzle_file/puzzle_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "puzzle_file/series_check.h"
#include "support/distinct_words.h"
#include "support/scripted_game.h"

namespace zorvana::series {
namespace {

using testing::puzzleRecord;

// Checks the packing of series text into the bytes of a puzzle file, and the wording and line
// number of the faults that packing reports. Texts go through packSeriesText, and a sound one is
// compared with records built by puzzleRecord. Faulty ones are mostly built to hold a single
// fault, so that a second, unexpected one fails the test. The later tests turn to limits: how many
// puzzles a series may hold, how a tail changes the count, and how many faults are listed before
// the rest are only counted.
TEST(SeriesText, PacksEachPuzzleLineIntoOneRecordInTheCharacterSet) {
  // The odd forms are deliberate: a byte order mark, a tab as the gap, blanks before and after a
  // line, and a CR LF ending all vanish in packing. A blank written \x20 is kept, as in ABEJA's
  // clue. Comment and empty lines are not among the seven puzzle lines.
  const PackedSeries series = packSeriesText(
      "\xEF\xBB\xBF# Animals\n"
      "\n"
      "GATOS  cats\n"
      "  ARAÑA\tspider   \r\n"
      "BEBÉS  babies; tots\n"
      "HOLAS\n"
      "PERRO  a \\\\ and \\x01\n"
      "TECLA\\x00  key, the sixth byte\n"
      "ABEJA  \\x20bee  \n");
  ASSERT_TRUE(series.faults.empty()) << series.faults[0].message;
  EXPECT_EQ(series.puzzleLines, 7);
  EXPECT_EQ(series.fileBytes,
            puzzleRecord("GATOS", "cats") + puzzleRecord(cp437::fromUtf8("ARAÑA"), "spider") +
                puzzleRecord(cp437::fromUtf8("BEBÉS"), "babies; tots") + puzzleRecord("HOLAS", "") +
                puzzleRecord("PERRO", "a \\ and \x01") + puzzleRecord("TECLA", "key, the sixth byte", '\0') +
                puzzleRecord("ABEJA", " bee"));
  // The fourth letter of the second record: Ñ takes two bytes in the UTF-8 text but one in the
  // file, so the offsets count letters.
  EXPECT_EQ(static_cast<unsigned char>(series.fileBytes[26 + 3]), 165u);  // Ñ
  EXPECT_EQ(static_cast<unsigned char>(series.fileBytes[52 + 3]), 144u);  // É
}

TEST(SeriesText, ReportsEveryFaultWithItsLine) {
  struct Case {
    std::string line;
    std::string message;
  };
  // A tab may separate answer and clue but is refused within a clue. In the two longest lines the
  // answer and its gap take 7 bytes, so 1017 letters make exactly 1024 bytes and 1018 make one too
  // many.
  const std::vector<Case> cases = {
      {"GATO  cat", "the answer GATO has 4 letters; it needs five"},
      {"GATITO  kitten", "the answer GATITO has 6 letters; it needs five"},
      {"GAT0S  cats", "the answer GAT0S holds '0', which is not a letter"},
      {"ŁÓDŹ  city", "in the answer: 'Ł' is not in the character set"},
      {"GATOS  cats and dogs and mice", "the clue has 22 characters; at most 20 fit"},
      {"GATOS  niño ☃", "in the clue: '☃' is not in the character set"},
      {"GATOS  a\tb", "in the clue: U+0009 is not in the character set"},
      {"GATOS  50\\%", "in the clue: a backslash starts \\xNN or \\\\ (for a backslash itself)"},
      {"GATOS  \\x4", "in the clue: \\x needs two hexadecimal digits, as in \\x07"},
      {"GATOS  caf\xC3", "in the clue: bytes that are not UTF-8"},
      {"@tail", "a tail holds 1 to 25 bytes, the part of a record; this one holds 0"},
      {"@tail abcdefghijklmnopqrstuvwxyz",
       "a tail holds 1 to 25 bytes, the part of a record; this one holds 26"},
      // A line of 1,024 bytes is read as any other; a longer one is refused unread.
      {"GATOS  " + std::string(1017, 'a'), "the clue has 1017 characters; at most 20 fit"},
      {"GATOS  " + std::string(1018, 'a'),
       "the line holds 1025 bytes; a line of a series holds at most 1024"},
  };
  for (const auto& c : cases) {
    const PackedSeries series = packSeriesText("HOLAS  hello\n# a comment\n" + c.line + "\n");
    ASSERT_EQ(series.faults.size(), 1u) << c.line;
    EXPECT_EQ(series.faults[0].line, 3) << c.line;
    EXPECT_EQ(series.faults[0].message, c.message) << c.line;
  }
}

// The PC has á, í, ó and ú, but not their capitals.
TEST(SeriesText, ACapitalThePCLacksIsNamedWithTheSmallLetterTheBoardCanShow) {
  struct Case {
    std::string answer;
    std::string capital;
    std::string small;
    std::string written;
    unsigned code;  // of the small letter in the character set
  };
  const std::vector<Case> cases = {
      {"ÁRBOL", "Á", "á", "árbol", 160},
      {"LÍNEA", "Í", "í", "línea", 161},
      {"AVIÓN", "Ó", "ó", "avión", 162},
      {"ÑANDÚ", "Ú", "ú", "ñandú", 163},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // GATOS comes first so that refusing the other answer does not leave the series empty, which
    // would add a second fault.
    const PackedSeries refused = packSeriesText("GATOS  cats\n" + c.answer + "  a word\n");
    ASSERT_EQ(refused.faults.size(), 1u);
    EXPECT_EQ(refused.faults[0].message, "in the answer: the capital '" + c.capital +
                                             "' is not in the PC's character set, but the small '" + c.small +
                                             "' is: write " + c.written + ", and the board shows " +
                                             c.written);
    // Written as the message says, it packs, and the tiles are those letters.
    const PackedSeries packed = packSeriesText(c.written + "  a word\n");
    ASSERT_TRUE(packed.faults.empty()) << packed.faults[0].message;
    EXPECT_EQ(cp437::toUtf8(packed.fileBytes.substr(0, 5)), c.written);
    EXPECT_NE(packed.fileBytes.substr(0, 5).find(static_cast<char>(c.code)), std::string::npos);
  }
  // In a clue the letter is named the same way; an answer with another fault besides
  // is told no spelling that would not pack either.
  EXPECT_EQ(packSeriesText("GATOS  Ánimo\n").faults.at(0).message,
            "in the clue: the capital 'Á' is not in the PC's character set, but the small 'á' is");
  EXPECT_EQ(packSeriesText("ÁR☃OL  tree\n").faults.at(0).message,
            "in the answer: the capital 'Á' is not in the PC's character set, but the small 'á' is");
}

TEST(SeriesText, ReportsAWordGivenTwiceAndAnythingAfterTheTail) {
  const PackedSeries series =
      packSeriesText("GATOS  cats\nPERRO  dog\nGATOS  more cats\n@tail GAT\n# fine\nLOBOS  wolf\n");
  ASSERT_EQ(series.faults.size(), 2u);
  EXPECT_EQ(series.faults[0].line, 3);
  EXPECT_EQ(series.faults[0].message, "the answer GATOS is given twice (first on line 1)");
  EXPECT_EQ(series.faults[1].line, 6);
  EXPECT_EQ(series.faults[1].message, "nothing but comments may follow the @tail line of line 4");
}

TEST(SeriesText, NeedsAPuzzleTheGameCounts) {
  // The tail of 12 bytes is less than half a record, so it rounds to no puzzle at all, while 14
  // bytes round up to one.
  for (const std::string text : {"", "# only a comment\n\n", "@tail ABCDEFGHIJKL\n"}) {
    const PackedSeries series = packSeriesText(text);
    ASSERT_EQ(series.faults.size(), 1u) << text;
    EXPECT_EQ(series.faults[0].message, "no puzzle in the series: the game needs at least one");
  }
  // A tail of 14 bytes or more is counted as a puzzle of its own.
  EXPECT_TRUE(packSeriesText("@tail ABCDEFGHIJKLMN\n").faults.empty());
}

// Five-letter answers, all different: the number written in base 26.
std::string manyPuzzles(int count) {
  std::string text;
  // The answers must differ, or each repeated one would add a fault of its own and hide the one
  // about the limit.
  for (int n = 0; n < count; ++n) text += testing::distinctWord(n) + "  clue\n";
  return text;
}

TEST(SeriesText, HoldsAtMost32766Puzzles) {
  EXPECT_TRUE(packSeriesText(manyPuzzles(32766)).faults.empty());
  // Two puzzles too many still give one fault, placed on the first line past the limit and not
  // repeated for the next.
  const PackedSeries tooMany = packSeriesText(manyPuzzles(32768));
  ASSERT_EQ(tooMany.faults.size(), 1u);
  EXPECT_EQ(tooMany.faults[0].line, 32767);
  EXPECT_EQ(tooMany.faults[0].message, "more than 32766 puzzles: the game holds no more");
  // A tail that rounds the count up past the limit is refused too.
  const PackedSeries tail = packSeriesText(manyPuzzles(32766) + "@tail ABCDEFGHIJKLMN\n");
  ASSERT_EQ(tail.faults.size(), 1u);
  EXPECT_EQ(tail.faults[0].line, 32767);
  EXPECT_EQ(tail.faults[0].message, "with the tail the game counts 32767 puzzles; it holds at most 32766");
}

TEST(SeriesText, KeepsNoMoreOfATextThanTheGameHolds) {
  // The count and the packed bytes part ways here: two puzzles beyond the limit are counted, but
  // the bytes stop at 32766 records, 851,916 in all.
  const CheckedSeries checked = checkSeriesFile("many.txt", manyPuzzles(32768));
  EXPECT_FALSE(checked.sound);
  EXPECT_EQ(checked.puzzleCount, 32768) << "counted as the game would count the whole file";
  EXPECT_EQ(checked.puzzleFile.size(), 32766u * 26u) << "but not packed past the most it holds";
}

// A text of thousands of faulty lines: the first hundred faults are listed, the
// rest counted, and what is wrong with the text as a whole is still said.
TEST(SeriesText, ListsTheFirstHundredFaultsAndCountsTheRest) {
  std::string text;
  // Every line repeats the same answer, yet each gives only the fault about its length: 250 in
  // all, of which 100 are listed and 150 counted.
  for (int n = 0; n < 250; ++n) text += "PERRITO  little dog\n";
  const PackedSeries series = packSeriesText(text);
  // The extra entry is the fault about the whole text, that it has no puzzle; it is kept although
  // the hundred are used up, and carries the last line's number, 250.
  ASSERT_EQ(series.faults.size(), kMostListedFaults + 1);
  EXPECT_EQ(series.faults[99].line, 100);
  EXPECT_EQ(series.unlistedFaults, 150);
  const std::string lines = faultLines("s.txt", series);
  // 101 listed faults and the closing line with the count of the rest.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 102);
  EXPECT_NE(lines.find("s.txt:100: the answer PERRITO has 7 letters; it needs five\n"
                       "s.txt:250: no puzzle in the series: the game needs at least one\n"
                       "s.txt: 150 more faults not listed; put these right and check again\n"),
            std::string::npos)
      << lines;
  EXPECT_EQ(faultLines("s.txt", packSeriesText("PERRITO  little dog\nGATOS\n")),
            "s.txt:1: the answer PERRITO has 7 letters; it needs five\n")
      << "no count when every fault is listed";
}

}  // namespace
}  // namespace zorvana::series
