// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/win_sequence.h"

#include <string>

#include "celebration/celebration.h"
#include "console/keys.h"
#include "console/outside_end.h"
#include "game/game_flow.h"
#include "records/win_messages.h"
#include "shared/layout.h"
#include "shared/palette.h"

namespace zorvana {
namespace {

// Under the win message.
constexpr ScreenCell kQuitPromptAt{22, 14};
constexpr ScreenCell kPlayAgainPromptAt{23, 7};

void showPrompt(Console& c) {
  c.moveCursor(kQuitPromptAt.row, kQuitPromptAt.column);
  c.setColors(color::kYellow);
  c.writeLine("Esc to QUIT");
  c.moveCursor(kPlayAgainPromptAt.row, kPlayAgainPromptAt.column);
  c.writeText("RETURN key to PLAY AGAIN ");
  c.setCursorVisible(true, layout::kTallCursorStart, layout::kTallCursorStop);
}

// The program is ended from outside (an interrupt, a closed terminal) after a win:
// the records it beat are written as Esc would write them, before the end goes on.
// Writing a file needs no terminal; nothing is asked of the player now, so a failure
// is only let go.
void saveRecordsOnTheWayOut(Game& game, const Result& result) {
  game.console.setFailureHandler(nullptr);
  try {
    game.records.save(result);
  } catch (const ConsoleFailure&) {
    // The old records stay; the end that is under way is what the player sees.
  }
}

// Where the game can be ended with no word to it (a page reloaded or closed), the
// records it beat are stored as soon as the puzzle is solved, not only when the win
// screen is left. Quietly: should that fail, leaving the win screen stores them
// again and reports the failure as the game's rules say.
void storeRecordsAhead(Game& game, const Result& result) {
  Console& c = game.console;
  if (!c.endsWithoutWarning()) return;
  Console::FailureHandler handler = c.failureHandler();
  c.setFailureHandler(nullptr);
  try {
    game.records.storeAhead(result);
  } catch (const ConsoleFailure&) {
    // Tried again when the win screen is left.
  }
  c.setFailureHandler(std::move(handler));
}

WinChoice celebrateAndAsk(Game& game, const Result& result) {
  Console& c = game.console;
  if (game.settings.noise == Switch::Off) {
    c.beep();
    c.clearPage();
  } else {
    celebrate(c);
    c.selectPages(layout::kPlayPage, layout::kPlayPage);
    c.setColors(color::kLightGray, color::kBlack);
    c.clearPage();
  }
  // The outcome is judged on the values the records will compare when stored, so the
  // message and the record files always agree.
  const RecordOutcome outcome = game.records.outcome(result);
  drawWinMessage(c, outcome, result);
  showPrompt(c);
  c.nowShowing(ScreenInView::Win);
  c.announce(winWords(outcome, result) + " Enter plays again, Esc quits.");
  for (;;) {
    const Key key = c.nextKey();
    c.setCursorVisible(false);
    if (key == Key::Esc) {
      c.clearPage();
      game.records.save(result);
      closeGameFiles(game);
      c.clearPage();
      return WinChoice::Quit;
    }
    c.flushTypeAhead();
    if (key == Key::Enter) {
      c.clearPage();
      game.records.save(result);
      game.frame.keepColoursForNextPuzzle();
      return WinChoice::PlayAgain;
    }
    c.beep();
    c.setCursorVisible(true);
  }
}

}  // namespace

WinChoice runWinSequence(Game& game, const Result& result) {
  storeRecordsAhead(game, result);
  try {
    return celebrateAndAsk(game, result);
  } catch (const OutsideEnd&) {
    saveRecordsOnTheWayOut(game, result);
    throw;
  }
}

}  // namespace zorvana
