// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/screen_tap.h"

#include "pixels/screen_image.h"

namespace zorvana::web {

std::optional<Tap> tapAt(const TextScreen& screen, int x, int y) {
  if (x < 0 || y < 0 || x >= pixels::kImageWidth || y >= pixels::kImageHeight) return std::nullopt;
  // Half cells count from 0. At 40 columns a half cell is 640 / 40 / 2 = 8 pixels wide, so x = 100
  // falls in half column 12.
  const int halfCellWidth = pixels::kImageWidth / screen.width() / 2;
  const int halfCellHeight = pixels::kImageHeight / kScreenRows / 2;
  return Tap{y / halfCellHeight, x / halfCellWidth};
}

}  // namespace zorvana::web
