// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/play_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "console/keys.h"
#include "game/game_flow.h"
#include "support/known_board.h"
#include "support/screen_text.h"
#include "support/scripted_game.h"
#include "support/tone_list.h"

namespace zorvana::testing {
namespace {

const std::string kBoard = "SAL█HO";  // blank in cell 4

// The defaulted equality compares frequencies exactly, which works because the filter below lets
// through only tones of exactly 2500 or 50 Hz. Durations are held as whole ticks for the same
// reason.
struct ToneOf {
  double frequency_hz;
  int ticks;
  friend bool operator==(const ToneOf&, const ToneOf&) = default;
};

std::ostream& operator<<(std::ostream& out, const ToneOf& t) {
  return out << t.frequency_hz << " Hz x " << t.ticks;
}

// The warning tones and the move click, which only the play loop and the moves sound.
std::vector<ToneOf> warningsAndClicks(const HeadlessBackend& backend) {
  std::vector<ToneOf> found;
  for (const Tone& t : backend.tones()) {
    // Other sounds, such as the 2000 Hz switch tone of F5 or the 500 Hz tone of the pause, are
    // left out, so a test can compare the whole list without naming them.
    if (t.frequency_hz != 2500 && t.frequency_hz != 50) continue;
    found.push_back({t.frequency_hz, static_cast<int>(std::lround(ticksOf(t)))});
  }
  return found;
}

struct PlayLoopTest : ::testing::Test {
  PlayLoopTest() {
    revealKnownBoard(g, board(kBoard));
    g.backend.clearTones();
  }
  ScriptedGame g;
};

TEST(PlayLoopKeys, KeysThatMeanNothingSoundAWarningAndChangeNothing) {
  // The length tells the two kinds apart: a key that gives one character warns for 3 ticks, an
  // extended key for 2. The letter H is a case of its own, as a tile of that name stands beside
  // the blank: typing it must not slide it.
  const ToneOf oneCharacter{2500, 3};
  const ToneOf extended{2500, 2};
  const std::pair<Key, ToneOf> cases[] = {
      {Key::plain('x'), oneCharacter},
      {Key::plain('7'), oneCharacter},
      {Key::plain('H'), oneCharacter},
      {Key::Enter, oneCharacter},
      {Key::Space, oneCharacter},
      {Key::F3, extended},
      {Key::F7, extended},
      {Key::F8, extended},
      {Key::Home, extended},
      {Key::End, extended},
      {Key::PageUp, extended},
      {Key::PageDown, extended},
      {Key::Insert, extended},
      {Key::Delete, extended},
      {Key::F11, extended},
  };
  for (const auto& [key, tone] : cases) {
    ScriptedGame g;
    revealKnownBoard(g, board(kBoard));
    g.backend.clearTones();
    g.backend.press(key).wait(0.5);
    playFromHere(g);
    ASSERT_TRUE(g.scriptEnded) << keyName(key);
    EXPECT_EQ(warningsAndClicks(g.backend), std::vector<ToneOf>{tone}) << keyName(key);
    EXPECT_EQ(boardShown(g.screen()), kBoard) << keyName(key);
    EXPECT_EQ(shownCount(g.screen()), 0) << keyName(key) << ": the COUNT box still shows no move";
    // The cursor stands one column right of the blank, which is at row 11, column 18.
    EXPECT_EQ(g.screen().cursorRow(), 11) << keyName(key);
    EXPECT_EQ(g.screen().cursorColumn(), 19) << keyName(key);
  }
}

TEST(PlayLoopKeys, TheGameKeysGoToTheirOwnActionsWithoutAWarning) {
  for (const Key key : {Key::F1, Key::F2, Key::F4, Key::F5, Key::F6, Key::F10}) {
    ScriptedGame g;
    revealKnownBoard(g, board(kBoard));
    g.backend.clearTones();
    g.backend.press(key);
    playFromHere(g);
    EXPECT_TRUE(warningsAndClicks(g.backend).empty()) << keyName(key);
    EXPECT_EQ(boardShown(g.screen()), kBoard) << keyName(key);
  }
}

TEST_F(PlayLoopTest, AMoveIsCountedShownOnTheStripAndClicked) {
  // From SAL█HO, Left slides H into cell 4, giving SALH█O, and Down brings A into cell 5, giving
  // S█LHAO. The blank ends in cell 2, at row 9, column 20, with the cursor just right of it.
  g.backend.press(Key::Left).wait(0.5).press(Key::Down);
  playFromHere(g);
  EXPECT_EQ(boardShown(g.screen()), "S█LHAO");
  EXPECT_EQ(rowText(g.screen(), 0, 21, 19, 22), "   2");
  EXPECT_EQ(rowText(g.screen(), 0, 3, 17, 23), "█S█LHAO");
  EXPECT_EQ((warningsAndClicks(g.backend)), (std::vector<ToneOf>{{50, 2}, {50, 2}}));
  EXPECT_EQ(g.screen().cursorRow(), 9);
  EXPECT_EQ(g.screen().cursorColumn(), 21);
}

TEST_F(PlayLoopTest, ARefusedMoveOnlyBuzzes) {
  // An arrow names the way a tile moves. Right would need a tile left of the blank and Up one
  // below it, but the blank is at the left end of the bottom row.
  g.backend.press(Key::Right).press(Key::Up);
  playFromHere(g);
  EXPECT_EQ(boardShown(g.screen()), kBoard);
  EXPECT_EQ(rowText(g.screen(), 0, 21, 19, 22), "   0");
  EXPECT_EQ(rowText(g.screen(), 0, 3, 17, 23), "█SAL█HO");
  EXPECT_EQ((warningsAndClicks(g.backend)), (std::vector<ToneOf>{{2500, 3}, {2500, 3}}));
}

TEST(PlayLoopTaps, ATapOnATileBesideTheBlankSlidesItAndOthersAreRefusedAsTheArrowsAre) {
  // SAL / █HO: the blank in cell 4 (row 11, column 18); half cells count from 0, so
  // the cell of row 9 and column 18 is half rows 16-17 and half columns 34-35.
  const ToneOf click{50, 2};
  const ToneOf refused{2500, 3};
  struct Case {
    const char* what;
    // Half row first, then half column. The screen position is half the number, rounded down, plus
    // one: {20, 37} gives row 11, column 19, the line between the blank and H.
    Tap tap;
    std::string board;
    std::vector<ToneOf> tones;
    std::vector<std::string> told;  // what a screen reader is told
  };
  // Column 19 is shared by two cells: its left half, 36, belongs to the blank and its right half,
  // 37, to H. In the same way half row 18, the top half of row 10, counts as the S above it. Half
  // column 45 is the outer half of the frame in column 23, so a tap there gets neither tone nor
  // words.
  const Case cases[] = {
      {"the middle of the tile above the blank", {16, 34}, "█ALSHO", {click}, {"S moved down; count 1"}},
      {"its half of the grid line below it", {18, 34}, "█ALSHO", {click}, {"S moved down; count 1"}},
      {"its half of the outer frame above it", {15, 35}, "█ALSHO", {click}, {"S moved down; count 1"}},
      {"the tile right of the blank, by its half of the line between",
       {20, 37},
       "SALH█O",
       {click},
       {"H moved left; count 1"}},
      {"the blank's half of that line", {20, 36}, kBoard, {refused}, {"that is the blank"}},
      {"the blank itself", {21, 35}, kBoard, {refused}, {"that is the blank"}},
      {"a tile two away", {20, 43}, kBoard, {refused}, {"O is not beside the blank"}},
      {"a tile beside no blank", {16, 42}, kBoard, {refused}, {"L is not beside the blank"}},
      {"just outside the box", {20, 45}, kBoard, {}, {}},
      {"the top of the screen", {0, 0}, kBoard, {}, {}},
  };
  for (const Case& c : cases) {
    ScriptedGame g;
    revealKnownBoard(g, board(kBoard));
    g.backend.clearTones();
    g.backend.clearAnnouncements();
    g.backend.tap(c.tap).wait(0.5);
    playFromHere(g);
    ASSERT_TRUE(g.scriptEnded) << c.what;
    EXPECT_EQ(boardShown(g.screen()), c.board) << c.what;
    EXPECT_EQ(shownCount(g.screen()), c.board == kBoard ? 0 : 1) << c.what;
    EXPECT_EQ(warningsAndClicks(g.backend), c.tones) << c.what;
    EXPECT_EQ(g.backend.announcements(), c.told) << c.what;
  }
}

TEST_F(PlayLoopTest, ATapEndsATimeOutAndSlidesItsTile) {
  // The tap is on S, above the blank. A count of 1 shows that it was not spent on ending the pause
  // alone but moved the tile as well, as an arrow key would there.
  g.backend.press(Key::F9).wait(2.0).tap({16, 34}).wait(0.5);
  playFromHere(g);
  EXPECT_EQ(boardShown(g.screen()), "█ALSHO");
  EXPECT_EQ(shownCount(g.screen()), 1);
}

TEST_F(PlayLoopTest, ATapOnThePeekWindowOrTheHelpIsNoKeyThere) {
  // Neither a warning there nor a move once play is back: the taps are let go.
  g.backend.press(Key::F2).wait(0.5).tap({16, 34}).wait(0.5).press(Key::F2).wait(0.5);
  g.backend.press(Key::F1).wait(0.5).tap({16, 34}).wait(0.5).press(Key::F1).wait(0.5);
  // The help has two pages, so a third F1 is needed to return to play. Both taps were on S, a
  // legal move in play, so a tap kept for later would show as a changed board.
  g.backend.press(Key::F1).wait(0.5);
  playFromHere(g);
  EXPECT_EQ(boardShown(g.screen()), kBoard);
  EXPECT_TRUE(warningsAndClicks(g.backend).empty());
}

TEST_F(PlayLoopTest, OfKeysTypedTogetherOnlyTheFirstIsActedOn) {
  // The first Left slides H. Of the rest, a second Left would slide O, x would warn and Esc would
  // end the game, so each would leave its own trace if acted on.
  g.backend.typeAhead({Key::Left, Key::Left, Key::plain('x'), Key::Esc});
  playFromHere(g);
  EXPECT_FALSE(g.ended());
  EXPECT_EQ(shownCount(g.screen()), 1);
  EXPECT_EQ(boardShown(g.screen()), "SALH█O");
  EXPECT_EQ((warningsAndClicks(g.backend)), (std::vector<ToneOf>{{50, 2}}));
}

TEST_F(PlayLoopTest, FFiveSoundsItsToneBeforeSwitchingTheNoise) {
  g.backend.press(Key::F5);
  playFromHere(g);
  const auto& tones = g.backend.tones();
  const bool sounded = std::any_of(tones.begin(), tones.end(), [](const Tone& t) {
    return t.frequency_hz == 2000 && t.duration_s == 2 * kTickSeconds;
  });
  EXPECT_TRUE(sounded);
  EXPECT_TRUE(warningsAndClicks(g.backend).empty());
}

TEST_F(PlayLoopTest, EscClearsThePageAndEndsTheProgram) {
  g.backend.press(Key::Left).press(Key::Esc).press(Key::Left);
  playFromHere(g);
  ASSERT_TRUE(g.ended());
  EXPECT_EQ(*g.exitStatus, 0);
  EXPECT_EQ((warningsAndClicks(g.backend)), (std::vector<ToneOf>{{50, 2}})) << "nothing after Esc";
  for (int row = 1; row <= kScreenRows; ++row)
    EXPECT_EQ(rowText(g.screen(), 0, row), std::string(40, ' ')) << row;
}

// The tones that answer a key are told from the others, so that the sound may keep a
// quick device for them: the moves' clicks and the refusals, not the flash that comes
// while the player thinks.
TEST(PlayLoopGame, TheClicksAndWarningsAnswerKeysAndTheFlashWhileThePlayerThinksDoesNot) {
  ScriptedGame g;
  g.withPuzzles({{"HOLAS", "hello"}}).withRecords();
  g.startFirstPuzzle();
  // The scramble is not known here, but with two rows the blank has a tile either above or below
  // it, so Up or Down has one to move. F8 is refused whatever the board.
  for (const Key key : {Key::Up, Key::Down, Key::Left, Key::Right, Key::F8}) {
    g.backend.press(key, 0.4);
  }
  g.backend.wait(40);
  g.run();
  int clicks = 0;
  int warnings = 0;
  int idleFlashTones = 0;
  double lastAnswer_s = 0;
  for (const Tone& t : g.backend.tones()) {
    if (t.frequency_hz != 50 && !t.isWarning) continue;
    if (t.frequency_hz == 50) ++clicks;
    if (t.isWarning) ++warnings;
    EXPECT_TRUE(t.answersKey) << t.frequency_hz << " Hz at " << t.start_s;
    lastAnswer_s = t.start_s;
  }
  for (const Tone& t : g.backend.tones()) {
    if ((t.frequency_hz == 300 || t.frequency_hz == 600) && t.start_s > lastAnswer_s + 1) {
      ++idleFlashTones;
      EXPECT_FALSE(t.answersKey) << t.frequency_hz << " Hz at " << t.start_s;
    }
  }
  EXPECT_GE(clicks, 1);
  EXPECT_GE(warnings, 1) << "F8 is refused";
  EXPECT_GE(idleFlashTones, 4) << "two flashes in the 40 seconds";
}

TEST(PlayLoopGame, EscDuringPlayWritesNoFile) {
  ScriptedGame g;
  g.withPuzzles({{"HOLAS", "hello"}}).withRecords(42, "03:27");
  const auto puzzles = g.files.bytes(kPuzzleFileName);
  const auto moves = g.files.bytes(kMovesRecordFileName);
  const auto speed = g.files.bytes(kSpeedRecordFileName);
  int writes = 0;
  g.files.setFaultHook([&](int, FileOperation op, const std::string&) -> std::optional<FileFault> {
    // Writes are counted as well as the bytes compared, since rewriting a file with the same bytes
    // would leave no difference to see.
    if (op == FileOperation::Write) ++writes;
    return std::nullopt;
  });
  g.startFirstPuzzle();
  g.backend.press(Key::F8).press(Key::Esc);
  g.run();
  ASSERT_TRUE(g.ended());
  EXPECT_EQ(*g.exitStatus, 0);
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(g.files.bytes(kPuzzleFileName), puzzles);
  EXPECT_EQ(g.files.bytes(kMovesRecordFileName), moves);
  EXPECT_EQ(g.files.bytes(kSpeedRecordFileName), speed);
  EXPECT_EQ(g.files.openCount(), 0);
}

// A keyboard whose player switches Num Lock on again before every key: the keypad then
// gives digits, unless the game has switched it off since.
class NumLockKeyboard : public HeadlessBackend {
 public:
  void clearNumLock() override {
    HeadlessBackend::clearNumLock();
    numLockOn_ = false;
  }
  // Num Lock as the game left it decides this key, and is then switched on for the next. One
  // clearing is therefore good for a single key, and a game that cleared it just once at the start
  // would get digits from the second arrow on.
  std::optional<Key> takeKey(Taps taps) override {
    std::optional<Key> key = HeadlessBackend::takeKey(taps);
    if (!key) return key;
    const bool keypadArrow = *key == Key::Up || *key == Key::Down || *key == Key::Left || *key == Key::Right;
    if (numLockOn_ && keypadArrow) key = keypadDigit(*key);
    numLockOn_ = true;
    return key;
  }

