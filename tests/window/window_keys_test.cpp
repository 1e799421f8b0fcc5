// SPDX-License-Identifier: GPL-2.0-or-later
// The window's keys as the game receives them: the PC's codes, the keypad's arrows
// whatever Num Lock says, the window's own fullscreen keys, and a warning for the rest.
#include "window/window_keys.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "console/keys.h"

namespace zorvana::window {
namespace {

SDL_Keysym pressed(SDL_Keycode keycode, Uint16 modifiers = KMOD_NONE,
                   SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
  SDL_Keysym keysym{};
  keysym.sym = keycode;
  keysym.mod = modifiers;
  keysym.scancode = scancode;
  return keysym;
}

WindowKey gameKey(const std::string& key) {
  return WindowKey{KeyMeaning::GameKey, key};
}

struct KeyCase {
  const char* name;
  SDL_Keysym pressed;
  WindowKey expected;
};

class WindowKeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(WindowKeyTable, GivesTheGameThePcsKey) {
  EXPECT_EQ(windowKeyFor(GetParam().pressed), GetParam().expected) << GetParam().name;
}

// The case's name as ctest lists it: letters and digits kept, the rest underscores.
std::string caseName(const ::testing::TestParamInfo<KeyCase>& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) c = '_';
  }
  return name;
}

const WindowKey kFullscreen{KeyMeaning::ToggleFullscreen, {}};
const WindowKey kNothing{};

