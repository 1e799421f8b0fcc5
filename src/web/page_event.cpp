// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/page_event.h"

#include <cmath>

namespace zorvana::web {
namespace {

// Builds one PageEvent from the fields the page handed over. The kind is read first and decides
// which other fields are looked at; the rest keep their defaults. Missing input does not stop it:
// an absent text becomes empty, and an absent or unrecognised kind becomes Unknown.
PageEventKind kindNamed(const std::optional<std::string>& name) {
  if (name == "key") return PageEventKind::Key;
  if (name == "tap") return PageEventKind::Tap;
  if (name == "series") return PageEventKind::Series;
  if (name == "again") return PageEventKind::Again;
  return PageEventKind::Unknown;
}

}  // namespace

PageEvent pageEventFrom(PageEventFields& fields) {
  PageEvent event;
  event.kind = kindNamed(fields.text("kind"));
  switch (event.kind) {
    case PageEventKind::Key:
      event.code = fields.text("code").value_or("");
      event.key = fields.text("key").value_or("");
      event.held = {.shift = fields.flag("shift"), .ctrl = fields.flag("ctrl"), .alt = fields.flag("alt")};
      break;
    case PageEventKind::Tap:
      event.x_px = pixelOf(fields.number("x"));
      event.y_px = pixelOf(fields.number("y"));
      break;
    case PageEventKind::Series:
      event.fileName = fields.text("name").value_or("");
      // May be NaN: takeOfferedSeries tests the range before it uses the size.
      event.fileSize_bytes = fields.number("size");
      break;
    case PageEventKind::Again:
    case PageEventKind::Unknown:
      break;
  }
  return event;
}

int pixelOf(double field) {
  // Larger than any pixel of the screen could be, and far from overflowing.
  constexpr double kBeyondEveryPixel = 1e6;
  // The negated test also catches NaN, which fails both comparisons. So 12.5, whose floor is 12,
  // gives -1, while 399 passes.
  if (!(field >= 0 && field < kBeyondEveryPixel) || std::floor(field) != field) return -1;
  return static_cast<int>(field);
}

}  // namespace zorvana::web
