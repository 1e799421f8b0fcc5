// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game's only error handler: a drive that is not ready is reported and the
// failed operation is performed again after Enter; any other failure ends the game.
#include "console/console_failure.h"
#include "game/game.h"

namespace zorvana {

void handleRunError(Game& game, FailureKind kind);

}  // namespace zorvana
