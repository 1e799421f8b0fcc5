// The four message screens of a won puzzle, cell by cell. Each screen is three
// layers of 25 lines: the text, the foreground (hex digit) and the background; a
// line shorter than the 40 columns goes on in blanks, in grey, on black.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "console/keys.h"
#include "game/game.h"
#include "game/win_sequence.h"
#include "records/records.h"
#include "support/screen_text.h"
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

struct Golden {
  const char* text;
  const char* foreground;
  const char* background;
};

void expectGolden(const TextScreen& screen, const Golden& golden) {
  std::istringstream text(golden.text);
  std::istringstream foreground(golden.foreground);
  std::istringstream background(golden.background);
  std::string line;
  std::getline(text, line);  // the line break after R"(
  std::getline(foreground, line);
  std::getline(background, line);
  const auto next = [](std::istringstream& lines, char filler) {
    std::string row;
    std::getline(lines, row);
    if (filler == ' ') {
      // Text lines are UTF-8; count the columns, not the bytes.
      std::size_t columns = 0;
      for (const char c : row) columns += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
      return row + std::string(40 - columns, ' ');
    }
    return row + std::string(40 - row.size(), filler);
  };
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(rowText(screen, 0, row), next(text, ' ')) << "row " << row;
    EXPECT_EQ(foregroundRow(screen, 0, row), next(foreground, '7')) << "row " << row;
    EXPECT_EQ(backgroundRow(screen, 0, row), next(background, '0')) << "row " << row;
  }
}

struct MessageCase {
  const char* name;
  std::int16_t recordMoves;
  std::string recordTime;
  std::int16_t movesMade;
  std::string clockText;
  Golden golden;
};

TEST(WinMessages, EachRecordOutcomeShowsItsScreenAndThePrompt) {
  const MessageCase cases[] = {
      {"both records", 999, "59:59", 42, "03:07", {kBothText, kBothForeground, kBothBackground}},
      {"moves record", 50, "03:00", 42, "03:07", {kMovesText, kMovesForeground, kMovesBackground}},
      {"speed record", 30, "59:59", 42, "03:07", {kSpeedText, kSpeedForeground, kSpeedBackground}},
      {"equal to both records", 42, "03:27", 42, "03:27", {kNoneText, kNoneForeground, kNoneBackground}},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedGame g;
    g.withRecords(c.recordMoves, c.recordTime);
    g.console.setTextWidth(40);
    g.game.records.open(g.console);
    EXPECT_THROW(runWinSequence(g.game, Result{c.movesMade, c.clockText}), ScriptEnded);
    expectGolden(g.screen(), c.golden);
    EXPECT_TRUE(g.screen().cursorVisible());
    EXPECT_EQ(g.screen().cursorShape(), (CursorShape{2, 10}));
    EXPECT_EQ(g.screen().cursorRow(), 23);
    EXPECT_EQ(g.screen().cursorColumn(), 32);
    EXPECT_EQ(g.files.text(kMovesRecordFileName).substr(0, 2), movesRecordBytes(c.recordMoves).substr(0, 2))
        << "nothing is stored while the message is shown";
    EXPECT_EQ(g.files.text(kSpeedRecordFileName), c.recordTime);
  }
}

}  // namespace
}  // namespace zorvana::testing
