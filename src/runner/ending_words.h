// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The words for every way a game can fail, the same in each edition: a line on
// standard error in the terminal and the window, a sentence on the page.
#include <exception>
#include <string>

#include "runner/edition.h"

namespace zorvana::runner {

// Once "UNDEFINED ERROR" on the screen has ended the game: what failed and, where the
// edition has a folder, in which, so that it can be put right. Empty when the game
// noted no failure, so that nothing half-empty is said.
std::string undefinedErrorText(const std::string& lastFailure, const std::string& place);

// A failure that ended the game (one that cannot start, a file that cannot be used, or
// worse): for a file, which one, where, and what to do about it.
std::string failureText(const std::exception& failure, const Edition& edition);

// A message as a sentence of its own: a capital first letter and a full stop.
std::string asSentence(const std::string& message);

}  // namespace zorvana::runner
