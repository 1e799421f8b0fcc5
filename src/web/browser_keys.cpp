#include "web/browser_keys.h"

#include <array>
#include <utility>

#include "console/cp437.h"
#include "console/keys.h"

namespace zorvana::web {
namespace {

struct NamedKey {
  std::string_view name;
  const std::string* gameKey;
};

// By place: the keypad gives arrows and the other cursor keys, as with Num Lock off,
// whatever the browser's Num Lock says.
const std::array<NamedKey, 30> kByCode = {{
    {"ArrowUp", &keys::kUp},     {"ArrowDown", &keys::kDown},
    {"ArrowLeft", &keys::kLeft}, {"ArrowRight", &keys::kRight},
    {"Numpad8", &keys::kUp},     {"Numpad2", &keys::kDown},
    {"Numpad4", &keys::kLeft},   {"Numpad6", &keys::kRight},
    {"Numpad7", &keys::kHome},   {"Numpad9", &keys::kPageUp},
    {"Numpad1", &keys::kEnd},    {"Numpad3", &keys::kPageDown},
    {"Numpad0", &keys::kInsert}, {"NumpadDecimal", &keys::kDelete},
    {"Home", &keys::kHome},      {"End", &keys::kEnd},
    {"PageUp", &keys::kPageUp},  {"PageDown", &keys::kPageDown},
    {"Insert", &keys::kInsert},  {"Delete", &keys::kDelete},
    {"F1", &keys::kF1},          {"F2", &keys::kF2},
    {"F3", &keys::kF3},          {"F4", &keys::kF4},
    {"F5", &keys::kF5},          {"F6", &keys::kF6},
    {"F7", &keys::kF7},          {"F8", &keys::kF8},
    {"F9", &keys::kF9},          {"F10", &keys::kF10},
}};

const std::string kTab = keys::plain('\t');
const std::string kBackspace = keys::plain('\b');

// By what the key means, for the keys that type no character.
const std::array<NamedKey, 6> kByName = {{
    {"F11", &keys::kF11},
    {"F12", &keys::kF12},
    {"Escape", &keys::kEsc},
    {"Enter", &keys::kEnter},
    {"Tab", &kTab},
    {"Backspace", &kBackspace},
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

std::optional<std::string> gameKeyFor(std::string_view code, std::string_view key) {
  for (const NamedKey& k : kByCode) {
    if (k.name == code) return *k.gameKey;
  }
  for (const NamedKey& k : kByName) {
    if (k.name == key || k.name == code) return *k.gameKey;
  }
  if (givesNoKey(key)) return std::nullopt;
  // One character typed: the PC's code for it, when the character set has it.
  std::size_t at = 0;
  const char32_t typed = cp437::decodeUtf8(key, at);
  if (at != key.size() || typed < U' ') return keys::kUnknown;  // a named key: ContextMenu, F13, ...
  const int pcCode = cp437::fromUnicode(typed);
  if (pcCode <= 0) return keys::kUnknown;
  return keys::plain(static_cast<char>(pcCode));
}

}  // namespace zorvana::web
