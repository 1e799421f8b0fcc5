// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/key_names.h"

#include <array>
#include <ostream>
#include <utility>

namespace zorvana {
namespace {

// Turns a key into words for test messages, trying the named keys first, then taps, then scan
// codes, and last plain characters. The order matters: a key in the table goes by its name
// whatever else it is, and character() is read only when the other forms are ruled out.
constexpr std::array<std::pair<Key, const char*>, 26> kNames = {{
    {Key::Unknown, "Unknown"}, {Key::Esc, "Esc"},       {Key::Enter, "Enter"},   {Key::Space, "Space"},
    {Key::F1, "F1"},           {Key::F2, "F2"},         {Key::F3, "F3"},         {Key::F4, "F4"},
    {Key::F5, "F5"},           {Key::F6, "F6"},         {Key::F7, "F7"},         {Key::F8, "F8"},
    {Key::F9, "F9"},           {Key::F10, "F10"},       {Key::F11, "F11"},       {Key::F12, "F12"},
    {Key::Up, "Up"},           {Key::Down, "Down"},     {Key::Left, "Left"},     {Key::Right, "Right"},
    {Key::Home, "Home"},       {Key::End, "End"},       {Key::PageUp, "PageUp"}, {Key::PageDown, "PageDown"},
    {Key::Insert, "Insert"},   {Key::Delete, "Delete"},
}};

}  // namespace

std::string keyName(Key key) {
  for (const auto& [named, name] : kNames) {
    if (named == key) return name;
  }
  if (key.isTap())
    return "tap " + std::to_string(key.tap().halfRow) + "," + std::to_string(key.tap().halfColumn);
  if (key.isExtended()) return "scan " + std::to_string(key.scanCode());
  const auto code = static_cast<unsigned char>(key.character());
  // Only visible ASCII is quoted; control codes, 127 and everything above appear as numbers. The
  // unsigned cast keeps the upper half at 128 to 255 instead of negative.
  if (code > ' ' && code < 0x7F) return std::string{'\'', key.character(), '\''};
  return "code " + std::to_string(code);
}

void PrintTo(Key key, std::ostream* out) {
  *out << keyName(key);
}

}  // namespace zorvana
