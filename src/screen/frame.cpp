#include "screen/frame.h"

#include <cmath>
#include <string>

#include "clock/game_clock.h"
#include "console/cp437.h"
#include "game/saved_cursor.h"
#include "screen/side_panels.h"

namespace zorvana {
namespace {

// Where a call enters the one drawing sequence of the tile box.
enum class FrameEntry {
  FullDraw,  // new box position, kept or new grid colour, then frames and panels
  Recolor,   // a new grid colour, then the rest as for a full draw
  GridOnly,  // the grid in the colours already set
};

// After a win with the flash off, the next puzzle's frame keeps its colours.
bool keepsColors(const GameState& s) {
  return s.playAgain == 1 && s.frameFlashOff == -1;
}

void writeAt(Console& c, int row, int column, const std::string& codes) {
  c.moveCursor(row, column);
  c.writeLine(codes);
}

// The double-line grid between the six tiles. It never touches the tile cells.
void drawGridLines(Game& game) {
  static const std::string top = cp437::fromUtf8("╔═╦═╦═╗");
  static const std::string middle = cp437::fromUtf8("╠═╬═╬═╣");
  static const std::string bottom = cp437::fromUtf8("╚═╩═╩═╝");
  static const std::string upright = cp437::fromUtf8("║");
  Console& c = game.console;
  const int top_row = game.state.boxTop;
  const int left = game.state.boxLeft;
  writeAt(c, top_row, left, top);
  for (const int column : {left, left + 2, left + 4, left + 6}) writeAt(c, top_row + 1, column, upright);
  writeAt(c, top_row + 2, left, middle);
  for (const int column : {left, left + 2, left + 4, left + 6}) writeAt(c, top_row + 3, column, upright);
  writeAt(c, top_row + 4, left, bottom);
}

void drawInnerFrame(Game& game) {
  const std::string block(1, static_cast<char>(cp437::kFullBlock));
  const std::string edge(9, static_cast<char>(cp437::kFullBlock));
  Console& c = game.console;
  const int top_row = game.state.boxTop;
  const int left = game.state.boxLeft;
  writeAt(c, top_row - 1, left - 1, edge);
  for (int row = top_row; row <= top_row + 4; ++row) {
    writeAt(c, row, left - 1, block);
    writeAt(c, row, left + 7, block);
  }
  writeAt(c, top_row + 5, left - 1, edge);
}

void drawOuterFrame(Game& game) {
  const std::string square(1, static_cast<char>(cp437::kSmallSquare));
  const std::string edge(11, static_cast<char>(cp437::kSmallSquare));
  Console& c = game.console;
  const int top_row = game.state.boxTop;
  const int left = game.state.boxLeft;
  writeAt(c, top_row - 2, left - 2, edge);
  writeAt(c, top_row + 6, left - 2, edge);
  for (int row = top_row - 1; row <= top_row + 6; ++row) writeAt(c, row, left - 2, square);
  for (int row = top_row - 1; row <= top_row + 6; ++row) writeAt(c, row, left + 8, square);
}

// Gives a layer its kept colour or a new one, and sets it for the writes that follow.
void chooseLayerColor(Game& game, std::int16_t& layerColor, bool keep) {
  if (!keep) layerColor = newFrameColor(game);
  game.console.setColors(layerColor, 0);
}

void drawFrameSequence(Game& game, FrameEntry entry) {
  GameState& s = game.state;
  if (entry == FrameEntry::FullDraw) {
    s.boxTop = 8;
    s.boxLeft = 17;
  }
  if (entry != FrameEntry::GridOnly) {
    // A recolour always draws a new grid colour; a full draw keeps it when the rule says so.
    chooseLayerColor(game, s.gridColor, entry == FrameEntry::FullDraw && keepsColors(s));
  }
  drawGridLines(game);
  if (s.frameDrawMode == 1) {
    s.frameDrawMode = 0;
    return;
  }
  if (s.frameDrawMode == 2) return;
  chooseLayerColor(game, s.innerFrameColor, keepsColors(s));
  drawInnerFrame(game);
  const bool keepOuter = keepsColors(s);
  chooseLayerColor(game, s.outerFrameColor, keepOuter);
  // The last layer drawn in kept colours ends the carry-over of the previous puzzle's colours.
  if (keepOuter) s.playAgain = 0;
  drawOuterFrame(game);
  if (s.frameOnly == 1) return;
  drawSidePanels(game);
}

// The flash-done flag of the quarter of the minute the clock stands in; none at second 59.
std::int16_t* flagOfCurrentQuarter(GameState& s) {
  if (s.clockSeconds >= 15 && s.clockSeconds <= 29) return &s.flashDone15;
  if (s.clockSeconds >= 30 && s.clockSeconds <= 44) return &s.flashDone30;
  if (s.clockSeconds >= 45 && s.clockSeconds <= 58) return &s.flashDone45;
  if (s.clockSeconds >= 0 && s.clockSeconds <= 14) return &s.flashDone0;
  return nullptr;
}

}  // namespace

void drawPlayFrame(Game& game) {
  drawFrameSequence(game, FrameEntry::FullDraw);
}

void recolorFrame(Game& game) {
  drawFrameSequence(game, FrameEntry::Recolor);
}

void drawTileGrid(Game& game) {
  drawFrameSequence(game, FrameEntry::GridOnly);
}

std::int16_t newFrameColor(Game& game) {
  Console& c = game.console;
  c.seedRandom(c.secondsSinceMidnight());
  return static_cast<std::int16_t>(std::floor(c.randomFraction() * 15) + 1);
}

void toggleFrameFlash(Game& game) {
  GameState& s = game.state;
  Console& c = game.console;
  s.frameFlashOff = static_cast<std::int16_t>(~s.frameFlashOff);
  saveCursor(game);
  if (s.frameFlashOff == 0) {
    c.setColors(10, 0);
    c.moveCursor(20, 38);
    c.writeText("ON ");
  } else {
    c.setColors(12, 0);
    c.moveCursor(20, 38);
    c.writeText("OFF");
  }
  restoreCursor(game);
  c.flushTypeAhead();
  // Switching on marks this quarter as flashed, so the first flash waits for the next one.
  if (std::int16_t* flag = flagOfCurrentQuarter(s)) *flag = *flag == 0 ? 1 : 0;
}

void frameFlashKey(Game& game) {
  saveCursor(game);
  game.console.playTone(2000, 3);
  toggleFrameFlash(game);
  refreshClock(game);
  restoreCursor(game);
}

void frameColorsKey(Game& game) {
  GameState& s = game.state;
  saveCursor(game);
  refreshClock(game);
  game.console.playTone(2000, 3);
  s.frameOnly = 1;
  if (s.frameFlashOff == 0) {
    restoreCursor(game);
    toggleFrameFlash(game);
  }
  recolorFrame(game);
  restoreCursor(game);
  s.frameOnly = 0;
}

}  // namespace zorvana
