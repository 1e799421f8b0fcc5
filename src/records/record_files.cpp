#include "records/record_files.h"

namespace zorvana {

void openRecordFiles(Game& game) {
  GameState& s = game.state;
  game.files.speedRecords.open(game.console, kSpeedRecordFileName, 5);
  const auto speed = game.files.speedRecords.readRecord(1);
  s.speedRecordField.assign(speed.begin(), speed.end());
  game.files.movesRecords.open(game.console, kMovesRecordFileName, 3);
  const auto moves = game.files.movesRecords.readRecord(1);
  s.movesRecordField.assign(moves.begin(), moves.end());
  s.recordMoves = static_cast<std::int16_t>(static_cast<std::uint16_t>(moves[0] | (moves[1] << 8)));
}

void saveRecords(Game& /*game*/) {}

void resetRecords(Game& /*game*/) {}

}  // namespace zorvana
