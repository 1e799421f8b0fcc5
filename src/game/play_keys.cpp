// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/play_keys.h"

#include "game/play_words.h"
#include "info/instructions.h"
#include "screen/key_legend.h"
#include "shared/count_box.h"
#include "shared/palette.h"
#include "shared/tones.h"

namespace zorvana {
namespace {

// Switches the flash, shows it beside F4 and drops the keys typed meanwhile.
void toggleFrameFlash(Game& game) {
  Console& c = game.console;
  game.settings.frameFlash = toggled(game.settings.frameFlash);
  drawFlashIndicator(c, game.settings.frameFlash);
  c.flushTypeAhead();
  game.clock.flipCurrentQuarter();
  c.announce(switchWords("frame flash", game.settings.frameFlash));
}

}  // namespace

void refreshClock(Game& game) {
  Console& c = game.console;
  game.clock.refresh(c);
  if (game.settings.frameFlash == Switch::On && game.clock.takeDueFlash()) {
    game.frame.recolor(c, game.settings.frameFlash);
    play(c, tones::kFlash);
    play(c, tones::kFlashEnd);
  }
  game.clock.show(c, ClockShade::Running);
}

void idlePass(Game& game, const Play& inPlay) {
  refreshClock(game);
  placeCursorBesideBlank(game.console, inPlay.board);
  game.console.setColors(color::kGreen, color::kBlack);
}

KeyOutcome moveTile(Game& game, Play& inPlay, Direction direction) {
  Console& c = game.console;
  // The clock comes first: a flash it brings sounds before the click of the move.
  refreshClock(game);
  c.setColors(color::kGreen, color::kBlack);
  const int blankBefore = inPlay.board.blankCell();
  const SlideOutcome outcome = inPlay.board.slide(direction);
  if (outcome == SlideOutcome::Refused) {
    play(c, tones::kRefusedMove);
    c.announce(refusedMoveWords(direction));
    return KeyOutcome::Played;
  }
  drawTile(c, inPlay.board, blankBefore);
  drawTile(c, inPlay.board, inPlay.board.blankCell());
  inPlay.score = scorePlus(inPlay.score, 1);
  drawCountBox(c, inPlay.score);
  c.setColors(color::kGreen, color::kBlack);
  drawStrip(c, inPlay.board);
  c.announce(moveWords(inPlay.board, blankBefore, direction, inPlay.score));
  // The winning move gives no click: the win's own sounds follow at once.
  if (outcome == SlideOutcome::Solved) return KeyOutcome::Won;
  play(c, tones::kMoveClick);
  return KeyOutcome::Played;
}

KeyOutcome refuseKey(Game& game, ToneSpec tone) {
  play(game.console, tone);
  return KeyOutcome::PlayedClockDue;
}

KeyOutcome frameFlashKey(Game& game) {
  play(game.console, tones::kSwitchKey);
  toggleFrameFlash(game);
  return KeyOutcome::PlayedClockDue;
}

KeyOutcome noiseKey(Game& game) {
  Console& c = game.console;
  play(c, tones::kNoiseKey);
  // Between the key's tone and the switch: a flash the clock brings is seen and heard
  // while the legend still shows the noise as it was.
  refreshClock(game);
  game.settings.noise = toggled(game.settings.noise);
  drawNoiseIndicator(c, game.settings.noise);
  c.announce(switchWords("celebration noise", game.settings.noise));
  c.flushTypeAhead();
  return KeyOutcome::Played;
}

KeyOutcome frameColorsKey(Game& game) {
  Console& c = game.console;
  // Before the key's tone: a flash the clock brings sounds first.
  refreshClock(game);
  play(c, tones::kSwitchKey);
  if (game.settings.frameFlash == Switch::On) toggleFrameFlash(game);
  game.frame.recolor(c, game.settings.frameFlash);
  c.announce("new frame colours");
  return KeyOutcome::Played;
}

Key timeOut(Game& game, const Play& inPlay) {
  Console& c = game.console;
  play(c, tones::kTimeOut);
  // The pause shows the time of the last refresh, blinking red.
  game.clock.show(c, ClockShade::Paused);
  c.announce(timeOutWords(game.clock.text()));
  // Any key ends the pause, and so does a tap, which is then acted on as in play.
  const Key key = c.nextInput();
  game.clock.resume(c);
  game.clock.show(c, ClockShade::Running);
  // Said before what the key then does (a refused key, F9 again among them, does
  // nothing more), and not for Esc, which ends the game.
  if (key != Key::Esc) c.announce(timeOutOverWords(game.clock.text()));
  // Here and not after the key: the key that ended the pause is acted on first, from
  // the blank, and Esc ends the game with nothing done after it.
  placeCursorBesideBlank(c, inPlay.board);
  return key;
}

KeyOutcome helpKey(Game& game, const Play& inPlay) {
  showHelp(game.console);
  // The time spent reading does not count on the game clock.
  game.clock.resume(game.console);
  game.console.nowShowing(ScreenInView::Play);
  game.console.announce(backToBoxWords(inPlay.board, inPlay.clue, inPlay.score));
  return KeyOutcome::Played;
}

KeyOutcome peekKey(Game& game, Play& inPlay) {
  Console& c = game.console;
  game.peek.open(c, inPlay.board.answer(), inPlay.score);
  // The time in the window does not count on the game clock.
  game.clock.resume(c);
  c.setColors(color::kGreen, color::kBlack);
  c.nowShowing(ScreenInView::Play);
  c.announce(backToBoxWords(inPlay.board, inPlay.clue, inPlay.score));
  return KeyOutcome::Played;
}

KeyOutcome resetRecordsKey(Game& game) {
  Console& c = game.console;
  game.records.reset(c);
  // A drive prompt on the way does not count on the game clock.
  game.clock.resume(c);
  play(c, tones::kRecordReset);
  c.setColors(color::kGreen, color::kBlack);
  c.announce(recordsResetWords(game.records));
  return KeyOutcome::Played;
}

}  // namespace zorvana
