// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/browser_keys.h"

#include <array>
#include <utility>

#include "console/cp437.h"
#include "console/keys.h"
#include "console/pc_keys.h"

namespace zorvana::web {
namespace {

struct ByCode {
  std::string_view code;
  keys::NamedKey key;
};

// By place: the keypad gives arrows and the other cursor keys, as with Num Lock off,
// whatever the browser's Num Lock says.
const std::array<ByCode, 32> kByCode = [] {
  using keys::NamedKey;
  return std::array<ByCode, 32>{{
      {"ArrowUp", NamedKey::Up},     {"ArrowDown", NamedKey::Down},
      {"ArrowLeft", NamedKey::Left}, {"ArrowRight", NamedKey::Right},
      {"Numpad8", NamedKey::Up},     {"Numpad2", NamedKey::Down},
      {"Numpad4", NamedKey::Left},   {"Numpad6", NamedKey::Right},
      {"Numpad7", NamedKey::Home},   {"Numpad9", NamedKey::PageUp},
      {"Numpad1", NamedKey::End},    {"Numpad3", NamedKey::PageDown},
      {"Numpad0", NamedKey::Insert}, {"NumpadDecimal", NamedKey::Delete},
      {"Home", NamedKey::Home},      {"End", NamedKey::End},
      {"PageUp", NamedKey::PageUp},  {"PageDown", NamedKey::PageDown},
      {"Insert", NamedKey::Insert},  {"Delete", NamedKey::Delete},
      {"F1", NamedKey::F1},          {"F2", NamedKey::F2},
      {"F3", NamedKey::F3},          {"F4", NamedKey::F4},
      {"F5", NamedKey::F5},          {"F6", NamedKey::F6},
      {"F7", NamedKey::F7},          {"F8", NamedKey::F8},
      {"F9", NamedKey::F9},          {"F10", NamedKey::F10},
      {"F11", NamedKey::F11},        {"F12", NamedKey::F12},
  }};
}();

struct ByName {
  std::string_view name;
  Key key;
};

// By what the key means, for the keys that type no character.
constexpr std::array<ByName, 4> kByName = {{
    {"Escape", Key::Esc},
    {"Enter", Key::Enter},
    {"Tab", Key::plain('\t')},
    {"Backspace", Key::plain('\b')},
}};

// Keys that give the PC no key: the modifiers and locks alone, a dead key waiting
// for its letter, and the keys the computer itself acts on (sound, media, the
// browser, power).
bool givesNoKey(std::string_view key) {
  constexpr std::array<std::string_view, 19> kAlone = {
      "Shift", "Control", "Alt",     "AltGraph",     "Meta",      "OS",      "Super",
      "Hyper", "Fn",      "FnLock",  "Symbol",       "CapsLock",  "NumLock", "ScrollLock",
      "Dead",  "Process", "Compose", "Unidentified", "SymbolLock"};
  constexpr std::array<std::string_view, 8> kTheComputers = {"Audio", "Media",  "Browser", "Launch",
                                                             "Power", "Bright", "Wake",    "Sleep"};
  if (key.empty()) return true;
  for (const std::string_view alone : kAlone) {
    if (key == alone) return true;
  }
  for (const std::string_view prefix : kTheComputers) {
    if (key.starts_with(prefix)) return true;
  }
  return false;
}

}  // namespace

std::optional<Key> gameKeyFor(std::string_view code, std::string_view key, keys::Held held) {
  for (const ByCode& k : kByCode) {
    if (k.code == code) return keys::pcKeyFor(k.key, held);
  }
  for (const ByName& k : kByName) {
    if (k.name == key || k.name == code) return k.key;
  }
  if (givesNoKey(key)) return std::nullopt;
  // One character typed: the PC's code for it, when the character set has it.
  std::size_t at = 0;
  const char32_t typed = cp437::decodeUtf8(key, at);
  if (at != key.size() || typed < U' ') return Key::Unknown;  // a named key: ContextMenu, F13, ...
  const int pcCode = cp437::fromUnicode(typed);
  if (pcCode <= 0) return Key::Unknown;
  return Key::plain(static_cast<char>(pcCode));
}

}  // namespace zorvana::web
