// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The series text: one puzzle a line, the answer, blanks, then the clue.
//
//   # Animals
//   GATOS  cats
//   ARAÑA  spider
//
// Blank lines and lines that start with # are skipped. The answer is five letters;
// the clue is everything after the blanks that follow it, at most 20 characters,
// and may be left out. Any byte may be written as \xNN and a backslash as \\; a
// sixth escaped byte after the answer fills the byte the board never shows. A line
// "@tail BYTES" at the end holds the bytes of a file that ends in a part-record.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle_file/puzzle_format.h"

namespace zorvana::series {

inline constexpr std::string_view kTailKeyword = "@tail";
// Many times the longest puzzle line, every character of it escaped: a longer line
// is no series text.
inline constexpr std::size_t kLongestLine = 1024;

// The faults listed of one text: enough to put a text right in a few rounds, and few
// enough that a text of millions of faulty lines costs no more memory than a sound
// one. The rest are only counted.
inline constexpr std::size_t kMostListedFaults = 100;

// One thing wrong with the text, at a line numbered from 1.
struct TextFault {
  int line = 0;
  std::string message;
};

struct PackedSeries {
  std::string fileBytes;  // the puzzle file: the records, then the tail
  int puzzleLines = 0;
  std::vector<TextFault> faults;    // the first ones, in the order of the lines; empty when the text is sound
  std::int64_t unlistedFaults = 0;  // those after the first kMostListedFaults
  // The records of the puzzles past the most the game holds are not packed, only
  // counted: such a text is refused anyway.
  std::int64_t unpackedBytes = 0;
};

// Reads a whole series text and builds the puzzle file it describes. With any fault
// the bytes are not to be used.
PackedSeries packSeriesText(std::string_view text);

// One 26-byte record: the word field (five letters and the sixth byte) and the clue
// filled up with blanks. The clue must be at most 20 codes.
std::string encodeRecord(std::string_view answer, std::uint8_t sixthByte, std::string_view clue);

}  // namespace zorvana::series
