// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The events the page hands the game, read field by field (see browser_calls.h): a
// key with its code, its name and the modifiers held; a tap at a pixel of the
// screen; a file offered as a series; the player's "again".
#include <optional>
#include <string>

#include "console/pc_keys.h"

namespace zorvana::web {

enum class PageEventKind { Key, Tap, Series, Again, Unknown };

struct PageEvent {
  PageEventKind kind = PageEventKind::Unknown;
  std::string code;  // a key's place on the keyboard (KeyboardEvent.code)
  std::string key;   // the key's name or the character it types (KeyboardEvent.key)
  keys::Held held;
  int x_px = -1;  // a tap's pixel; -1 where the page gave none the screen could have
  int y_px = -1;
  std::string fileName;  // a series file's
  double fileSize_bytes = 0;
};

// The fields of the event the page handed over last, by name.
class PageEventFields {
 public:
  PageEventFields() = default;
  PageEventFields(const PageEventFields&) = delete;
  PageEventFields& operator=(const PageEventFields&) = delete;
  virtual ~PageEventFields() = default;
  // Nothing where the event has no such text.
  [[nodiscard]] virtual std::optional<std::string> text(const char* field) = 0;
  // NaN where the event has no such number.
  [[nodiscard]] virtual double number(const char* field) = 0;
  [[nodiscard]] virtual bool flag(const char* field) = 0;
};

// The event, whatever the page (or a script in it) put in its fields.
[[nodiscard]] PageEvent pageEventFrom(PageEventFields& fields);

// A number field as a pixel of the screen: a whole number of at most six digits;
// -1 for anything else (a fraction, below 0, NaN), which no pixel of the screen is.
[[nodiscard]] int pixelOf(double field);

}  // namespace zorvana::web
