// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/window_keys.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "console/cp437.h"
#include "console/keys.h"
#include "console/pc_keys.h"

namespace zorvana::window {
namespace {

// Turns one SDL key press into a game key, the fullscreen switch or nothing. windowKeyFor asks the
// helpers in a fixed order, and the first that returns a value decides; an empty optional passes
// the press on. Function, keypad and editing keys are looked up without modifiers, which are
// applied afterwards, while characterKey weighs them itself. The helpers keep no state, so the
// answer depends on the keysym alone.
WindowKey game(Key key) {
  return WindowKey{KeyMeaning::GameKey, key};
}

// Each KMOD mask covers the left and right key together, so the test is for any bit set: one Shift
// is enough.
keys::Held heldIn(Uint16 modifiers) {
  return {.shift = (modifiers & KMOD_SHIFT) != 0,
          .ctrl = (modifiers & KMOD_CTRL) != 0,
          .alt = (modifiers & KMOD_ALT) != 0};
}

std::optional<Key> functionKey(SDL_Keycode keycode) {
  // F1 to F10 are in order both in SDL and on the PC.
  if (keycode >= SDLK_F1 && keycode <= SDLK_F10) {
    // F3 is SDLK_F1 + 2, so it gets the scan code of F1 plus 2. F11 and F12 stand outside this sum
    // and are named below.
    return Key::extended(static_cast<std::uint8_t>(Key::F1.scanCode() + (keycode - SDLK_F1)));
  }
  if (keycode == SDLK_F11) return Key::F11;
  if (keycode == SDLK_F12) return Key::F12;
  return std::nullopt;
}

template <typename Place, std::size_t Size>
std::optional<Key> lookUp(const std::array<std::pair<Place, Key>, Size>& table, Place place) {
  for (const auto& [from, key] : table) {
    if (from == place) return key;
  }
  return std::nullopt;
}

// What is printed on the keypad's key at this place ('0' to '9', '.'), or 0; the
// place, which Num Lock does not change, decides.
char printedOnKeypad(SDL_Scancode scancode) {
  // SDL numbers the keypad 1 to 9 in a row with 0 after the 9, so 0 cannot share this sum.
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
    return static_cast<char>('1' + (scancode - SDL_SCANCODE_KP_1));
  }
  if (scancode == SDL_SCANCODE_KP_0) return '0';
  if (scancode == SDL_SCANCODE_KP_PERIOD) return '.';
  return 0;
}

// The rest of the keypad, which types what it shows.
std::optional<Key> keypadKey(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_KP_5:
      return Key::Unknown;
    case SDL_SCANCODE_KP_DIVIDE:
      return Key::plain('/');
    case SDL_SCANCODE_KP_MULTIPLY:
      return Key::plain('*');
    case SDL_SCANCODE_KP_MINUS:
      return Key::plain('-');
    case SDL_SCANCODE_KP_PLUS:
      return Key::plain('+');
    case SDL_SCANCODE_KP_ENTER:
      return Key::Enter;
    default:
      return std::nullopt;
  }
}

std::optional<Key> editingKey(SDL_Keycode keycode) {
  constexpr std::array<std::pair<SDL_Keycode, Key>, 10> kTable = {{
      {SDLK_UP, Key::Up},
      {SDLK_DOWN, Key::Down},
      {SDLK_LEFT, Key::Left},
      {SDLK_RIGHT, Key::Right},
      {SDLK_HOME, Key::Home},
      {SDLK_END, Key::End},
      {SDLK_PAGEUP, Key::PageUp},
      {SDLK_PAGEDOWN, Key::PageDown},
      {SDLK_INSERT, Key::Insert},
      {SDLK_DELETE, Key::Delete},
  }};
  return lookUp(kTable, keycode);
}

bool isModifierOrLock(SDL_Keycode keycode) {
  switch (keycode) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
    case SDLK_SCROLLLOCK:
      return true;
    default:
      return false;
  }
}

