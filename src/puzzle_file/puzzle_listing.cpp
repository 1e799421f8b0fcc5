// SPDX-License-Identifier: GPL-2.0-or-later
#include "puzzle_file/puzzle_listing.h"

#include <map>

#include "console/cp437.h"
#include "puzzle_file/puzzle_format.h"
#include "puzzle_file/puzzle_text.h"
#include "puzzle_file/series_characters.h"

namespace zorvana::series {
namespace {

// Turns the bytes of a puzzle file into lines that packSeriesText can read back, and gathers
// notices on what is odd in them. Lister walks the whole 26-byte records in order, then any
// shorter tail, and last judges the count of the entire file. Text and notices grow side by side
// in one SeriesListing, and a map of answers, kept across records, finds repeats. The escaping
// here mirrors the packer's trimming and comment rules, so a change to either side must be matched
// in the other.
constexpr char kBlank = ' ';

// Where char is signed, a byte above 127 would otherwise come out negative and miss the ranges
// that isWordLetter and isNonPrinting test.
std::uint8_t codeAt(std::string_view bytes, std::size_t i) {
  return static_cast<std::uint8_t>(bytes[i]);
}

// Serves for one run: run() moves the listing out, and the file's bytes are only viewed, so they
// must outlive it.
class Lister {
 public:
  Lister(std::string_view fileBytes, ListingText text) : bytes_(fileBytes), text_(text) {}

  SeriesListing run() {
    const std::size_t wholeRecords = bytes_.size() / kPuzzleRecordLength;
    for (std::size_t n = 1; n <= wholeRecords; ++n) {
      listRecord(static_cast<int>(n), bytes_.substr((n - 1) * kPuzzleRecordLength, kPuzzleRecordLength));
    }
    const std::string_view tail = bytes_.substr(wholeRecords * kPuzzleRecordLength);
    if (!tail.empty()) listTail(tail);
    noteCount();
    return std::move(listing_);
  }

 private:
  // Up to two whole-file notices (the tail, the count) can follow a full list, so notices may hold
  // slightly more than kMostListedFaults.
  void note(int record, std::string message) {
    // What holds for the whole file is always said.
    if (record == 0 || listing_.notices.size() < kMostListedFaults) {
      listing_.notices.push_back(FileNotice{record, std::move(message)});
    } else {
      ++listing_.unlistedNotices;
    }
  }

  void listRecord(int record, std::string_view bytes) {
    const std::string_view answer = bytes.substr(0, kWordLength);
    std::string line;
    bool escapedAnswer = false;
    for (std::size_t i = 0; i < answer.size(); ++i) {
      const std::uint8_t code = codeAt(answer, i);
      // An answer that begins with # or reads @tail cannot pass for a comment or the tail line,
      // because neither # nor @ is a letter and both come out as escapes.
      if (isWordLetter(code)) {
        line += cp437::toUtf8(answer.substr(i, 1));
      } else {
        line += hexEscape(code);
        escapedAnswer = true;
      }
    }
    if (escapedAnswer) note(record, "the answer holds bytes that are not letters");
    const std::uint8_t sixth = codeAt(bytes, kWordLength);
    // Written with no gap, so that the packer reads it as a sixth escaped character; a blank is
    // left out because it is the packer's default.
    if (sixth != kBlank) line += hexEscape(sixth);

    std::string_view clue = bytes.substr(kWordLength + 1);
    // For a clue of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, which
    // leaves the clue empty. The blanks dropped here come back when encodeRecord pads the record.
    clue = clue.substr(0, clue.find_last_not_of(kBlank) + 1);
    if (!clue.empty()) line += "  ";
    bool nonPrinting = false;
    for (std::size_t i = 0; i < clue.size(); ++i) {
      const std::uint8_t code = codeAt(clue, i);
      nonPrinting = nonPrinting || isNonPrinting(code);
      // A leading blank would be taken for the gap after the answer.
      line += (i == 0 && code == kBlank) ? hexEscape(code) : clueCharacterText(code);
    }
    if (nonPrinting) note(record, "the clue holds non-printing bytes");
    if (text_ == ListingText::Written) listing_.text += line + "\n";

    // Past the most the game holds, twins are not looked for: the count alone refuses the file.
    if (record > kMostPuzzles) return;
    // emplace keeps the entry already there, so a third use of an answer still points to the first
    // record.
    const auto [first, isNew] = firstRecordOf_.emplace(std::string(answer), record);
    if (!isNew) {
      note(record, "the answer " + cp437::toUtf8(answer) + " is given twice (first in record " +
                       std::to_string(first->second) + "); pack refuses that");
    }
  }

  void listTail(std::string_view tail) {
    const std::int64_t counted = countPuzzles(static_cast<std::int64_t>(bytes_.size()));
    // With 39 bytes, 39 / 26 = 1.5 rounds to 2, and 52 > 39 means the 13-byte tail counts as
    // puzzle 2. With 38 bytes the count is 1, and the 12-byte tail is left out.
    const bool isCounted = counted * kPuzzleRecordLength > static_cast<std::int64_t>(bytes_.size());
    const std::string size = std::to_string(tail.size());
    const std::string countNote = isCounted ? "the game counts them as puzzle " + std::to_string(counted)
                                            : "the game does not count them";
    if (text_ == ListingText::Written) {
      listing_.text += "# " + size + " bytes after the last whole record: " + countNote + "\n";
      listing_.text += std::string(kTailKeyword) + " ";
      const std::size_t lastNonBlank = tail.find_last_not_of(kBlank);
      for (std::size_t i = 0; i < tail.size(); ++i) {
        const std::uint8_t code = codeAt(tail, i);
        // Blanks at either end are escaped: they count, and an editor or the reader would drop them.
        const bool atAnEnd = i == 0 || lastNonBlank == std::string_view::npos || i > lastNonBlank;
        listing_.text += (code == kBlank && atAnEnd) ? hexEscape(code) : clueCharacterText(code);
      }
      listing_.text += "\n";
    }
    note(0, "the file ends in a part-record of " + size + " bytes; " + countNote);
  }

  void noteCount() {
    const std::int64_t count = countPuzzles(static_cast<std::int64_t>(bytes_.size()));
    if (count < 1) note(0, "the game counts no puzzle in the file and will not start with it");
    if (count > kMostPuzzles) {
      note(0, "the game counts " + std::to_string(count) + " puzzles; it holds at most " +
                  std::to_string(kMostPuzzles));
    }
  }

  std::string_view bytes_;
  ListingText text_;
  SeriesListing listing_;
  std::map<std::string, int> firstRecordOf_;
};

}  // namespace

SeriesListing listPuzzleFile(std::string_view fileBytes, ListingText text) {
  return Lister(fileBytes, text).run();
}

}  // namespace zorvana::series
