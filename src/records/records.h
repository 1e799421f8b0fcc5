// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The two all-time records, fewest moves and fastest time, each in a small file
// that the records keep open for the whole game.
#include <cstdint>
#include <string>

#include "console/console.h"
#include "console/first_records.h"
#include "console/record_file.h"

namespace zorvana {

// A solved puzzle's result: the score and the clock.
struct Result {
  std::int16_t score = 0;
  std::string clockText;      // "MM:SS"
  bool clockWrapped = false;  // past 59:59 the text tells no time taken
};

enum class RecordOutcome { BothRecords, MovesRecord, SpeedRecord, NoRecord };

class Records {
 public:
  // Opens both files (creating them empty when missing) and reads the records.
  void open(Console& console);
  // The files are closed in the game's own order; see closeSpeedFile.
  void closeSpeedFile() { speedFile_.close(); }
  void closeMovesFile() { movesFile_.close(); }

  // Strictly better only: an equal result sets no record.
  [[nodiscard]] bool movesBeaten(const Result& result) const;
  [[nodiscard]] bool speedBeaten(const Result& result) const;
  [[nodiscard]] RecordOutcome outcome(const Result& result) const;

  // Both records in their panels beside the box, yellow on black: the moves right
  // in five columns, the time's field as it stands.
  void show(Console& console) const;

  // When the win screen is left: each record that the result beat is stored.
  void save(const Result& result);
  // Stores each record that the result beat, as save will, but leaves the records
  // this game holds as they were: save then stores nothing more, or, after a
  // failure here, tries again.
  void storeAhead(const Result& result);
  // F10 during play: both records back to 999 moves and "59:59" in the panels and
  // in both files, after the reset tone.
  void reset(Console& console);

  [[nodiscard]] std::int16_t moves() const { return moves_; }
  // The five bytes of the time record and the three of the moves record, as read or written.
  [[nodiscard]] const std::string& speedField() const { return speedField_; }
  [[nodiscard]] const std::string& movesField() const { return movesField_; }

 private:
  void storeMoves();
  void storeSpeed();
  void storeMovesIfStillBest(std::int16_t moves);
  void storeSpeedIfStillBest(const std::string& time);

  RecordFile speedFile_;
  RecordFile movesFile_;
  std::int16_t moves_ = 0;
  std::string movesField_;  // the three bytes of the moves record
  std::string speedField_;
};

// The stored form of the moves record: the count little-endian, then a blank.
[[nodiscard]] std::string movesRecordBytes(std::int16_t moves);

}  // namespace zorvana
