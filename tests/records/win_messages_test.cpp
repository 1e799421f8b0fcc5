// SPDX-License-Identifier: GPL-2.0-or-later
// The four message screens of a won puzzle, cell by cell. Each screen is three
// layers of 25 lines: the text, the foreground (hex digit) and the background; a
// line shorter than the 40 columns goes on in blanks, in grey, on black.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"
#include "game/game.h"
#include "game/win_sequence.h"
#include "records/records.h"
#include "support/golden_page.h"
#include "support/scripted_game.h"

namespace zorvana::testing {
namespace {

// Both
const char* const kBothText = R"(




       ████████████████████████
         YOU HOLD TWO RECORDS
       ████████████████████████


  You used the LEAST NUMBER of Moves

      and solved the puzzle in the

          FASTEST TIME EVER!!

           █████████████████
            CONGRATULATIONS
           █████████████████
            CONGRATULATIONS
           █████████████████

             Esc to QUIT
      RETURN key to PLAY AGAIN


)";
// Rows count from the line after the opening parenthesis. In row 6 the colour starts in column 8,
// with the frame, although the title's first letter is in column 10, so the blanks beside the
// title are checked too. Rows 17 and 19, the two CONGRATULATIONS lines, take digit 4 between bars
// of digit 1.
const char* const kBothForeground = R"(




7777777444444444444444444444444
7777777444444444444444444444444
7777777444444444444444444444444


77eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee

777777eeeeeeeeeeeeeeeeeeeeeeeeeeee

7777777777eeeeeeeeeeeeeeeeeee

7777777777711111111111111111
7777777777744444444444444444
7777777777711111111111111111
7777777777744444444444444444
7777777777711111111111111111

7777777777777eeeeeeeeeee
777777eeeeeeeeeeeeeeeeeeeeeeeee


)";
// Rows 6, 17 and 19 alone have a background other than black. It begins before the first letter,
// in column 8 against 10 for the title and in column 12 against 13 for CONGRATULATIONS, so a
// screen that coloured just the letters would fail here.
const char* const kBothBackground = R"(





0000000222222222222222222222222










0000000000011111111111111111

0000000000011111111111111111






)";
// Moves
const char* const kMovesText = R"(




       ███████████████████████████
        YOU HOLD THE MOVES RECORD
       ███████████████████████████


     You solved the puzzle with the

      LEAST NUMBER of Moves, ever.



           █████████████████
            CONGRATULATIONS
           █████████████████



             Esc to QUIT
      RETURN key to PLAY AGAIN


)";
const char* const kMovesForeground = R"(




7777777444444444444444444444444444
7777777444444444444444444444444444
7777777444444444444444444444444444


77777eeeeeeeeeeeeeeeeeeeeeeeeeeeeee

777777eeeeeeeeeeeeeeeeeeeeeeeeeeee



7777777777711111111111111111
7777777777744444444444444444
7777777777711111111111111111



7777777777777eeeeeeeeeee
777777eeeeeeeeeeeeeeeeeeeeeeeee


)";
// Digits 3 and 2 in rows 6 and 17, where the speed screen has 2 and 1, keep the two screens apart
// even in rows whose layout is the same.
const char* const kMovesBackground = R"(





0000000333333333333333333333333333










0000000000022222222222222222








)";
// Speed
const char* const kSpeedText = R"(




       ███████████████████████████
        YOU HOLD THE SPEED RECORD
       ███████████████████████████


      You solved the puzzle in the

          FASTEST TIME, ever.



           █████████████████
            CONGRATULATIONS
           █████████████████



             Esc to QUIT
      RETURN key to PLAY AGAIN


)";
const char* const kSpeedForeground = R"(




7777777444444444444444444444444444
7777777444444444444444444444444444
7777777444444444444444444444444444


777777eeeeeeeeeeeeeeeeeeeeeeeeeeee

7777777777eeeeeeeeeeeeeeeeeee



7777777777711111111111111111
7777777777744444444444444444
7777777777711111111111111111



7777777777777eeeeeeeeeee
777777eeeeeeeeeeeeeeeeeeeeeeeee


)";
const char* const kSpeedBackground = R"(





