#include "screen/side_panels.h"

#include <string>
#include <vector>

#include "console/cp437.h"
#include "game/saved_cursor.h"

namespace zorvana {
namespace {

// How a box ends: the COUNT box's bottom line is written without ending the line.
enum class LastLine { EndsLine, StaysOnRow };

void drawBox(Console& c, int top_row, int left, const std::vector<std::string>& utf8Lines,
             LastLine last = LastLine::EndsLine) {
  int row = top_row;
  for (std::size_t i = 0; i < utf8Lines.size(); ++i, ++row) {
    c.moveCursor(row, left);
    const std::string codes = cp437::fromUtf8(utf8Lines[i]);
    if (i + 1 == utf8Lines.size() && last == LastLine::StaysOnRow) {
      c.writeText(codes);
    } else {
      c.writeLine(codes);
    }
  }
}

// The five-line box with a divider that holds a label over a value.
const std::vector<std::string>& labelledBox() {
  static const std::vector<std::string> lines{"╔═════╗", "║     ║", "╠═════╣", "║     ║", "╚═════╝"};
  return lines;
}

void writeAt(Console& c, int row, int column, const std::string& text) {
  c.moveCursor(row, column);
  c.writeText(text);
}

// A function key's cap, green on the cap colour, and its caption beside it in the cap colour on black.
void keyCap(Console& c, int row, int column, int capBackground, const std::string& cap,
            const std::string& caption) {
  c.setColors(2, capBackground);
  writeAt(c, row, column, cap);
  c.setColors(capBackground, 0);
  c.writeText(caption);
}

constexpr int kBlueCap = 1;
constexpr int kRedCap = 4;

}  // namespace

void drawSidePanels(Game& game) {
  Console& c = game.console;
  const GameState& s = game.state;

  c.setColors(1, 0);
  drawBox(c, 18, 17, labelledBox(), LastLine::StaysOnRow);
  c.moveCursor(21, 22);
  c.setColors(4, 0);
  c.writeLine("0");
  c.setColors(3, 1);
  c.moveCursor(19, 18);
  c.writeLine("COUNT");

  drawBox(c, 2, 1, {"┌───────┐", "│       │", "│       │", "└───────┘"});
  c.setColors(3, 1);
  c.moveCursor(3, 3);
  c.writeLine("SCORE");
  c.moveCursor(4, 2);
  c.writeLine("RECORDS");

  c.setColors(2, 0);
  drawBox(c, 8, 2, labelledBox());
  c.moveCursor(9, 3);
  c.setColors(4, 2);
  c.writeLine("moves");
  c.moveCursor(11, 3);
  c.setColors(14, 0);
  c.writeNumber(s.recordMoves, 5);

  c.setColors(3, 0);
  drawBox(c, 13, 2, labelledBox());
  c.moveCursor(14, 3);
  c.setColors(1, 3);
  c.writeLine("time-");
  c.moveCursor(16, 3);
  c.setColors(14, 0);
  c.writeLine(s.speedRecordField);

  c.setColors(6, 0);
  drawBox(c, 9, 32, labelledBox());
  c.moveCursor(10, 33);
  c.setColors(1, 6);
  c.writeLine("TIMER");

  c.setColors(14, 0);
  drawBox(c, 2, 15, {"╔═════════╗", "║         ║", "╚═════════╝"});
}

void drawKeyLegend(Game& game) {
  Console& c = game.console;
  GameState& s = game.state;

  c.setColors(2, kBlueCap);
  saveCursor(game);
  keyCap(c, 20, 1, kBlueCap, " F1 ", "");
  c.writeLine(" HELP");
  keyCap(c, 22, 1, kBlueCap, " F9 ", " TIME-OUT");
  keyCap(c, 24, 1, kRedCap, " F10 ", " RESET");
  writeAt(c, 25, 7, "RECORDS");
  keyCap(c, 24, 18, kRedCap, " Esc ", "");
  writeAt(c, 25, 19, "END");
  keyCap(c, 24, 27, kBlueCap, " F6 ", " FRAME");
  writeAt(c, 25, 31, " COLORS");
  keyCap(c, 18, 27, kBlueCap, " F2 ", "");
  c.writeLine(" PEEK");
  keyCap(c, 22, 27, kRedCap, " F5 ", " NOISE ");
  c.setColors(s.noiseIndicatorColor, 0);
  c.writeText(s.noiseIndicatorText);
  keyCap(c, 20, 27, kRedCap, " F4 ", " FRAME ");
  c.setColors(s.flashIndicatorColor, 0);
  c.writeText(s.flashIndicatorText);

  restoreCursor(game);
  c.setColors(2, 0);
}

}  // namespace zorvana
