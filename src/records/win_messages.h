// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The four message screens of the win, one for each record outcome.
#include <string>

#include "console/console.h"
#include "records/records.h"

namespace zorvana {

// Draws the message of that outcome on the written page, which the caller has cleared.
void drawWinMessage(Console& c, RecordOutcome outcome, const Result& result);
// The same message in words, with the result it is about, for a player who hears the game.
[[nodiscard]] std::string winWords(RecordOutcome outcome, const Result& result);

}  // namespace zorvana
