// SPDX-License-Identifier: GPL-2.0-or-later
// The bytes a terminal is sent for a picture: only what changed, in colours set only
// when they change, with the terminal's own controls.
#include "terminal/terminal_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp437.h"

namespace zorvana::terminal {
namespace {

// xterm-256color's controls, as its terminfo entry gives them.
TerminalControls xterm() {
  TerminalControls c{"\x1b[%i%p1%d;%p2%dH",
                     "\b",
                     "\x1b[%p1%dC",
                     "\x1b(B\x1b[m",
                     "\x1b[1m",
                     "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m",
                     "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m",
                     "\x1b(0",
                     "\x1b(B",
                     "\x1b[?25l",
                     "\x1b[?12l\x1b[?25h",
                     "\x1b[?12;25h",
                     ""};
  c.autoMargins = true;
  c.wrapIsDeferred = true;
  return c;
}

TerminalGlyph utf8Glyph(char32_t glyph) {
  TerminalGlyph out;
  cp437::appendUtf8(out.text, glyph);
  return out;
}

// The terminal's line set for the double lines, as a terminal without UTF-8 gets them.
TerminalGlyph lineSetGlyph(char32_t glyph) {
  if (glyph == U'═') return {"q", true};
  return utf8Glyph(glyph);
}

constexpr TerminalSize kSize{25, 80};

// The play screen's clock, yellow on black, at row 12 of a 40-column page drawn two
// terminal columns a cell.
TerminalPicture clockShowing(const std::string& text) {
  TextScreen screen;
  screen.setTextWidth(40);
  screen.setCursorVisible(false);
  screen.moveCursor(12, 33);
  screen.setColors(14, 0);
  screen.writeLine(text);
  return renderPicture(screen, kSize, TextBlink::Shown);
}

TEST(TerminalWriter, ASecondOfTheClockCostsItsDigitAndOneStepBack) {
  TerminalWriter writer(xterm(), utf8Glyph, true, ColorDepth::TwoFiftySix);
  TerminalPicture shown = clockShowing("00:00");
  writer.draw(changedCells(nullptr, shown), shown.cursor, kSize);
  std::vector<std::string> sent;
  for (const char* text : {"00:01", "00:02", "00:03"}) {
    TerminalPicture next = clockShowing(text);
    sent.push_back(writer.draw(changedCells(&shown, next), next.cursor, kSize));
    shown = std::move(next);
  }
  // The first change goes to the clock; the yellow on black it was drawn in stays set,
  // for the blanks after it show only their black.
  const std::vector<std::string> expected = {"\x1b[12;73H1", "\b2", "\b3"};
  EXPECT_EQ(sent, expected);
}

// The start prompt's "<F7>" blinks on the 40-column page, each of its letters two
// terminal columns: a turn writes the blanks between the letters, a byte each, rather
// than stepping over them; a gap in other colours is stepped over.
TEST(TerminalWriter, AShortGapInTheColoursSetIsWrittenRatherThanSteppedOver) {
  const auto prompt = [](TextBlink phase) {
    TextScreen screen;
    screen.setTextWidth(40);
    screen.setCursorVisible(false);
    screen.moveCursor(16, 11);
    screen.setColors(14, 1);
    screen.writeText(" Type ");
    screen.setColors(16 + 15, 1);
    screen.writeText("<F7>");
    screen.setColors(14, 1);
    screen.writeText(" to start ");
    return renderPicture(screen, kSize, phase);
  };
  TerminalWriter writer(xterm(), utf8Glyph, true, ColorDepth::TwoFiftySix);
  TerminalPicture shown = prompt(TextBlink::Shown);
  writer.draw(changedCells(nullptr, shown), shown.cursor, kSize, &shown);
  std::vector<std::string> sent;
  for (const TextBlink phase : {TextBlink::Hidden, TextBlink::Shown, TextBlink::Hidden, TextBlink::Shown}) {
    TerminalPicture next = prompt(phase);
    sent.push_back(writer.draw(changedCells(&shown, next), next.cursor, kSize, &next));
    shown = std::move(next);
  }
  // Once the prompt's colours are set (the first two turns), a turn is its cells alone.
  const std::vector<std::string> expected = {"\x1b[16;33H       ", "\x1b[16;33H< F 7 >"};
  EXPECT_EQ(std::vector<std::string>(sent.begin() + 2, sent.end()), expected);

  // A gap whose blank shows another background costs a move, not two colour changes.
  writer.draw({{5, 0, {U'a', 7, 0}}}, {}, kSize);
  TerminalPicture row = shown;
  row.at(5, 1) = {U' ', 7, 4};
  EXPECT_EQ(writer.draw({{5, 2, {U'b', 7, 0}}}, {}, kSize, &row), "\x1b[1Cb");
}

TEST(TerminalWriter, ColoursAreSentWhenTheyChangeAndBoldEndsInAReset) {
  TerminalWriter writer(xterm(), utf8Glyph, true, ColorDepth::Eight);
  const TerminalCursor hidden;
  writer.draw({{0, 0, {U'A', 2, 0}}}, hidden, kSize);
  // Dark green, then light green (bold on eight colours), then dark green again.
  const std::string sent = writer.draw({{0, 1, {U'B', 2, 0}},
                                        {0, 2, {U'C', 10, 0}},
                                        {0, 3, {U'D', 10, 0}},
                                        {0, 4, {U' ', 4, 1}},
                                        {0, 5, {U'E', 2, 1}}},
                                       hidden, kSize);
  EXPECT_EQ(sent, "B\x1b[1mCD\x1b[44m \x1b(B\x1b[m\x1b[32m\x1b[44mE");
}

TEST(TerminalWriter, LinesOfTheTerminalsOwnSetAreFramedByItsSwitches) {
  TerminalWriter writer(xterm(), lineSetGlyph, true, ColorDepth::TwoFiftySix);
  const TerminalCursor hidden;
  writer.draw({{3, 0, {U'x', 7, 0}}}, hidden, kSize);
  EXPECT_EQ(writer.draw({{3, 1, {U'═', 7, 0}}, {3, 2, {U'═', 7, 0}}, {3, 3, {U'x', 7, 0}}}, hidden, kSize),
            "\x1b(0qq\x1b(Bx");
}

TEST(TerminalWriter, ABlockInReverseVideoEndsInAResetBeforeTheNextBlank) {
  TerminalControls controls = xterm();
  controls.reverse = "\x1b[7m";  // rev
  const auto blockAsReverse = [](char32_t glyph) {
    return glyph == U'█' ? TerminalGlyph{" ", false, true} : utf8Glyph(glyph);
  };
  TerminalWriter writer(controls, blockAsReverse, true, ColorDepth::Eight);
  const TerminalCursor hidden;
  writer.draw({{5, 0, {U'x', 4, 0}}}, hidden, kSize);
  // Two cells of the inner frame, then a blank that must show black, not red.
  EXPECT_EQ(writer.draw({{5, 1, {U'█', 4, 0}}, {5, 2, {U'█', 4, 0}}, {5, 3, {U' ', 4, 0}}}, hidden, kSize),
            "\x1b[7m  \x1b(B\x1b[m\x1b[31m\x1b[40m ");
}

TEST(TerminalWriter, TheCursorIsPlacedOnlyWhenShownAndTheLastCellNeverScrolls) {
  TerminalControls wrapsAtOnce = xterm();
  wrapsAtOnce.wrapIsDeferred = false;
  TerminalWriter writer(wrapsAtOnce, utf8Glyph, true, ColorDepth::TwoFiftySix);
  const TerminalCursor hidden;
  writer.draw({{0, 0, {U'x', 7, 0}}}, hidden, kSize);
  EXPECT_EQ(writer.draw({{24, 79, {U'y', 7, 0}}, {24, 78, {U'z', 7, 0}}}, hidden, kSize), "\x1b[25;79Hz");
  const TerminalCursor prompt{CursorStyle::VeryVisible, 22, 30};
  EXPECT_EQ(writer.draw({}, prompt, kSize), "\x1b[23;31H\x1b[?12l\x1b[?25h\x1b[?12;25h");
  EXPECT_EQ(writer.draw({}, prompt, kSize), "");
  EXPECT_EQ(writer.draw({}, hidden, kSize), "\x1b[?25l");
}

}  // namespace
}  // namespace zorvana::terminal