0000000222222222222222222222222222










0000000000011111111111111111








)";
// None
const char* const kNoneText = R"(








             ███████████
              WELL DONE
             ███████████

       That took you 42 moves.

       TIME :03:27






             Esc to QUIT
      RETURN key to PLAY AGAIN


)";
// Row 13 changes colour inside the sentence: 7 blanks, 13 cells for "That took you", 4 for the
// number with a blank on either side, 6 for "moves.". Another number of digits in the count would
// shift this row. Row 15 splits the same way, 6 cells for "TIME :" and 5 for the clock.
const char* const kNoneForeground = R"(








777777777777744444444444
777777777777722222222222
777777777777744444444444

77777771111111111111eeee111111

7777777111111eeeee






7777777777777eeeeeeeeeee
777777eeeeeeeeeeeeeeeeeeeeeeeee


)";
const char* const kNoneBackground = R"(









000000000000044444444444















)";

struct MessageCase {
  const char* name;
  std::int16_t recordMoves;
  std::string recordTime;
  std::int16_t movesMade;
  std::string clockText;
  GoldenPage golden;
  std::string announcement;  // what a screen reader is told
};

// No key is scripted, so the win sequence shows its message, waits, and leaves by the ScriptEnded
// exception. What is checked afterwards is therefore the state during the wait, before a key has
// ended the screen.
TEST(WinMessages, EachRecordOutcomeShowsItsScreenAndThePrompt) {
  // A record falls only to a strictly better result. 42 moves beat 999 and 50 but not 30, and
  // 03:07 beats 59:59 but not 03:00. The last case equals both records and gets the plain screen.
  const MessageCase cases[] = {
      {"both records",
       999,
       "59:59",
       42,
       "03:07",
       {kBothText, kBothForeground, kBothBackground},
       "You hold two records: the least number of moves, 42 moves, and the fastest time ever, 03:07. "
       "Congratulations! Enter plays again, Esc quits."},
      {"moves record",
       50,
       "03:00",
       42,
       "03:07",
       {kMovesText, kMovesForeground, kMovesBackground},
       "You hold the moves record: the least number of moves ever, 42 moves. Congratulations! Enter plays "
       "again, Esc quits."},
      {"speed record",
       30,
       "59:59",
       42,
       "03:07",
       {kSpeedText, kSpeedForeground, kSpeedBackground},
       "You hold the speed record: the fastest time ever, 03:07. Congratulations! Enter plays again, Esc "
       "quits."},
      {"equal to both records",
       42,
       "03:27",
       42,
       "03:27",
       {kNoneText, kNoneForeground, kNoneBackground},
       "Well done! That took you 42 moves; time 03:27. Enter plays again, Esc quits."},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedGame g;
    g.withRecords(c.recordMoves, c.recordTime);
    g.console.setTextWidth(40);
    // The record files must be in place before this, since opening reads the standing records that
    // the result is compared with.
    g.game.records.open(g.console);
    EXPECT_THROW(runWinSequence(g.game, Result{c.movesMade, c.clockText}), ScriptEnded);
    expectPage(g.screen(), 0, c.golden);
    EXPECT_EQ(g.backend.announcements(), std::vector<std::string>{c.announcement});
    EXPECT_TRUE(g.screen().cursorVisible());
    EXPECT_EQ(g.screen().cursorShape(), (CursorShape{2, 10}));
    // The prompt's last letter stands in row 23, column 30, so the cursor waits one blank behind
    // it.
    EXPECT_EQ(g.screen().cursorRow(), 23);
    EXPECT_EQ(g.screen().cursorColumn(), 32);
    // The first two bytes hold the count, low byte first: 999 is E7 03. The comparison leaves out
    // the byte behind them.
    EXPECT_EQ(g.files.text(kMovesRecordFileName).substr(0, 2), movesRecordBytes(c.recordMoves).substr(0, 2))
        << "nothing is stored while the message is shown";
    EXPECT_EQ(g.files.text(kSpeedRecordFileName), c.recordTime);
  }
}

}  // namespace
}  // namespace zorvana::testing
