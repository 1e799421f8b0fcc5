// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The terminal as curses drives it: the alternate screen, colours, cursor, keypad
// mode, and giving it all back exactly as it was.
#include <termios.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "terminal/cell_presenter.h"
#include "terminal/colors.h"
#include "terminal/key_decoder.h"
#include "terminal/plain_glyphs.h"
#include "terminal/terminal_writer.h"

struct screen;  // curses' own

namespace zorvana::terminal {

enum class Restore { Full, NoOutput };
enum class KeypadMode { Numeric, Application };

class CursesScreen final : public CellScreen {
 public:
  // Takes over the terminal on standard input and output; throws std::runtime_error
  // when the terminal's type is unknown.
  explicit CursesScreen(const termios& savedModes);
  ~CursesScreen() override;
  CursesScreen(const CursesScreen&) = delete;
  CursesScreen& operator=(const CursesScreen&) = delete;

  [[nodiscard]] TerminalSize size() const override;
  [[nodiscard]] InputEncoding encoding() const { return utf8_ ? InputEncoding::Utf8 : InputEncoding::Bytes; }
  // The bytes that put the terminal back as it was, for a crash that cannot call curses.
  [[nodiscard]] std::string resetBytes() const;
  // What leaves a terminal without an alternate screen empty when the game ends, so
  // that the shell's prompt does not land inside the last page; nothing for others.
  [[nodiscard]] static std::string clearingBytes();

  // Sends the changed cells and the cursor; `repaint` clears and sends everything,
  // for a terminal whose contents are unknown (after a resize or a suspension).
  // `picture` is the whole of what the changes are of.
  void draw(const std::vector<CellChange>& changes, const TerminalPicture& picture, bool repaint) override;
  // Takes the terminal's new size after a resize.
  void takeNewSize();
  // Gives the terminal back to the shell for a while, and takes it again.
  void suspend();
  void resume();
  // The numeric keypad's application mode, in which it sends its own sequences.
  void enterKeypadMode();
  // The terminal's own bell (or its flash, where it has no bell).
  void ringBell();
  // The terminal has gone: nothing more may be written to it.
  void markLost() { restore_ = Restore::NoOutput; }

 private:
  [[nodiscard]] TerminalGlyph glyphOf(char32_t glyph) const;
  // Leaves the terminal in its normal colours with its cursor shown, for the shell.
  void giveBack();

  termios savedModes_;
  ::screen* screen_ = nullptr;
  bool utf8_ = true;
  // For a locale without UTF-8: the terminal's line-drawing set and reverse video.
  LineSet lines_;
  bool hasReverse_ = false;
  bool colors_ = false;
  ColorDepth depth_ = ColorDepth::Eight;
  // Curses sets the terminal up and gives it back; the frames are sent by our own writer.
  std::unique_ptr<TerminalWriter> writer_;
  KeypadMode keypadMode_ = KeypadMode::Numeric;
  Restore restore_ = Restore::Full;
};

}  // namespace zorvana::terminal
