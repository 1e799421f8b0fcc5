// SPDX-License-Identifier: GPL-2.0-or-later
#include "pixels/screen_image.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <optional>

#include "pixels/cursor_lines.h"
#include "pixels/font.h"

namespace zorvana::pixels {
namespace {

// Turns a page of character cells into RGBA pixels. renderScreen gathers the cursor and the shown
// page for renderPage, which sizes the image and calls renderCell for each cell; drawCell then
// writes the pixels. cellLooksAlike applies the same blink and cursor rules without drawing, so a
// change to how a cell is drawn must be matched there. Rows and columns count from 0 here, except
// in CursorView.
std::size_t byteOffset(int width, int x, int y) {
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
}

using Rgba = std::array<std::uint8_t, 4>;

Rgba opaque(Rgb colour) {
  return {colour.red, colour.green, colour.blue, 0xFF};
}

// 40 columns give 640 / 16 = 40; any other value is treated as 80.
int columnsShown(int columns) {
  return kImageWidth / (kGlyphWidth * (columns == 40 ? 2 : 1));
}

const Cell& cellAt(const Page& page, int row, int column) {
  return page.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
}

// The phase matters only to cells with the blink attribute; the others show their glyph in both
// halves.
bool glyphShown(const Cell& cell, BlinkPhase phase) {
  return !cell.attribute.blink || phase.textLit;
}

// The cursor's lines where it stands and is lit, nothing elsewhere.
std::optional<ScanLines> cursorLinesAt(const CursorView& cursor, BlinkPhase phase, int row, int column) {
  // The cursor counts from 1 and the cell loops from 0, so a cursor at row 1, column 1 matches
  // cell 0, 0.
  const bool here = cursor.visible && phase.cursorLit && row + 1 == cursor.row && column + 1 == cursor.column;
  return here ? cursorScanLines(cursor.shape) : std::nullopt;
}

// One cell: its glyph in the foreground (unless blinking text is dark), the rest in
// the background, and the cursor's lines, if it stands here, in the foreground.
// Each scan line is one byte of the glyph, its pixels written whole.
void drawCell(ScreenImage& image, const Cell& cell, int left, int top, int pixelWidth,
              std::optional<ScanLines> cursorLines, BlinkPhase phase) {
  // The masks keep four bits of foreground and three of background, so a background of 9 is drawn
  // as colour 1.
  const Rgba foreground = opaque(kVgaPalette.at(cell.attribute.foreground & 0x0FU));
  const Rgba background = opaque(kVgaPalette.at(cell.attribute.background & 0x07U));
  const bool shown = glyphShown(cell, phase);
  const Glyph& glyph = kFontGlyphs.at(cell.code);
  for (int y = 0; y < kGlyphHeight; ++y) {
    const bool cursorLine = cursorLines && y >= cursorLines->first && y <= cursorLines->last;
    // The cursor is tested first, so its lines stay solid foreground even while blinking text is
    // dark.
    const unsigned bits = cursorLine ? 0xFFU : shown ? glyph.at(static_cast<std::size_t>(y)) : 0U;
    // Worked out anew for each scan line, since the cell's next line lies a whole image row
    // further on, not right after its last pixel.
    std::uint8_t* out = image.rgba.data() + byteOffset(image.width, left, top + y);
    for (int x = 0; x < kGlyphWidth; ++x) {
      const Rgba& colour =
          ((bits >> static_cast<unsigned>(kGlyphWidth - 1 - x)) & 1U) != 0 ? foreground : background;
      // In 40 columns each pixel is written twice, so eight glyph bits fill 16 pixels.
      for (int repeat = 0; repeat < pixelWidth; ++repeat) {
        std::memcpy(out, colour.data(), colour.size());
        out += colour.size();
      }
    }
  }
}

}  // namespace

// The bounds check covers the buffer as a whole, so x must be below width: a larger one reads from
// the next row.
Rgb ScreenImage::pixel(int x, int y) const {
  const std::size_t at = byteOffset(width, x, y);
  return {rgba.at(at), rgba.at(at + 1), rgba.at(at + 2)};
}

void renderPage(const Page& page, int columns, const CursorView& cursor, BlinkPhase phase,
                ScreenImage& image) {
  image.width = kImageWidth;
  image.height = kImageHeight;
  // The offset of row 400 is the size of the whole picture, 1,024,000 bytes. This must come before
  // the cells are drawn, as drawCell writes through a raw pointer.
  image.rgba.resize(byteOffset(kImageWidth, 0, kImageHeight));
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < columnsShown(columns); ++column)
      renderCell(page, columns, cursor, phase, row, column, image);
  }
}

// The image must already have its full size, as renderPage leaves it. In 40 columns, column 10
// starts at pixel 10 * 8 * 2 = 160.
void renderCell(const Page& page, int columns, const CursorView& cursor, BlinkPhase phase, int row,
                int column, ScreenImage& image) {
  const int pixelWidth = columns == 40 ? 2 : 1;
  drawCell(image, cellAt(page, row, column), column * kGlyphWidth * pixelWidth, row * kGlyphHeight,
           pixelWidth, cursorLinesAt(cursor, phase, row, column), phase);
}

// Compares what the cells hold, not their pixels, so false can still mean an identical picture;
// redrawChangedCells compares the bytes afterwards for that reason.
bool cellLooksAlike(const Page& page, const CursorView& cursor, BlinkPhase phase, const Page& other,
                    const CursorView& otherCursor, BlinkPhase otherPhase, int row, int column) {
  const Cell& cell = cellAt(page, row, column);
  const Cell& otherCell = cellAt(other, row, column);
  return cell == otherCell && glyphShown(cell, phase) == glyphShown(otherCell, otherPhase) &&
         cursorLinesAt(cursor, phase, row, column) == cursorLinesAt(otherCursor, otherPhase, row, column);
}

void renderScreen(const TextScreen& screen, BlinkPhase phase, ScreenImage& image) {
  const CursorView cursor{.visible = screen.cursorVisible(),
                          .row = screen.cursorRow(),
                          .column = screen.cursorColumn(),
                          .shape = screen.cursorShape()};
  renderPage(screen.page(screen.shownPage()), screen.width(), cursor, phase, image);
}

// Allocates a new picture on each call; the overload above reuses the caller's buffer.
ScreenImage renderScreen(const TextScreen& screen, BlinkPhase phase) {
  ScreenImage image;
  renderScreen(screen, phase, image);
  return image;
}

}  // namespace zorvana::pixels