INSTANTIATE_TEST_SUITE_P(
    Keys, WindowKeyTable,
    ::testing::Values(
        KeyCase{"Up", pressed(SDLK_UP), gameKey(keys::kUp)},
        KeyCase{"Down", pressed(SDLK_DOWN), gameKey(keys::kDown)},
        KeyCase{"Left", pressed(SDLK_LEFT), gameKey(keys::kLeft)},
        KeyCase{"Right", pressed(SDLK_RIGHT), gameKey(keys::kRight)},
        KeyCase{"Shift+Up is still Up", pressed(SDLK_UP, KMOD_LSHIFT), gameKey(keys::kUp)},
        // The desktop reports the keypad as digits with Num Lock on, as arrows with it off.
        KeyCase{"keypad 8, Num Lock on", pressed(SDLK_KP_8, KMOD_NUM, SDL_SCANCODE_KP_8), gameKey(keys::kUp)},
        KeyCase{"keypad 8, Num Lock off", pressed(SDLK_UP, KMOD_NONE, SDL_SCANCODE_KP_8), gameKey(keys::kUp)},
        KeyCase{"keypad 2, Num Lock on", pressed(SDLK_KP_2, KMOD_NUM, SDL_SCANCODE_KP_2),
                gameKey(keys::kDown)},
        KeyCase{"keypad 4, Num Lock on", pressed(SDLK_KP_4, KMOD_NUM, SDL_SCANCODE_KP_4),
                gameKey(keys::kLeft)},
        KeyCase{"keypad 6, Num Lock off", pressed(SDLK_RIGHT, KMOD_NONE, SDL_SCANCODE_KP_6),
                gameKey(keys::kRight)},
        KeyCase{"keypad 6 with Shift", pressed(SDLK_KP_6, KMOD_NUM | KMOD_LSHIFT, SDL_SCANCODE_KP_6),
                gameKey(keys::kRight)},
        KeyCase{"keypad 5", pressed(SDLK_KP_5, KMOD_NUM, SDL_SCANCODE_KP_5), gameKey(keys::kUnknown)},
        KeyCase{"keypad Enter", pressed(SDLK_KP_ENTER, KMOD_NONE, SDL_SCANCODE_KP_ENTER),
                gameKey(keys::kEnter)},
        KeyCase{"F1", pressed(SDLK_F1), gameKey(keys::kF1)},
        KeyCase{"F7", pressed(SDLK_F7), gameKey(keys::kF7)},
        KeyCase{"F10", pressed(SDLK_F10), gameKey(keys::kF10)},
        KeyCase{"F12", pressed(SDLK_F12), gameKey(keys::kF12)},
        KeyCase{"Shift+F7 is not F7", pressed(SDLK_F7, KMOD_LSHIFT), gameKey(keys::extended(90))},
        KeyCase{"Ctrl+F7 is not F7", pressed(SDLK_F7, KMOD_RCTRL), gameKey(keys::extended(100))},
        KeyCase{"Alt+F1 is not F1", pressed(SDLK_F1, KMOD_LALT), gameKey(keys::extended(104))},
        KeyCase{"F11", pressed(SDLK_F11), kFullscreen},
        KeyCase{"Alt+Enter", pressed(SDLK_RETURN, KMOD_LALT), kFullscreen},
        KeyCase{"Alt+keypad Enter", pressed(SDLK_KP_ENTER, KMOD_RALT), kFullscreen},
        KeyCase{"Shift+F11 is the PC's", pressed(SDLK_F11, KMOD_LSHIFT), gameKey(keys::extended(135))},
        KeyCase{"Ctrl+F11 is the PC's", pressed(SDLK_F11, KMOD_LCTRL), gameKey(keys::extended(137))},
        KeyCase{"Alt+F12 is the PC's", pressed(SDLK_F12, KMOD_LALT), gameKey(keys::extended(140))},
        KeyCase{"Enter", pressed(SDLK_RETURN), gameKey(keys::kEnter)},
        KeyCase{"Esc", pressed(SDLK_ESCAPE), gameKey(keys::kEsc)},
        KeyCase{"Space", pressed(SDLK_SPACE), gameKey(keys::kSpace)},
        KeyCase{"a", pressed(SDLK_a), gameKey("a")},
        KeyCase{"Shift+a", pressed(SDLK_a, KMOD_LSHIFT), gameKey("A")},
        KeyCase{"a with Caps Lock", pressed(SDLK_a, KMOD_CAPS), gameKey("A")},
        KeyCase{"Shift+a with Caps Lock", pressed(SDLK_a, KMOD_CAPS | KMOD_RSHIFT), gameKey("a")},
        KeyCase{"Ctrl+a", pressed(SDLK_a, KMOD_LCTRL), gameKey("\x01")},
        KeyCase{"Ctrl+m is Enter, as on the PC", pressed(SDLK_m, KMOD_LCTRL), gameKey(keys::kEnter)},
        KeyCase{"Alt+a", pressed(SDLK_a, KMOD_LALT), gameKey(keys::kUnknown)},
        KeyCase{"7", pressed(SDLK_7), gameKey("7")}, KeyCase{"Tab", pressed(SDLK_TAB), gameKey("\t")},
        KeyCase{"Shift+Tab", pressed(SDLK_TAB, KMOD_LSHIFT), gameKey(keys::extended(15))},
        KeyCase{"Backspace", pressed(SDLK_BACKSPACE), gameKey("\b")},
        KeyCase{"Home", pressed(SDLK_HOME), gameKey(keys::kHome)},
        KeyCase{"Ctrl+Left", pressed(SDLK_LEFT, KMOD_LCTRL), gameKey(keys::kUnknown)},
        KeyCase{"a Spanish keyboard's ñ", pressed(0xF1), gameKey("\xA4")},
        KeyCase{"a letter the PC lacks", pressed(0x100), gameKey(keys::kUnknown)},
        KeyCase{"Print Screen", pressed(SDLK_PRINTSCREEN), gameKey(keys::kUnknown)},
        KeyCase{"the menu key", pressed(SDLK_APPLICATION), gameKey(keys::kUnknown)},
        KeyCase{"F13", pressed(SDLK_F13), gameKey(keys::kUnknown)},
        KeyCase{"Shift alone", pressed(SDLK_LSHIFT), kNothing},
        KeyCase{"Ctrl alone", pressed(SDLK_RCTRL), kNothing},
        KeyCase{"Num Lock", pressed(SDLK_NUMLOCKCLEAR), kNothing},
        KeyCase{"Caps Lock", pressed(SDLK_CAPSLOCK), kNothing}),
    caseName);

}  // namespace
}  // namespace zorvana::window
