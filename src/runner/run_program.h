// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One program of the game from its first file to its exit status, whichever edition
// it is: the files opened ahead, so that what is wrong with one is told before the
// game takes the screen; the game; its ending, from inside or outside, told once; and
// "play again" where the edition offers it.
#include "console/file_store.h"
#include "runner/edition.h"

namespace zorvana::runner {

// Plays one game to its end and says how it ended; tells nothing.
Ending playOnce(Edition& edition, FileStore& files);

// Plays game after game while the edition offers another and the player takes it,
// telling each ending; gives the exit status of the last. A game ended by a signal is
// the last: the signal then takes its course.
int runProgram(Edition& edition, FileStore& files);

}  // namespace zorvana::runner
