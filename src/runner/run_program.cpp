// SPDX-License-Identifier: GPL-2.0-or-later
#include "runner/run_program.h"

#include <exception>
#include <string>

#include "console/console.h"
#include "console/outside_end.h"
#include "game/game.h"
#include "game/game_files.h"
#include "game/game_flow.h"
#include "host/ending_signals.h"
#include "runner/ending_words.h"

namespace zorvana::runner {

// Plays games in a loop and turns each way one can end, a normal return or a caught exception,
// into an Ending. playOnce builds that Ending; runProgram adds the edition's signal if it has
// none, has the edition tell it, then finishes by signal, returns or plays again.
void Edition::finishBySignal(int signal) {
  host::endBySignal(signal);
}

Ending playOnce(Edition& edition, FileStore& files) {
  try {
    for (const GameFile& file : kGameFiles) files.openAhead(file.name, file.access);
    int status = 0;
    std::string lastFailure;
    edition.withBackend([&](Backend& backend) {
      Console console(backend, files);
      Game game(console);
      edition.prepare(game);
      status = runGame(game);
      // Copied out now because the console is destroyed when this callback returns; for any other
      // status the text stays empty.
      if (status == kUndefinedErrorStatus) lastFailure = console.lastFailure();
    });
    return Ending{status, undefinedErrorText(lastFailure, edition.place())};
  } catch (const OutsideEnd& end) {
    const std::string message = end.messageForPlayer();
    return Ending{end.exitStatus(), message, message.empty(), end.signalToFinish()};
  } catch (const std::exception& failure) {
    return Ending{1, failureText(failure, edition)};
  }
}

int runProgram(Edition& edition, FileStore& files) {
  for (;;) {
    Ending ending = playOnce(edition, files);
    // The ending's own signal wins. The edition is asked only when there is none, and a signal it
    // reports also rules out another game.
    if (ending.signalToFinish == 0) ending.signalToFinish = edition.signalToFinish();
    edition.tell(ending);
    if (ending.signalToFinish != 0) {
      // The game is gone and the records of a win written: the signal now does what
      // it does, a core for SIGQUIT among it.
      edition.finishBySignal(ending.signalToFinish);
      // Reached only if finishBySignal comes back; the loop ends here all the same.
      return ending.exitStatus;
    }
    if (!edition.playAgain()) return ending.exitStatus;
  }
}

}  // namespace zorvana::runner
