// SPDX-License-Identifier: GPL-2.0-or-later
#include "records/win_messages.h"

#include <span>
#include <string>

#include "console/cp437.h"
#include "shared/layout.h"
#include "shared/palette.h"

namespace zorvana {
namespace {

// Presents the outcome of a solved puzzle twice over, as a coloured screen and as a sentence. The
// three record screens are tables of placed, coloured strings that one loop draws; the screen
// without a record adds the player's own count and time to a small banner, so it has its own
// function. Both public functions switch on the outcome they are given and do not compare any
// records themselves, so the caller must pass an outcome that belongs to the result.
struct MessageItem {
  int row;
  int column;
  int foreground;
  int background;
  std::string text;
};

// The bar is made of single code page 437 bytes, not UTF-8, so its length in bytes is also its
// width in cells: blocks(17) covers 17 columns.
std::string blocks(std::size_t count) {
  return std::string(count, static_cast<char>(cp437::kFullBlock));
}

// Each item sets its own position and colours, so nothing carries over from one to the next. The
// colours of the last item stay set on return, and the caller has to replace them if later writes
// need others.
void drawItems(Console& c, std::span<const MessageItem> items) {
  for (const MessageItem& item : items) {
    c.moveCursor(item.row, item.column);
    c.setColors(item.foreground, item.background);
    c.writeLine(item.text);
  }
}

// Each heading sits in a banner of red bars; the blue bars and the congratulation
// rows below make one blue block with red lettering.
const MessageItem kBothRecords[] = {
    {5, 8, color::kRed, color::kBlack, blocks(24)},
    {7, 8, color::kRed, color::kBlack, blocks(24)},
    {6, 8, color::kRed, color::kGreen, "  YOU HOLD TWO RECORDS  "},
    {10, 3, color::kYellow, color::kBlack, "You used the LEAST NUMBER of Moves"},
    {12, 7, color::kYellow, color::kBlack, "and solved the puzzle in the"},
    {14, 11, color::kYellow, color::kBlack, "FASTEST TIME EVER!!"},
    {16, 12, color::kBlue, color::kBlack, blocks(17)},
    {18, 12, color::kBlue, color::kBlack, blocks(17)},
    {20, 12, color::kBlue, color::kBlack, blocks(17)},
    {17, 12, color::kRed, color::kBlue, " CONGRATULATIONS "},
    {19, 12, color::kRed, color::kBlue, " CONGRATULATIONS "},
};

// Bars and the text between them share a start column and a width: the heading is 25 letters and
// blanks plus one blank at each end, which gives blocks(27). A changed heading needs a new count
// in both bars. The congratulation here stands on green, so it does not merge with the blue bars
// around it as it does on the other two record screens.
const MessageItem kMovesRecord[] = {
    {5, 8, color::kRed, color::kBlack, blocks(27)},
    {7, 8, color::kRed, color::kBlack, blocks(27)},
    {6, 8, color::kRed, color::kCyan, " YOU HOLD THE MOVES RECORD "},
    {10, 6, color::kYellow, color::kBlack, "You solved the puzzle with the"},
    {12, 7, color::kYellow, color::kBlack, "LEAST NUMBER of Moves, ever."},
    {16, 12, color::kBlue, color::kBlack, blocks(17)},
    {18, 12, color::kBlue, color::kBlack, blocks(17)},
    {17, 12, color::kRed, color::kGreen, " CONGRATULATIONS "},
};

const MessageItem kSpeedRecord[] = {
    {5, 8, color::kRed, color::kBlack, blocks(27)},
    {7, 8, color::kRed, color::kBlack, blocks(27)},
    {6, 8, color::kRed, color::kGreen, " YOU HOLD THE SPEED RECORD "},
    {10, 7, color::kYellow, color::kBlack, "You solved the puzzle in the"},
    {12, 11, color::kYellow, color::kBlack, "FASTEST TIME, ever."},
    {16, 12, color::kBlue, color::kBlack, blocks(17)},
    {18, 12, color::kBlue, color::kBlack, blocks(17)},
    {17, 12, color::kRed, color::kBlue, " CONGRATULATIONS "},
};

const MessageItem kNoRecordBanner[] = {
    {9, 14, color::kRed, color::kBlack, blocks(11)},
    {10, 14, color::kGreen, color::kRed, " WELL DONE "},
    {11, 14, color::kRed, color::kBlack, blocks(11)},
};

// Only this screen reports the count and the time.
constexpr ScreenCell kNoRecordCountAt{13, 8};
constexpr ScreenCell kNoRecordTimeAt{15, 8};

// Labels are blue and the player's values yellow, so the colours change in the middle of a row.
// The pieces of a row are written one after another from a single cursor move, so their order in
// the code is their order on the screen.
void drawNoRecord(Console& c, const Result& result) {
  drawItems(c, kNoRecordBanner);
  c.moveCursor(kNoRecordCountAt.row, kNoRecordCountAt.column);
  c.setColors(color::kBlue, color::kBlack);
  c.writeText("That took you");
  c.setColors(color::kYellow, color::kBlack);
  c.writeNumber(result.score);
  c.setColors(color::kBlue, color::kBlack);
  c.writeLine("moves.");
  c.moveCursor(kNoRecordTimeAt.row, kNoRecordTimeAt.column);
  c.setColors(color::kBlue, color::kBlack);
  c.writeText("TIME :");
  c.setColors(color::kYellow, color::kBlack);
  c.writeLine(result.clockText);
}

}  // namespace

void drawWinMessage(Console& c, RecordOutcome outcome, const Result& result) {
  switch (outcome) {
    case RecordOutcome::BothRecords:
      drawItems(c, kBothRecords);
      // The last item drawn leaves red on blue behind; this puts a black background back for
      // whatever is written next. The other two record screens do the same with light gray.
      c.setColors(color::kBlue, color::kBlack);
      break;
    case RecordOutcome::MovesRecord:
      drawItems(c, kMovesRecord);
      c.setColors(color::kLightGray, color::kBlack);
      break;
    case RecordOutcome::SpeedRecord:
      drawItems(c, kSpeedRecord);
      c.setColors(color::kLightGray, color::kBlack);
      break;
    case RecordOutcome::NoRecord:
      drawNoRecord(c, result);
      break;
  }
}

std::string winWords(RecordOutcome outcome, const Result& result) {
  const std::string moves = std::to_string(result.score) + " moves";
  // The clock text is held in the console's character codes, so it is converted before it joins a
  // sentence that leaves the console.
  const std::string time = cp437::toUtf8(result.clockText);
  switch (outcome) {
    case RecordOutcome::BothRecords:
      return "You hold two records: the least number of moves, " + moves + ", and the fastest time ever, " +
             time + ". Congratulations!";
    case RecordOutcome::MovesRecord:
      return "You hold the moves record: the least number of moves ever, " + moves + ". Congratulations!";
    case RecordOutcome::SpeedRecord:
      return "You hold the speed record: the fastest time ever, " + time + ". Congratulations!";
    case RecordOutcome::NoRecord:
      return "Well done! That took you " + moves + "; time " + time + ".";
  }
  // Reached only by a value outside the four outcomes, since each case above returns; the sentence
  // is then empty.
  return {};
}

}  // namespace zorvana
