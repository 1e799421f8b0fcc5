// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The tone sink of a game on this computer: its sound output when the game was built
// with sound, otherwise none (the game is then silent).
#include <memory>

#include "console/tone_sink.h"

namespace zorvana {

std::unique_ptr<ToneSink> makeSystemToneSink();

}  // namespace zorvana
