// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/title_page.h"

#include "console/keys.h"
#include "support/scripted_game.h"

namespace zorvana::testing {

// Runs a game whose script holds only Esc and returns a copy of the last 80-column screen
// presented, passing over screens of other widths.
TextScreen titlePage() {
  ScriptedGame g;
  g.withPuzzles({{"HOLAS", "hello"}}).withRecords();
  TextScreen title;
  g.backend.onPresent = [&](const TextScreen& screen) {
    if (screen.width() == 80) title = screen;
  };
  g.backend.press(Key::Esc);
  g.run();
  return title;
}

}  // namespace zorvana::testing