 private:
  static Key keypadDigit(Key arrow) {
    if (arrow == Key::Up) return Key::plain('8');
    if (arrow == Key::Down) return Key::plain('2');
    if (arrow == Key::Left) return Key::plain('4');
    return Key::plain('6');
  }
  bool numLockOn_ = true;
};

TEST(PlayLoopKeyboard, TheKeypadGivesArrowsEvenAfterThePlayerSwitchesNumLockOn) {
  NumLockKeyboard keyboard;
  MemoryFileStore files;
  Console console{keyboard, files};
  Game game{console};
  Play play = revealKnownBoard(game, keyboard, files, board(kBoard));
  // Left slides H to the left and Right slides it back, so all eight moves are legal and the board
  // goes between SALH█O and SAL█HO without being solved.
  for (int i = 0; i < 4; ++i) keyboard.press(Key::Left).press(Key::Right);
  keyboard.press(Key::Esc);
  int count = 0;
  keyboard.onPresent = [&](const TextScreen& s) {
    // Esc clears the page before the test can read it, so the last count above 0 is remembered
    // from the frames shown.
    if (shownCount(s) > 0) count = shownCount(s);
  };
  EXPECT_EQ(playFromHere(game, play), 0);
  EXPECT_EQ(count, 8);
  EXPECT_EQ(warningsAndClicks(keyboard), std::vector<ToneOf>(8, ToneOf{50, 2})) << "no keypad digit";
}

TEST(PlayLoopPause, TheKeyThatEndsThePauseIsActedOnAsInPlay) {
  struct Case {
    Key key;
    std::vector<ToneOf> tones;
    int moves;
    bool ends;
  };
  // F2, F5 and F9 have actions during play, but as the key that ends a pause they get the 2-tick
  // warning of an extended key without a use. Esc and the arrows do their work at once.
  const Case cases[] = {
      {Key::Esc, {}, 0, true},
      {Key::Left, {{50, 2}}, 1, false},
      {Key::Right, {{2500, 3}}, 0, false},  // the blank is in the left column
      {Key::plain('x'), {{2500, 3}}, 0, false},
      {Key::F2, {{2500, 2}}, 0, false},  // no peek, so no points either
      {Key::F5, {{2500, 2}}, 0, false},
      {Key::F9, {{2500, 2}}, 0, false},
  };
  for (const auto& c : cases) {
    ScriptedGame g;
    revealKnownBoard(g, board(kBoard));
    g.backend.clearTones();
    g.backend.press(Key::F9).press(c.key, 2.0).wait(0.5);
    playFromHere(g);
    const auto& tones = g.backend.tones();
    // Without a pause Left, Right and x would give the same results, so the 500 Hz tone is what
    // shows that the pause was entered.
    EXPECT_TRUE(std::any_of(tones.begin(), tones.end(), [](const Tone& t) { return t.frequency_hz == 500; }))
        << keyName(c.key) << ": the pause began";
    EXPECT_EQ(warningsAndClicks(g.backend), c.tones) << keyName(c.key);
    EXPECT_EQ(g.ended(), c.ends) << keyName(c.key);
    if (!c.ends) {
      EXPECT_EQ(shownCount(g.screen()), c.moves) << keyName(c.key);
      EXPECT_TRUE(
          std::none_of(tones.begin(), tones.end(), [](const Tone& t) { return t.frequency_hz == 2000; }))
          << keyName(c.key) << ": the noise is not switched";
    }
    EXPECT_EQ(g.screen().shownPage(), 0) << keyName(c.key);
  }
}

TEST(PlayLoopWin, TheWinningMoveIsCountedAndShownButNotClicked) {
  ScriptedGame g;
  revealKnownBoard(g, board("HOLA█S"));
  g.backend.clearTones();
  std::vector<std::string> stripsAndCounts;
  g.backend.onPresent = [&](const TextScreen& s) {
    // The win screen soon replaces the strip and the count, so they are kept from each frame,
    // joined in one string so that both must be right in the same frame. Left turns HOLA█S into
    // HOLAS█, which is the frame looked for.
    stripsAndCounts.push_back(rowText(s, 0, 3, 17, 23) + "|" + rowText(s, 0, 21, 19, 22));
  };
  g.backend.press(Key::Left);
  playFromHere(g);
  EXPECT_NE(std::find(stripsAndCounts.begin(), stripsAndCounts.end(), "█HOLAS█|   1"), stripsAndCounts.end());
  EXPECT_TRUE(warningsAndClicks(g.backend).empty()) << "no click after the winning move";
  EXPECT_EQ(rowText(g.screen(), 0, 22, 14, 24), "Esc to QUIT") << "the win screen took over";
}

TEST(PlayLoopWin, ABoardThatReadsTheWordWithTheBlankElsewhereIsNotSolved) {
  ScriptedGame g;
  revealKnownBoard(g, board("H█OLAS"));
  g.backend.clearTones();
  // Left slides O, giving HO█LAS. Skipping the blank, the letters read HOLAS, but the blank is in
  // cell 3 and not in cell 6, so the move clicks and play goes on.
  g.backend.press(Key::Left).wait(0.5);
  playFromHere(g);
  EXPECT_EQ(boardShown(g.screen()), "HO█LAS");
  EXPECT_EQ((warningsAndClicks(g.backend)), (std::vector<ToneOf>{{50, 2}}));
  EXPECT_TRUE(g.scriptEnded) << "still in play";
  EXPECT_EQ(rowText(g.screen(), 0, 3, 17, 23), "█HO█LAS");
}

}  // namespace
}  // namespace zorvana::testing
