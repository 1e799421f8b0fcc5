#include "records/win_messages.h"

#include <span>
#include <string>

#include "console/cp437.h"

namespace zorvana {
namespace {

struct MessageItem {
  int row;
  int column;
  int foreground;
  int background;
  std::string text;
};

std::string blocks(std::size_t count) {
  return std::string(count, static_cast<char>(cp437::kFullBlock));
}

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
    {5, 8, 4, 0, blocks(24)},
    {7, 8, 4, 0, blocks(24)},
    {6, 8, 4, 2, "  YOU HOLD TWO RECORDS  "},
    {10, 3, 14, 0, "You used the LEAST NUMBER of Moves"},
    {12, 7, 14, 0, "and solved the puzzle in the"},
    {14, 11, 14, 0, "FASTEST TIME EVER!!"},
    {16, 12, 1, 0, blocks(17)},
    {18, 12, 1, 0, blocks(17)},
    {20, 12, 1, 0, blocks(17)},
    {17, 12, 4, 1, " CONGRATULATIONS "},
    {19, 12, 4, 1, " CONGRATULATIONS "},
};

const MessageItem kMovesRecord[] = {
    {5, 8, 4, 0, blocks(27)},
    {7, 8, 4, 0, blocks(27)},
    {6, 8, 4, 3, " YOU HOLD THE MOVES RECORD "},
    {10, 6, 14, 0, "You solved the puzzle with the"},
    {12, 7, 14, 0, "LEAST NUMBER of Moves, ever."},
    {16, 12, 1, 0, blocks(17)},
    {18, 12, 1, 0, blocks(17)},
    {17, 12, 4, 2, " CONGRATULATIONS "},
};

const MessageItem kSpeedRecord[] = {
    {5, 8, 4, 0, blocks(27)},
    {7, 8, 4, 0, blocks(27)},
    {6, 8, 4, 2, " YOU HOLD THE SPEED RECORD "},
    {10, 7, 14, 0, "You solved the puzzle in the"},
    {12, 11, 14, 0, "FASTEST TIME, ever."},
    {16, 12, 1, 0, blocks(17)},
    {18, 12, 1, 0, blocks(17)},
    {17, 12, 4, 1, " CONGRATULATIONS "},
};

const MessageItem kNoRecordBanner[] = {
    {9, 14, 4, 0, blocks(11)},
    {10, 14, 2, 4, " WELL DONE "},
    {11, 14, 4, 0, blocks(11)},
};

// Only this screen reports the count and the time.
void drawNoRecord(Console& c, const Result& result) {
  drawItems(c, kNoRecordBanner);
  c.moveCursor(13, 8);
  c.setColors(1, 0);
  c.writeText("That took you");
  c.setColors(14, 0);
  c.writeNumber(result.score);
  c.setColors(1, 0);
  c.writeLine("moves.");
  c.moveCursor(15, 8);
  c.setColors(1, 0);
  c.writeText("TIME :");
  c.setColors(14, 0);
  c.writeLine(result.clockText);
}

}  // namespace

void drawWinMessage(Console& c, RecordOutcome outcome, const Result& result) {
  switch (outcome) {
    case RecordOutcome::BothRecords:
      drawItems(c, kBothRecords);
      c.setColors(1, 0);
      break;
    case RecordOutcome::MovesRecord:
      drawItems(c, kMovesRecord);
      c.setColors(7, 0);
      break;
    case RecordOutcome::SpeedRecord:
      drawItems(c, kSpeedRecord);
      c.setColors(7, 0);
      break;
    case RecordOutcome::NoRecord:
      drawNoRecord(c, result);
      break;
  }
}

}  // namespace zorvana
