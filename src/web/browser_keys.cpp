// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/browser_keys.h"

#include <array>

#include "console/cp437.h"
#include "console/keys.h"
#include "console/pc_keys.h"

namespace zorvana::web {
namespace {

struct ByCode {
  std::string_view code;
  Key key;
};

// By place: the arrows, the cursor keys and the function keys.
constexpr std::array<ByCode, 22> kByCode = {{
    {"ArrowUp", Key::Up},    {"ArrowDown", Key::Down}, {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right},
    {"Home", Key::Home},     {"End", Key::End},        {"PageUp", Key::PageUp},  {"PageDown", Key::PageDown},
    {"Insert", Key::Insert}, {"Delete", Key::Delete},  {"F1", Key::F1},          {"F2", Key::F2},
    {"F3", Key::F3},         {"F4", Key::F4},          {"F5", Key::F5},          {"F6", Key::F6},
    {"F7", Key::F7},         {"F8", Key::F8},          {"F9", Key::F9},          {"F10", Key::F10},
    {"F11", Key::F11},       {"F12", Key::F12},
}};

struct ByName {
  std::string_view name;
  Key key;
};

// By what the key means, for the keys that type no character.
constexpr std::array<ByName, 4> kByName = {{
    {"Escape", Key::Esc},
    {"Enter", Key::Enter},
    {"Tab", Key::Tab},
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

// What is printed on the keypad's key at this place ("Numpad8": '8'), or 0.
char printedOnKeypad(std::string_view code) {
  constexpr std::string_view kNumpad = "Numpad";
  if (!code.starts_with(kNumpad)) return 0;
  const std::string_view rest = code.substr(kNumpad.size());
  if (rest == "Decimal") return '.';
  return rest.size() == 1 && rest[0] >= '0' && rest[0] <= '9' ? rest[0] : '\0';
}

}  // namespace

std::optional<Key> gameKeyFor(std::string_view code, std::string_view key, keys::Held held) {
  // The keypad by place too, as with Num Lock off, whatever the browser's Num Lock says.
  if (auto pad = keys::keypadKeyWithNumLockOff(printedOnKeypad(code))) return keys::pcKeyFor(*pad, held);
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
