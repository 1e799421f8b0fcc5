#pragma once
// Every variable of the game, alive for the whole run. Integers are 16-bit signed
// where the game's rules say so; on/off switches hold 0 for on and -1 for off.
// Tables that the rules number from 1 (tile cells, letters) keep entry 0 unused.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zorvana {

struct GameState {
  // Play loop and key dispatch.
  std::string keyText;  // the last key: empty, one character, or NUL and a scan code
  std::int16_t blankRow = 0;
  std::int16_t blankColumn = 0;  // during play: the blank's column + 1

  // Puzzle file and choice.
  std::int16_t puzzleCount = 0;
  std::int16_t puzzleNumber = 0;
  std::string wordField;                  // 6 characters: the five letters and the blank tile (219)
  std::string clueField;                  // up to 20 characters
  std::vector<std::int16_t> usedPuzzles;  // puzzleCount + 2 entries
  std::int16_t usedCount = 0;

  // Tile board, scramble and clue line.
  std::int16_t boxTop = 0;
  std::int16_t boxLeft = 0;
  std::string scrambledWord;                  // 6 characters, cells 1-6
  std::array<std::string, 7> answerLetters;   // entries 1-6
  std::array<std::int16_t, 7> answerCodes{};  // entries 1-6
  std::int16_t clueColumn = 0;
  std::array<std::string, 7> scrambleTiles;  // entries 1-6
  std::int16_t scrambleLength = 0;
  std::int16_t scrambleStep = 0;
  std::int16_t scramblePhase = 0;

  // Moves.
  std::int16_t movesMade = 0;
  std::int16_t stripRow = 0;  // the board strip keeps the cursor in members of its own
  std::int16_t stripColumn = 0;

  // Frame and frame colours.
  std::int16_t frameFlashOff = 0;
  std::int16_t frameOnly = 0;
  std::int16_t frameDrawMode = 0;
  std::int16_t gridColor = 0;
  std::int16_t innerFrameColor = 0;
  std::int16_t outerFrameColor = 0;

  // Side panels and key legend.
  std::int16_t noiseIndicatorColor = 0;
  std::string noiseIndicatorText;
  std::int16_t flashIndicatorColor = 0;
  std::string flashIndicatorText;

  // Game clock.
  std::int16_t clockSeconds = 0;
  std::int16_t clockMinutes = 0;
  float clockBase = 0.0F;
  std::int16_t clockCarry = 0;
  std::int16_t clockStarted = 0;
  std::int16_t midnightHandled = 0;
  std::string clockText;  // "MM:SS"
  std::string secondsText;
  std::string minutesText;
  std::int16_t flashDone0 = 0;
  std::int16_t flashDone15 = 0;
  std::int16_t flashDone30 = 0;
  std::int16_t flashDone45 = 0;
  // 1 once the clock of this puzzle has gone past 59:59 (its text no longer tells the time taken).
  std::int16_t clockWrapped = 0;

  // Peek window.
  std::int16_t peekCount = 0;

  // Records.
  std::int16_t recordMoves = 0;
  std::string movesRecordField;  // 3 bytes
  std::string speedRecordField;  // 5 characters

  // Win sequence.
  std::int16_t noiseOff = 0;
  std::int16_t sweepBase = 0;
  std::int16_t playAgain = 0;
};

}  // namespace zorvana
