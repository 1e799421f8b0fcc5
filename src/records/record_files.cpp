#include "records/record_files.h"

#include <vector>

#include "clock/game_clock.h"
#include "game/saved_cursor.h"

namespace zorvana {
namespace {

constexpr std::int16_t kResetMoves = 999;
constexpr const char* kResetTime = "59:59";
constexpr int kSpeedRecordLength = 5;
constexpr int kMovesRecordLength = 3;

std::vector<std::uint8_t> bytesOf(const std::string& field) {
  return {field.begin(), field.end()};
}

std::int16_t movesOf(const std::vector<std::uint8_t>& field) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(field[0] | (field[1] << 8U)));
}

void storeMovesRecord(Game& game) {
  game.files.movesRecords.writeRecord(1, bytesOf(game.state.movesRecordField));
}

void storeSpeedRecord(Game& game) {
  game.files.speedRecords.writeRecord(1, bytesOf(game.state.speedRecordField));
}

// Another game in the same folder may have stored a better record since this one
// read the files: a record is stored only while it still beats the one there now,
// by the same rule as above, so that no game can worsen another's record.
void storeMovesRecordIfStillBest(Game& game) {
  const std::int16_t moves = game.state.recordMoves;
  game.files.movesRecords.writeRecordIf(
      1, bytesOf(game.state.movesRecordField),
      [moves](const RecordFile::Bytes& stored) { return movesOf(stored) > moves; });
}

void storeSpeedRecordIfStillBest(Game& game) {
  const std::string& time = game.state.speedRecordField;
  game.files.speedRecords.writeRecordIf(1, bytesOf(time), [&time](const RecordFile::Bytes& stored) {
    return time < std::string(stored.begin(), stored.end());
  });
}

}  // namespace

std::string movesRecordBytes(std::int16_t moves) {
  const auto value = static_cast<std::uint16_t>(moves);
  return {static_cast<char>(value & 0xFFU), static_cast<char>(value >> 8U), ' '};
}

bool movesRecordBeaten(const GameState& state) {
  return state.recordMoves > state.movesMade;
}

bool speedRecordBeaten(const GameState& state) {
  // std::string compares by unsigned character code, so a field of code-0 bytes
  // (a file that was never written) sorts before every time.
  // A clock that went past 59:59 shows the time less an hour: no record for that.
  return state.clockWrapped == 0 && state.clockText < state.speedRecordField;
}

void openRecordFiles(Game& game) {
  GameState& s = game.state;
  game.files.speedRecords.open(game.console, kSpeedRecordFileName, kSpeedRecordLength);
  const auto speed = game.files.speedRecords.readRecord(1);
  s.speedRecordField.assign(speed.begin(), speed.end());
  game.files.movesRecords.open(game.console, kMovesRecordFileName, kMovesRecordLength);
  const auto moves = game.files.movesRecords.readRecord(1);
  s.movesRecordField.assign(moves.begin(), moves.end());
  s.recordMoves = movesOf(moves);
}

void saveRecords(Game& game) {
  GameState& s = game.state;
  if (movesRecordBeaten(s)) {
    s.recordMoves = s.movesMade;
    s.movesRecordField = movesRecordBytes(s.recordMoves);
    storeMovesRecordIfStillBest(game);
  }
  if (speedRecordBeaten(s)) {
    s.speedRecordField = s.clockText;
    storeSpeedRecordIfStillBest(game);
  }
}

void resetRecords(Game& game) {
  Console& c = game.console;
  GameState& s = game.state;
  c.playTone(5000, 3);
  saveCursor(game);
  c.setColors(14, 0);
  c.moveCursor(11, 3);
  c.writeNumber(kResetMoves, 5);
  c.moveCursor(16, 3);
  c.writeLine(kResetTime);
  s.recordMoves = kResetMoves;
  s.speedRecordField = kResetTime;
  s.movesRecordField = movesRecordBytes(kResetMoves);
  storeSpeedRecord(game);
  storeMovesRecord(game);
  resumeClock(game);
  restoreCursor(game);
  c.playTone(5000, 3);
  c.setColors(2, 0);
}

}  // namespace zorvana
