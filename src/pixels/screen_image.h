// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The picture of the PC's colour text screen: the shown page of a text screen,
// its blinking and its cursor, drawn as the VGA card drew them into 640x400
// pixels. 80 columns are 8x16 cells; 40 columns are 16x16, each glyph doubled
// across. Plain computation: a window or a web page puts the pixels on show.
#include <cstdint>
#include <vector>

#include "console/text_screen.h"
#include "console/vga_palette.h"
#include "pixels/blink_timing.h"

namespace zorvana::pixels {

inline constexpr int kImageWidth = 640;
inline constexpr int kImageHeight = 400;

// Red, green, blue and alpha bytes of each pixel, row after row from the top left.
struct ScreenImage {
  int width = kImageWidth;
  int height = kImageHeight;
  std::vector<std::uint8_t> rgba =
      std::vector<std::uint8_t>(static_cast<std::size_t>(kImageWidth * kImageHeight * 4));

  [[nodiscard]] Rgb pixel(int x, int y) const;
  friend bool operator==(const ScreenImage&, const ScreenImage&) = default;
};

// Where and how the cursor shows; no cursor is drawn unless visible.
struct CursorView {
  bool visible = false;
  int row = 1;  // from 1, as on the screen
  int column = 1;
  CursorShape shape{};
  friend bool operator==(const CursorView&, const CursorView&) = default;
};

// Draws `page` in `columns` (40 or 80) columns into `image`, every pixel of it.
void renderPage(const Page& page, int columns, const CursorView& cursor, BlinkPhase phase,
                ScreenImage& image);

// Draws again, in `image` as renderPage drew it, the cell at `row` and `column` (from
// 0) of `page` in `columns` columns: a page that changed in a few cells costs those.
void renderCell(const Page& page, int columns, const CursorView& cursor, BlinkPhase phase, int row,
                int column, ScreenImage& image);

// Whether the cell at `row` and `column` (from 0) looks the same on two pages, each
// with its cursor and blink phase: what its glyph, colours and cursor lines show.
[[nodiscard]] bool cellLooksAlike(const Page& page, const CursorView& cursor, BlinkPhase phase,
                                  const Page& other, const CursorView& otherCursor, BlinkPhase otherPhase,
                                  int row, int column);

// Draws what the screen shows: its shown page at its width, with its cursor.
void renderScreen(const TextScreen& screen, BlinkPhase phase, ScreenImage& image);
[[nodiscard]] ScreenImage renderScreen(const TextScreen& screen, BlinkPhase phase);

}  // namespace zorvana::pixels
