// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What an edition of the game (the terminal's, the window's, the page's) is to the
// runner: the back end a game plays on, where its files are for the player, and how
// it tells the player how a game ended.
#include <functional>
#include <string>

#include "console/backend.h"
#include "console/console_failure.h"
#include "game/game.h"

namespace zorvana::runner {

// How one game ended, as the program ends on it.
struct Ending {
  int exitStatus = 0;
  // For the player; empty when there is nothing to tell.
  std::string message;
  // False when the message is to be told without the display (it may be what has gone).
  bool displayUsable = true;
  // The signal to let take its course once the game has gone, or 0.
  int signalToFinish = 0;
};

class Edition {
 public:
  virtual ~Edition() = default;
  // Plays one game: hands `play` the back end, made for this game (and gone when it
  // returns or throws, so that a terminal is back before anything is said) or kept
  // from game to game.
  virtual void withBackend(const std::function<void(Backend&)>& play) = 0;
  // Sets up the game before it starts (how its puzzles are dealt, what is kept of them).
  virtual void prepare(Game& /*game*/) {}
  // The file as the player finds it (its path in the folder played in).
  [[nodiscard]] virtual std::string whereIs(const std::string& fileName) const { return fileName; }
  // The folder played in, for the words after "UNDEFINED ERROR"; empty for none.
  [[nodiscard]] virtual std::string place() const { return {}; }
  // What the player can do about a file the game cannot use; empty for nothing.
  [[nodiscard]] virtual std::string adviceFor(const FileFailure& /*failure*/) const { return {}; }
  // Tells the player how the game ended, once the back end is gone (with nothing to
  // say, an edition that shows the ending on its page still shows it; one that keeps
  // the words solved tells them here too).
  virtual void tell(const Ending& ending) = 0;
  // Once the ending is told: waits for the player to ask for another game and says
  // true, or says false where the edition ends with its game.
  virtual bool playAgain() { return false; }
  // A signal that ended the game outside its back end's waits (the window's), or 0.
  [[nodiscard]] virtual int signalToFinish() const { return 0; }
  // Lets the signal take its course, as it would have with no handler.
  virtual void finishBySignal(int signal);
};

}  // namespace zorvana::runner
