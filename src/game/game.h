#pragma once
// One running game: the console it talks to, its state and its three open files.
#include <stdexcept>
#include <string>

#include "console/console.h"
#include "console/record_file.h"
#include "game/game_state.h"

namespace zorvana {

inline constexpr const char* kPuzzleFileName = "tk5vorn.rnd";
inline constexpr const char* kMovesRecordFileName = "tk5vorn.mov";
inline constexpr const char* kSpeedRecordFileName = "tk5vorn.spd";

struct GameFiles {
  RecordFile speedRecords;
  RecordFile movesRecords;
  RecordFile puzzles;
};

struct Game {
  explicit Game(Console& gameConsole) : console(gameConsole) {}
  Console& console;
  GameState state;
  GameFiles files;
};

// The exit status after "UNDEFINED ERROR, terminating program".
inline constexpr int kUndefinedErrorStatus = 1;

// Ends the program from anywhere in the game; the files are closed on the way out.
class ProgramEnd {
 public:
  explicit ProgramEnd(int exitStatus) : exitStatus_(exitStatus) {}
  [[nodiscard]] int exitStatus() const { return exitStatus_; }

 private:
  int exitStatus_;
};

// Leaves the finished puzzle for the top of the cycle, so that the cycle never nests.
class NextPuzzle {};

// The game cannot start (for instance a puzzle file that holds no puzzle); the
// message is for the player, on standard error.
class StartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace zorvana