// A key that writes a character: what the key shows, a capital letter with Shift or
// Caps Lock, a control code with Ctrl as on the PC (Ctrl+M is Enter there too).
std::optional<Key> characterKey(SDL_Keycode keycode, Uint16 modifiers) {
  const bool letter = keycode >= 'a' && keycode <= 'z';
  if ((modifiers & KMOD_CTRL) != 0) {
    // M is 109 - 97 + 1 = 13, the code of Enter. With Alt held as well there is no character.
    if (letter && (modifiers & KMOD_ALT) == 0) return Key::plain(static_cast<char>(keycode - 'a' + 1));
    return std::nullopt;
  }
  if ((modifiers & KMOD_ALT) != 0) return std::nullopt;
  if (letter) {
    // Shift and Caps Lock cancel each other: both together give a small letter.
    const bool capital = ((modifiers & KMOD_SHIFT) != 0) != ((modifiers & KMOD_CAPS) != 0);
    return Key::plain(static_cast<char>(capital ? keycode - 'a' + 'A' : keycode));
  }
  if (keycode >= ' ' && keycode <= '~') return Key::plain(static_cast<char>(keycode));
  // The keycodes of these three are their ASCII control codes (13, 27 and 8), so they pass
  // unchanged.
  if (keycode == SDLK_RETURN || keycode == SDLK_ESCAPE || keycode == SDLK_BACKSPACE) {
    return Key::plain(static_cast<char>(keycode));
  }
  if (keycode == SDLK_TAB) {
    return (modifiers & KMOD_SHIFT) != 0 ? Key::ShiftTab : Key::Tab;
  }
  // A letter of a national layout, when the PC's character set has it.
  if ((keycode & SDLK_SCANCODE_MASK) == 0 && keycode > 127) {
    // Keycodes with the mask bit stand for keys without a character and must not be read as
    // Unicode.
    const int code = cp437::fromUnicode(static_cast<char32_t>(keycode));
    if (code > 0) return Key::plain(static_cast<char>(code));
  }
  return std::nullopt;
}

}  // namespace

WindowKey windowKeyFor(const SDL_Keysym& pressed) {
  const SDL_Keycode keycode = pressed.sym;
  const Uint16 modifiers = pressed.mod;
  const bool alt = (modifiers & KMOD_ALT) != 0;
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  // Tested before functionKey, which would hand plain F11 to the game. F11 with Shift, Ctrl or Alt
  // does go there; Alt+Enter switches even with Shift, but not with Ctrl.
  if ((keycode == SDLK_F11 && (modifiers & (KMOD_ALT | KMOD_CTRL | KMOD_SHIFT)) == 0) ||
      (alt && !ctrl && (keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER))) {
    return WindowKey{KeyMeaning::ToggleFullscreen, {}};
  }
  // Must come before the last line, or pressing Shift alone would reach the game as an unknown
  // key.
  if (isModifierOrLock(keycode)) return WindowKey{};
  if (auto key = functionKey(keycode)) return game(keys::pcKeyFor(*key, heldIn(modifiers)));
  // Goes by scancode, and heldIn leaves Num Lock out, so its state changes nothing here.
  if (auto key = keys::keypadKeyWithNumLockOff(printedOnKeypad(pressed.scancode)))
    return game(keys::pcKeyFor(*key, heldIn(modifiers)));
  // Alt with the keypad's Enter gets this far only if Ctrl is down too.
  if (auto key = keypadKey(pressed.scancode)) return game(alt || ctrl ? Key::Unknown : *key);
  if (auto key = editingKey(keycode)) return game(keys::pcKeyFor(*key, heldIn(modifiers)));
  if (auto key = characterKey(keycode, modifiers)) return game(*key);
  // An unmatched press still counts as a key for the game, unlike a lone modifier.
  return game(Key::Unknown);
}

}  // namespace zorvana::window
