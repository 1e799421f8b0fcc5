#include "window/window_keys.h"

#include <array>
#include <optional>
#include <utility>

#include "console/cp437.h"
#include "console/keys.h"

namespace zorvana::window {
namespace {

WindowKey game(std::string key) {
  return WindowKey{KeyMeaning::GameKey, std::move(key)};
}

// The PC gives Shift with F1-F10 as scan codes 84-93, Ctrl 94-103 and Alt 104-113;
// the game takes only the plain ones, so that Shift+F7 does not start a puzzle.
std::optional<std::string> functionKey(SDL_Keycode keycode, Uint16 modifiers) {
  std::uint8_t plain = 0;
  std::uint8_t shifted = 0;
  if (keycode >= SDLK_F1 && keycode <= SDLK_F10) {
    const int index = keycode - SDLK_F1;
    plain = static_cast<std::uint8_t>(keys::scan::kF1 + index);
    shifted = static_cast<std::uint8_t>(84 + index);
  } else if (keycode == SDLK_F11 || keycode == SDLK_F12) {
    const int index = keycode - SDLK_F11;
    plain = static_cast<std::uint8_t>(keys::scan::kF11 + index);
    shifted = static_cast<std::uint8_t>(135 + index);
  } else {
    return std::nullopt;
  }
  if ((modifiers & KMOD_ALT) != 0) return keys::extended(static_cast<std::uint8_t>(shifted + 20));
  if ((modifiers & KMOD_CTRL) != 0) return keys::extended(static_cast<std::uint8_t>(shifted + 10));
  if ((modifiers & KMOD_SHIFT) != 0) return keys::extended(shifted);
  return keys::extended(plain);
}

// The keypad as it is once the game has switched Num Lock off: 8, 4, 6 and 2 are the
// arrows whatever the desktop's Num Lock says. Found by the key's place, which Num
// Lock does not change.
std::optional<std::string> keypadKey(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_KP_8:
      return keys::kUp;
    case SDL_SCANCODE_KP_2:
      return keys::kDown;
    case SDL_SCANCODE_KP_4:
      return keys::kLeft;
    case SDL_SCANCODE_KP_6:
      return keys::kRight;
    case SDL_SCANCODE_KP_7:
      return keys::kHome;
    case SDL_SCANCODE_KP_1:
      return keys::kEnd;
    case SDL_SCANCODE_KP_9:
      return keys::kPageUp;
    case SDL_SCANCODE_KP_3:
      return keys::kPageDown;
    case SDL_SCANCODE_KP_0:
      return keys::kInsert;
    case SDL_SCANCODE_KP_PERIOD:
      return keys::kDelete;
    case SDL_SCANCODE_KP_5:
      return keys::kUnknown;
    case SDL_SCANCODE_KP_DIVIDE:
      return keys::plain('/');
    case SDL_SCANCODE_KP_MULTIPLY:
      return keys::plain('*');
    case SDL_SCANCODE_KP_MINUS:
      return keys::plain('-');
    case SDL_SCANCODE_KP_PLUS:
      return keys::plain('+');
    case SDL_SCANCODE_KP_ENTER:
      return keys::kEnter;
    default:
      return std::nullopt;
  }
}

std::optional<std::string> editingKey(SDL_Keycode keycode) {
  constexpr std::array<std::pair<SDL_Keycode, std::uint8_t>, 10> kTable = {{
      {SDLK_UP, keys::scan::kUp},
      {SDLK_DOWN, keys::scan::kDown},
      {SDLK_LEFT, keys::scan::kLeft},
      {SDLK_RIGHT, keys::scan::kRight},
      {SDLK_HOME, keys::scan::kHome},
      {SDLK_END, keys::scan::kEnd},
      {SDLK_PAGEUP, keys::scan::kPageUp},
      {SDLK_PAGEDOWN, keys::scan::kPageDown},
      {SDLK_INSERT, keys::scan::kInsert},
      {SDLK_DELETE, keys::scan::kDelete},
  }};
  for (const auto& [sdlKey, scanCode] : kTable) {
    if (sdlKey == keycode) return keys::extended(scanCode);
  }
  return std::nullopt;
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
std::optional<std::string> characterKey(SDL_Keycode keycode, Uint16 modifiers) {
  const bool letter = keycode >= 'a' && keycode <= 'z';
  if ((modifiers & KMOD_CTRL) != 0) {
    if (letter && (modifiers & KMOD_ALT) == 0) return keys::plain(static_cast<char>(keycode - 'a' + 1));
    return std::nullopt;
  }
  if ((modifiers & KMOD_ALT) != 0) return std::nullopt;
  if (letter) {
    const bool capital = ((modifiers & KMOD_SHIFT) != 0) != ((modifiers & KMOD_CAPS) != 0);
    return keys::plain(static_cast<char>(capital ? keycode - 'a' + 'A' : keycode));
  }
  if (keycode >= ' ' && keycode <= '~') return keys::plain(static_cast<char>(keycode));
  if (keycode == SDLK_RETURN || keycode == SDLK_ESCAPE || keycode == SDLK_BACKSPACE) {
    return keys::plain(static_cast<char>(keycode));
  }
  if (keycode == SDLK_TAB) {
    return (modifiers & KMOD_SHIFT) != 0 ? keys::extended(15) : keys::plain('\t');
  }
  // A letter of a national layout, when the PC's character set has it.
  if ((keycode & SDLK_SCANCODE_MASK) == 0 && keycode > 127) {
    const int code = cp437::fromUnicode(static_cast<char32_t>(keycode));
    if (code > 0) return keys::plain(static_cast<char>(code));
  }
  return std::nullopt;
}

}  // namespace

WindowKey windowKeyFor(const SDL_Keysym& pressed) {
  const SDL_Keycode keycode = pressed.sym;
  const Uint16 modifiers = pressed.mod;
  const bool alt = (modifiers & KMOD_ALT) != 0;
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  if ((keycode == SDLK_F11 && (modifiers & (KMOD_ALT | KMOD_CTRL | KMOD_SHIFT)) == 0) ||
      (alt && !ctrl && (keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER))) {
    return WindowKey{KeyMeaning::ToggleFullscreen, {}};
  }
  if (isModifierOrLock(keycode)) return WindowKey{};
  if (auto key = functionKey(keycode, modifiers)) return game(std::move(*key));
  // Ctrl and Alt with a key of the keypad or the editing block give the PC other codes,
  // none of them the game's.
  if (auto key = keypadKey(pressed.scancode)) return game(alt || ctrl ? keys::kUnknown : *key);
  if (auto key = editingKey(keycode)) return game(alt || ctrl ? keys::kUnknown : *key);
  if (auto key = characterKey(keycode, modifiers)) return game(std::move(*key));
  return game(keys::kUnknown);
}

}  // namespace zorvana::window
