// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The scan lines a cursor covers in a 16-line cell. The game sets shapes in the
// 8-line terms of the old colour card (6-7 is the underline); the VGA BIOS
// stretches such shapes to its taller cells and takes any other as it is.
#include <optional>

#include "console/text_screen.h"

namespace zorvana::pixels {

struct ScanLines {
  int first = 0;
  int last = 0;  // inclusive
  friend bool operator==(const ScanLines&, const ScanLines&) = default;
};

// The lines lit in a 16-line cell, or nothing when the shape shows no cursor.
[[nodiscard]] std::optional<ScanLines> cursorScanLines(CursorShape shape);

}  // namespace zorvana::pixels
