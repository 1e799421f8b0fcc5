// SPDX-License-Identifier: GPL-2.0-or-later
#include "soak_player.h"

#include <array>
#include <cstdio>

#include "console/cp437.h"
#include "console/keys.h"
#include "game/game_flow.h"
#include "puzzle/board.h"
#include "support/board_solver.h"
#include "support/key_table.h"
#include "support/screen_text.h"
#include "support/scripted_game.h"

namespace zorvana::testing {
namespace {

// Thrown from inside the game to stop the soak at the first broken rule.
struct SoakBroken {};

constexpr std::array<Key, 4> kArrows{Key::Up, Key::Down, Key::Left, Key::Right};

// Reads raw character codes from page 0, both end columns included, one byte a cell. Unlike
// converted text, this keeps a zero character as it is, so a field can be compared directly with
// the bytes of a record file.
std::string cellsOf(const TextScreen& s, int row, int first, int last) {
  std::string codes;
  for (int column = first; column <= last; ++column)
    codes.push_back(static_cast<char>(s.cell(0, row, column).code));
  return codes;
}

// Pads but never cuts: 42 in width 5 gives three spaces and "42", while a number too wide comes
// back longer than the field and so matches no box.
std::string rightAligned(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%*d", width, value);
  return text;
}

// Accepts 00:00 to 59:59. The length is tested first, which keeps the indexing in range; "60:00"
// fails on its first digit.
bool isTimeText(const std::string& t) {
  return t.size() == 5 && t[2] == ':' && t[0] >= '0' && t[0] <= '5' && t[1] >= '0' && t[1] <= '9' &&
         t[3] >= '0' && t[3] <= '5' && t[4] >= '0' && t[4] <= '9';
}

// Bytes `first`.. of a file, the bytes it does not hold read as 0, as the game reads them.
std::string recordOf(const MemoryFileStore& files, const char* name, std::size_t length) {
  std::string record(length, '\0');
  // A missing file gives the same zeros as an empty one, so the comparison with the panels also
  // holds before the first reset.
  if (!files.exists(name)) return record;
  const auto& bytes = files.bytes(name);
  for (std::size_t i = 0; i < length && i < bytes.size(); ++i) record[i] = static_cast<char>(bytes[i]);
  return record;
}

bool startPromptShown(const TextScreen& s) {
  return s.width() == 40 && s.shownPage() == 0 && rowText(s, 0, 16, 11, 30) == " Type <F7> to start ";
}

// The text alone is not enough: the cursor must be visible too before the prompt counts as waiting
// for a key.
bool winPromptShown(const TextScreen& s) {
  return s.width() == 40 && s.shownPage() == 0 && rowText(s, 0, 22, 14, 24) == "Esc to QUIT" &&
         s.cursorVisible();
}

}  // namespace

// Marks the next wait as one made in play. The mark holds only if no key is taken before that
// wait, and waitForKey() uses it up.
void SoakBackend::clearNumLock() {
  HeadlessBackend::clearNumLock();
  polledFromPlay_ = true;
}

// A key that was delivered may lead out of the play screen, so the mark is dropped until NumLock
// is cleared again. A poll that finds no key leaves it.
std::optional<Key> SoakBackend::takeKey(Taps taps) {
  auto key = HeadlessBackend::takeKey(taps);
  if (key) polledFromPlay_ = false;
  return key;
}

// The mark is read and cleared before the hook runs, because the hook may throw. The hook comes
// before the base class waits, so a key it presses is already in the script for this same wait.
void SoakBackend::waitForKey(double deadline_s) {
  const bool inPlay = polledFromPlay_;
  polledFromPlay_ = false;
  if (beforeWait) beforeWait(inPlay);
  HeadlessBackend::waitForKey(deadline_s);
}

// Every random choice is drawn from the one seeded generator, so a seed repeats its run with the
// same library. The last time of day starts at the backend's own, or the first wait could count a
// midnight that never came. The puzzles include repeated letters and an empty clue.
SoakPlayer::SoakPlayer(std::uint32_t seed, double startTimeOfDay_s)
    : backend_(startTimeOfDay_s), random_(seed), lastTimeOfDay_s_(startTimeOfDay_s) {
  std::string puzzles;
  for (const auto& [word, clue] :
       std::vector<std::pair<std::string, std::string>>{{"HOLAS", "hello"},
                                                        {"LLAMA", "flame"},
                                                        {"PERRO", "dog"},
                                                        {"GATOS", "cats"},
                                                        {"ARBOL", "a tree in the park"},
                                                        {"NUBES", "clouds, twenty chars"},
                                                        {"AAAAA", ""}})
    puzzles += puzzleRecord(word, clue);
  files_.put(kPuzzleFileName, puzzles);
  // No record files on the first run: they are created empty and block records until F10.
}

// Plays run after run until both targets are met, and returns nothing on success or the text of
// the first fault. Console and game are new for each run, but the backend and the files are
// shared, so the virtual clock goes on and each run reads the records the last one stored.
std::optional<std::string> SoakPlayer::play(long leastKeys, double leastVirtualHours) {
  leastKeys_ = leastKeys;
  leastVirtual_s_ = leastVirtualHours * 3600.0;
  while (!stopping_) {
    Console console(backend_, files_);
    Game game(console);
    // Set anew for each run, since it holds a reference to that run's game.
    backend_.beforeWait = [&](bool inPlay) { beforeWait(game, inPlay); };
    ++figures_.runs;
    try {
      const int status = runGame(game);
      if (status != 0)
        return "the game ended with status " + std::to_string(status) + "\n" + pageText(console.screen(), 0);
    } catch (const SoakBroken&) {
      return broken_;
    } catch (const ScriptEnded&) {
      // The planned end: chooseNextKey() pressed nothing, so the wait ran out of script. The game
      // is stopped in the middle of a run, so the check for open files below is passed over.
      break;
    }
    if (files_.openCount() != 0) return "files left open after the run";
  }
  figures_.virtualHours = backend_.now_s() / 3600.0;
  return std::nullopt;
}

void SoakPlayer::beforeWait(Game& game, bool inPlay) {
  const double tod = backend_.timeOfDayNow_s();
  // Time of day falls only when it passes midnight. The longest jump is six hours, far less than a
  // day, so no midnight is missed.
  if (tod < lastTimeOfDay_s_) ++figures_.midnights;
  lastTimeOfDay_s_ = tod;
  const TextScreen& s = game.console.screen();
  // Remembered until the next check in play, which then starts its clock and score afresh for the
  // new puzzle.
  if (startPromptShown(s)) sawStartPrompt_ = true;
  // Clearing the flag counts a win once, though the prompt may stay up over several waits. A board
  // solved by chance, with the flag unset, is not counted.
  if (winPromptShown(s) && solving_) {
    ++figures_.puzzlesWon;
    solving_ = false;
  }
  if (inPlay) {
    if (auto fault = checkPlay(game)) {
      broken_ = *fault + " (after " + std::to_string(figures_.keys) + " keys, at " +
                std::to_string(backend_.now_s()) + " s)\n" + pageText(s, 0);
      throw SoakBroken{};
    }
    ++figures_.playChecks;
  }
  // A new key is chosen only when the last one has been used up; the waits during its typing delay
  // still get their checks.
  if (backend_.scriptDone()) chooseNextKey(game, inPlay);
}

// Returns the first rule the play screen breaks, or nothing. It also carries the last clock and
// score from one check to the next, so it must see the waits in their order.
std::optional<std::string> SoakPlayer::checkPlay(const Game& game) {
  const TextScreen& s = game.console.screen();
  if (s.width() != 40 || s.shownPage() != 0 || s.writtenPage() != 0) return "the play screen is not in view";

  int blanks = 0;
  int blankCell = 0;
  for (int cell = 1; cell <= kTileCount; ++cell) {
    const ScreenCell& at = layout::kTileCells[static_cast<std::size_t>(cell)];
    if (s.cell(0, at.row, at.column).code == kBlankTile) {
      ++blanks;
      blankCell = cell;
    }
  }
  if (blanks != 1) return std::to_string(blanks) + " blank tiles";
  const ScreenCell& blank = layout::kTileCells[static_cast<std::size_t>(blankCell)];
  if (s.cursorRow() != blank.row || s.cursorColumn() != blank.column + 1)
    return "the cursor is not beside the blank";

  for (int cell = 1; cell <= kTileCount; ++cell) {
    const ScreenCell& at = layout::kTileCells[static_cast<std::size_t>(cell)];
    // The strip on row 3 repeats the board: cell 1 is at column 18, cell 2 at column 19 and so on.
    if (s.cell(0, 3, 17 + cell).code != s.cell(0, at.row, at.column).code)
      return "the strip differs from the board";
  }

  const std::string clock = cellsOf(s, 12, 33, 37);
  if (sawStartPrompt_) {
    sawStartPrompt_ = false;
    // Below any real time, so that a new puzzle's 00:00 is not taken for a clock going back.
    lastClock_s_ = -1;
    lastCount_ = 0;
    ++figures_.puzzlesStarted;
  }

  // The score only grows within a puzzle: one a move, five a peeked letter, and it
  // stops at the largest count. The box holds it right-aligned, or "%" and the number.
  const std::string count = cellsOf(s, 21, 19, 22);
  if (count.front() == '%') {
    // Above anything the four columns can show, so a plain number after a "%" is reported as a
    // falling score.
    lastCount_ = 10000;  // past 9999 the number runs on beyond the box
  } else {
    const int shown = shownCount(s);
    if (shown < 0 || count != rightAligned(shown, 4)) return "the COUNT box shows \"" + count + "\"";
    if (shown < lastCount_) return "the score went down from " + std::to_string(lastCount_) + " to " + count;
    lastCount_ = shown;
  }

  const std::string clockText = game.clock.text();
  if (clockText.empty()) {
    if (clock != "     ") return "a clock shown before the first refresh";
  } else {
    if (clock != clockText) return "the clock shows " + clock + " for " + clockText;
    if (!isTimeText(clock)) return "the clock text " + clock + " is no MM:SS";
    // 03:07 becomes 3 * 60 + 7 = 187. The shape was checked just above, so the conversions meet
    // digits only.
    const int clock_s = std::stoi(clock.substr(0, 2)) * 60 + std::stoi(clock.substr(3, 2));
    // Only a clock that has passed 59:59 may go back. The figure counts the wraps seen as a fall:
    // 75 minutes away from 10:00 shows 25:00, which is later, and adds nothing.
    if (clock_s < lastClock_s_) {
      if (!game.clock.wrapped()) return "the clock went back from " + std::to_string(lastClock_s_) + " s";
      ++figures_.clockWraps;
    }
    lastClock_s_ = clock_s;
  }

  const std::string moves = recordOf(files_, kMovesRecordFileName, 2);
  // The bytes go through unsigned char because a signed 0xE7 would widen to a negative number and
  // spoil the high byte. File, game and panel must then all agree.
  const auto fileMoves = static_cast<std::int16_t>(static_cast<std::uint16_t>(
      static_cast<unsigned char>(moves[0]) | (static_cast<unsigned char>(moves[1]) << 8)));
  if (fileMoves != game.records.moves() || cellsOf(s, 11, 3, 7) != rightAligned(fileMoves, 5)) {
    return "the moves record file holds " + std::to_string(fileMoves) + ", the panel shows " +
           cellsOf(s, 11, 3, 7);
  }
  const std::string speed = recordOf(files_, kSpeedRecordFileName, 5);
  if (speed != game.records.speedField() || cellsOf(s, 16, 3, 7) != speed)
    return "the speed record file differs from the panel";
  return std::nullopt;
}

// Presses one key suited to the screen in view, with some random ones mixed in. Each branch sets
// the key, which the dereference at the end relies on.
void SoakPlayer::chooseNextKey(const Game& game, bool inPlay) {
  if (figures_.keys >= leastKeys_ && backend_.now_s() >= leastVirtual_s_) {
    stopping_ = true;  // no more keys: the script ends at this wait
    return;
  }
  const TextScreen& s = game.console.screen();
  std::optional<Key> key;
  if (s.width() == 80) {
    key = chance(0.9) ? Key::Esc : randomKey();
  } else if (startPromptShown(s)) {
    key = chance(0.85) ? Key::F7 : randomKey();
  } else if (winPromptShown(s)) {
    key = chance(0.85) ? Key::Enter : chance(0.3) ? Key::Esc : randomKey();
  } else if (inPlay) {
    // About one play key in 250 starts a solution. The flag lasts over later calls, and each works
    // out the path again from the screen and presses only its first arrow.
    if (!solving_ && chance(0.004)) solving_ = true;
    if (solving_) {
      const auto arrows = solvingKeys(s, game.puzzles.current().answer.substr(0, 5));
      if (!arrows.empty()) {
        key = arrows.front();
      } else {
        solving_ = false;
      }
    }
    if (!key) {
      // Three keys in four are arrows. Quitting takes 0.0008 of the remaining quarter, about one
      // key in 5000.
      if (chance(0.75)) {
        key = kArrows[std::uniform_int_distribution<std::size_t>(0, 3)(random_)];
      } else if (chance(0.0008)) {
        key = Key::Esc;  // the player quits; the next run starts afresh
      } else {
        key = randomKey();
      }
    }
  } else {
    key = randomKey();  // help, peek window, pause
  }
  // About one key in 100,000 is preceded by a jump of one to six hours, which brings on midnights
  // and clock wraps.
  if (chance(0.00001)) backend_.advance(std::uniform_real_distribution<double>(3600.0, 6 * 3600.0)(random_));
  backend_.press(*key, typingDelay());
  ++figures_.keys;
}

Key SoakPlayer::randomKey() {
  // Esc ends the run from play and from the pause; it comes on its own, more rarely.
  if (chance(0.85)) {
    // The upper bound is inclusive, hence the size less one; the table must not be empty, or the
    // bound would wrap round.
    const Key key = everyKey()[std::uniform_int_distribution<std::size_t>(0, everyKey().size() - 1)(random_)];
    return key == Key::Esc ? Key::F3 : key;
  }
  const auto code = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random_));
  return chance(0.6) ? Key::plain(code) : Key::extended(static_cast<std::uint8_t>(code));
}

double SoakPlayer::typingDelay() {
  const auto between = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
  };
  // The limits are cumulative: 97% of keys come in quick typing, 2.9% after a short pause, 0.095%
  // after up to a minute, and one in 20,000 after a long absence.
  const double p = between(0.0, 1.0);
  if (p < 0.97) return between(0.02, 0.15);
  if (p < 0.9990) return between(0.3, 2.0);
  if (p < 0.99995) return between(5.0, 60.0);
  return between(600.0, 4500.0);  // away for up to 75 minutes: the clock passes 59:59
}

}  // namespace zorvana::testing
