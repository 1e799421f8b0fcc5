// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Which of the game's screens is in front of the player, as far as its keys go: a
// front end with keys of its own (the page's row of buttons) names each by what it
// does there, where the game's legend does not say it.
#include <cstdint>

namespace zorvana {

enum class ScreenInView : std::uint8_t {
  Title,           // Esc begins
  Play,            // the legend's keys, from the scramble on, and in a time-out
  StartPrompt,     // F7 starts the puzzle
  HelpFirstPage,   // F1 turns to the second page
  HelpSecondPage,  // F1 goes back to the game
  Peek,            // F1 shows the next letter, F2 goes back
  Win,             // Enter plays again, Esc quits
};

}  // namespace zorvana
