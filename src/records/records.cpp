// SPDX-License-Identifier: GPL-2.0-or-later
#include "records/records.h"

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "console/text_screen.h"
#include "shared/layout.h"
#include "shared/palette.h"
#include "shared/tones.h"

namespace zorvana {
namespace {

constexpr int kSpeedRecordLength = 5;
constexpr int kMovesRecordLength = 3;
// The inside of the moves record's box, the field of its format "#####".
constexpr int kMovesRecordColumns = 5;

std::vector<std::uint8_t> bytesOf(const std::string& field) {
  return {field.begin(), field.end()};
}

std::int16_t movesOf(const std::vector<std::uint8_t>& field) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(field[0] | (field[1] << 8U)));
}

// A record is set by a strictly better result only: an equal one sets none. The
// same rule judges the record this game read and the one in the file now.
bool fewerMoves(std::int16_t moves, std::int16_t record) {
  return moves < record;
}

// "MM:SS" texts with leading zeros sort by time when compared code by code;
// std::string compares by unsigned character code, so a field of code-0 bytes (a
// file that was never written) sorts before every time.
bool fasterTime(const std::string& time, const std::string& record) {
  return time < record;
}

}  // namespace

std::string movesRecordBytes(std::int16_t moves) {
  const auto value = static_cast<std::uint16_t>(moves);
  return {static_cast<char>(value & 0xFFU), static_cast<char>(value >> 8U), ' '};
}

void Records::open(Console& console) {
  speedFile_.open(console, kSpeedRecordFileName, kSpeedRecordLength);
  const auto speed = speedFile_.readRecord(1);
  speedField_.assign(speed.begin(), speed.end());
  movesFile_.open(console, kMovesRecordFileName, kMovesRecordLength);
  const auto moves = movesFile_.readRecord(1);
  movesField_.assign(moves.begin(), moves.end());
  moves_ = movesOf(moves);
}

bool Records::movesBeaten(const Result& result) const {
  return fewerMoves(result.score, moves_);
}

bool Records::speedBeaten(const Result& result) const {
  return !result.clockWrapped && fasterTime(result.clockText, speedField_);
}

RecordOutcome Records::outcome(const Result& result) const {
  const bool moves = movesBeaten(result);
  const bool speed = speedBeaten(result);
  if (moves && speed) return RecordOutcome::BothRecords;
  if (moves) return RecordOutcome::MovesRecord;
  if (speed) return RecordOutcome::SpeedRecord;
  return RecordOutcome::NoRecord;
}

void Records::storeMoves() {
  movesFile_.writeRecord(1, bytesOf(movesField_));
}

void Records::storeSpeed() {
  speedFile_.writeRecord(1, bytesOf(speedField_));
}

// Another game in the same folder may have stored a better record since this one
// read the files: a record is stored only while it still beats the one there now,
// by the same rule, so that no game can worsen another's record.
void Records::storeMovesIfStillBest(std::int16_t moves) {
  movesFile_.writeRecordIf(1, bytesOf(movesRecordBytes(moves)), [moves](const RecordFile::Bytes& stored) {
    return fewerMoves(moves, movesOf(stored));
  });
}

void Records::storeSpeedIfStillBest(const std::string& time) {
  speedFile_.writeRecordIf(1, bytesOf(time), [&time](const RecordFile::Bytes& stored) {
    return fasterTime(time, std::string(stored.begin(), stored.end()));
  });
}

void Records::save(const Result& result) {
  // Where a failure comes back here (no error handler: a game ended from outside on
  // its way out), one record file that cannot be written, its lock held by another
  // program, keeps the other record from nothing; the first failure is told after.
  std::exception_ptr failed;
  if (movesBeaten(result)) {
    moves_ = result.score;
    movesField_ = movesRecordBytes(moves_);
    try {
      storeMovesIfStillBest(moves_);
    } catch (const ConsoleFailure&) {
      failed = std::current_exception();
    }
  }
  if (speedBeaten(result)) {
    speedField_ = result.clockText;
    try {
      storeSpeedIfStillBest(speedField_);
    } catch (const ConsoleFailure&) {
      if (!failed) failed = std::current_exception();
    }
  }
  if (failed) std::rethrow_exception(failed);
}

void Records::storeAhead(const Result& result) {
  if (movesBeaten(result)) storeMovesIfStillBest(result.score);
  if (speedBeaten(result)) storeSpeedIfStillBest(result.clockText);
}

void Records::show(Console& console) const {
  console.setColors(color::kYellow, color::kBlack);
  console.moveCursor(layout::kMovesRecord.row, layout::kMovesRecord.column);
  // A record of -10000 or less (a damaged file's) is too wide for the box's five
  // columns: the formatted print would run "%-32768" on over the box's frame. Only
  // what it prints inside the box is drawn, its "%" first, so the frame stays whole.
  const std::string shown = formattedNumber(moves_, kMovesRecordColumns);
  console.writeLine(std::string_view(shown).substr(0, kMovesRecordColumns));
  console.moveCursor(layout::kSpeedRecord.row, layout::kSpeedRecord.column);
  console.writeLine(speedField_);
}

void Records::reset(Console& console) {
  play(console, tones::kRecordReset);
  moves_ = kFirstMoves;
  speedField_ = kFirstSpeedRecord;
  movesField_ = kFirstMovesRecord;
  show(console);
  storeSpeed();
  storeMoves();
}

}  // namespace zorvana
