// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Turns the changes of a picture into the bytes a terminal is sent. It remembers the
// colours and the cursor it left the terminal in from one picture to the next, so that
// a picture that changes one digit of the clock costs that digit and little more: the
// idle game must cost what a good clock costs, in bytes as in wake-ups.
#include <functional>
#include <string>
#include <vector>

#include "terminal/colors.h"
#include "terminal/picture.h"

namespace zorvana::terminal {

// The terminal's own control strings, from its terminfo entry; an empty string is a
// capability the terminal lacks.
struct TerminalControls {
  std::string cursorAddress;  // cup, with row and column from 0
  std::string cursorLeft;     // cub1
  std::string cursorRight;    // cuf, with a count
  std::string allOff;         // sgr0: normal colours and attributes, the normal character set
  std::string bold;
  std::string foreground;  // setaf, with a colour
  std::string background;  // setab
  std::string lineSetOn;   // smacs
  std::string lineSetOff;  // rmacs
  std::string cursorHidden;
  std::string cursorNormal;
  std::string cursorVeryVisible;
  std::string reverse;          // rev; ended only by sgr0
  bool autoMargins = false;     // am: writing the last column moves to the next row...
  bool wrapIsDeferred = false;  // xenl: ...only when the next character comes
};

// One cell as the terminal draws it: the bytes of its character, and its attributes.
struct TerminalGlyph {
  std::string text;  // UTF-8, or a byte of the terminal's line set
  bool lineSet = false;
  bool reverse = false;  // the cell's colours swapped: a blank then shows as a block
};

using GlyphEncoder = std::function<TerminalGlyph(char32_t)>;

class TerminalWriter {
 public:
  // Without colours the bright half is bold.
  TerminalWriter(TerminalControls controls, GlyphEncoder encode, bool colors, ColorDepth depth)
      : controls_(std::move(controls)), encode_(std::move(encode)), colors_(colors), depth_(depth) {}

  // The bytes for these changes, in order, and the cursor; `size` is the terminal's.
  // Given the whole `picture` the changes are of, a short gap between two changes in a
  // row is written with its cells where that is shorter than a move across it.
  std::string draw(const std::vector<CellChange>& changes, const TerminalCursor& cursor, TerminalSize size,
                   const TerminalPicture* picture = nullptr);
  // Someone else has written to the terminal (a clear, a suspension): nothing is known
  // of its colours and its cursor any more.
  void forgetState();
  // The bytes that leave the terminal in its normal colours, before it is given back.
  std::string normalColors();

 private:
  struct Attributes {
    int foreground = -1;  // the terminal's colour numbers; -1 unknown
    int background = -1;
    bool bold = false;
    bool lineSet = false;
    bool reverse = false;
    friend bool operator==(const Attributes&, const Attributes&) = default;
  };
  [[nodiscard]] Attributes wantedFor(const TerminalCell& cell, const TerminalGlyph& glyph) const;

  void moveTo(std::string& out, int row, int column);
  // Writes the cells of `picture` from the cursor on to `column` of its row, in place of
  // a move, when they cost fewer bytes and show in the attributes now set.
  bool writeThrough(std::string& out, const TerminalPicture& picture, int row, int column);
  void setAttributes(std::string& out, const TerminalCell& cell, const TerminalGlyph& glyph);
  void setCursorStyle(std::string& out, CursorStyle style);

  TerminalControls controls_;
  GlyphEncoder encode_;
  bool colors_;
  ColorDepth depth_;
  bool known_ = false;  // whether `attributes_` is what the terminal has
  Attributes attributes_;
  int row_ = -1;  // where the terminal's cursor is; -1 unknown
  int column_ = -1;
  int cursorStyle_ = -1;  // a CursorStyle, or -1 unknown
};

}  // namespace zorvana::terminal
