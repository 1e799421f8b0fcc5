// SPDX-License-Identifier: GPL-2.0-or-later
// The window's keys as the game receives them: the PC's codes, the keypad's arrows
// whatever Num Lock says, the window's own fullscreen keys, and a warning for the rest.
#include "window/window_keys.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "console/keys.h"
#include "support/key_names.h"

namespace zorvana::window {
namespace {

// Checks windowKeyFor against a table of key presses, with each SDL_Keysym built by hand so that
// no window or event queue is involved. A row pairs one press with the WindowKey expected for it,
// and the parameterised suite runs the same test body once per row, naming each test after the
// row's own text. Rows that give no scancode leave it unknown, so their answer has to come from
// the keycode and modifiers alone. The keypad digit rows pass a scancode too, because with Num
// Lock off their keycode is the same as an arrow's.
SDL_Keysym pressed(SDL_Keycode keycode, Uint16 modifiers = KMOD_NONE,
                   SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
  // Zeroed first, so the field of SDL_Keysym not set below holds no stray value.
  SDL_Keysym keysym{};
  keysym.sym = keycode;
  keysym.mod = modifiers;
  keysym.scancode = scancode;
  return keysym;
}

// Wraps a key meant for the game, Key::Unknown included: an unknown key is still a GameKey result,
// unlike kNothing.
WindowKey gameKey(Key key) {
  return WindowKey{KeyMeaning::GameKey, key};
}

struct KeyCase {
  // Not owned; the rows pass string literals, which outlive the tests.
  const char* name;
  SDL_Keysym pressed;
  WindowKey expected;
};

class WindowKeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(WindowKeyTable, GivesTheGameThePcsKey) {
  // The name is streamed as written in the row, so a failure shows the readable text as well as
  // the underscored test name.
  EXPECT_EQ(windowKeyFor(GetParam().pressed), GetParam().expected) << GetParam().name;
}

// The case's name as ctest lists it: letters and digits kept, the rest underscores.
std::string caseName(const ::testing::TestParamInfo<KeyCase>& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    // The cast matters because isalnum is undefined for a negative char, which the bytes of ñ are
    // where char is signed. Each byte is replaced separately, so a two-byte UTF-8 ñ gives two
    // underscores. Rows must still differ after this step, since googletest requires unique names:
    // "Shift+a" and "Shift a" would both become "Shift_a".
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) c = '_';
  }
  return name;
}

const WindowKey kFullscreen{KeyMeaning::ToggleFullscreen, {}};
// Expected when a modifier or lock key is pressed by itself.
const WindowKey kNothing{};

// The extended numbers are the PC's scan codes: Shift+F1 starts at 84, Ctrl+F1 at 94 and Alt+F1 at
// 104, so F7 gives 84 + 6 = 90 with Shift and 94 + 6 = 100 with Ctrl. F11 and F12 lie outside
// those runs, hence 135, 137 and 140. Ctrl with a letter keeps its low five bits: m is 109,
// leaving 13, the carriage return that Enter sends. Shift and Caps Lock cancel out on letters. SDL
// gives ñ as Unicode 0xF1, while the PC's code page has it at 0xA4.
INSTANTIATE_TEST_SUITE_P(
    Keys, WindowKeyTable,
    ::testing::Values(
        KeyCase{"Up", pressed(SDLK_UP), gameKey(Key::Up)},
        KeyCase{"Down", pressed(SDLK_DOWN), gameKey(Key::Down)},
        KeyCase{"Left", pressed(SDLK_LEFT), gameKey(Key::Left)},
        KeyCase{"Right", pressed(SDLK_RIGHT), gameKey(Key::Right)},
        KeyCase{"Shift+Up is still Up", pressed(SDLK_UP, KMOD_LSHIFT), gameKey(Key::Up)},
        // The desktop reports the keypad as digits with Num Lock on, as arrows with it off.
        KeyCase{"keypad 8, Num Lock on", pressed(SDLK_KP_8, KMOD_NUM, SDL_SCANCODE_KP_8), gameKey(Key::Up)},
        KeyCase{"keypad 8, Num Lock off", pressed(SDLK_UP, KMOD_NONE, SDL_SCANCODE_KP_8), gameKey(Key::Up)},
        KeyCase{"keypad 2, Num Lock on", pressed(SDLK_KP_2, KMOD_NUM, SDL_SCANCODE_KP_2), gameKey(Key::Down)},
        KeyCase{"keypad 4, Num Lock on", pressed(SDLK_KP_4, KMOD_NUM, SDL_SCANCODE_KP_4), gameKey(Key::Left)},
        KeyCase{"keypad 6, Num Lock off", pressed(SDLK_RIGHT, KMOD_NONE, SDL_SCANCODE_KP_6),
                gameKey(Key::Right)},
        KeyCase{"keypad 6 with Shift", pressed(SDLK_KP_6, KMOD_NUM | KMOD_LSHIFT, SDL_SCANCODE_KP_6),
                gameKey(Key::Right)},
        KeyCase{"keypad 5", pressed(SDLK_KP_5, KMOD_NUM, SDL_SCANCODE_KP_5), gameKey(Key::Unknown)},
        KeyCase{"keypad Enter", pressed(SDLK_KP_ENTER, KMOD_NONE, SDL_SCANCODE_KP_ENTER),
                gameKey(Key::Enter)},
        KeyCase{"F1", pressed(SDLK_F1), gameKey(Key::F1)}, KeyCase{"F7", pressed(SDLK_F7), gameKey(Key::F7)},
        KeyCase{"F10", pressed(SDLK_F10), gameKey(Key::F10)},
        KeyCase{"F12", pressed(SDLK_F12), gameKey(Key::F12)},
        KeyCase{"Shift+F7 is not F7", pressed(SDLK_F7, KMOD_LSHIFT), gameKey(Key::extended(90))},
        KeyCase{"Ctrl+F7 is not F7", pressed(SDLK_F7, KMOD_RCTRL), gameKey(Key::extended(100))},
        KeyCase{"Alt+F1 is not F1", pressed(SDLK_F1, KMOD_LALT), gameKey(Key::extended(104))},
        KeyCase{"F11", pressed(SDLK_F11), kFullscreen},
        KeyCase{"Alt+Enter", pressed(SDLK_RETURN, KMOD_LALT), kFullscreen},
        KeyCase{"Alt+keypad Enter", pressed(SDLK_KP_ENTER, KMOD_RALT), kFullscreen},
        KeyCase{"Shift+F11 is the PC's", pressed(SDLK_F11, KMOD_LSHIFT), gameKey(Key::extended(135))},
        KeyCase{"Ctrl+F11 is the PC's", pressed(SDLK_F11, KMOD_LCTRL), gameKey(Key::extended(137))},
        KeyCase{"Alt+F12 is the PC's", pressed(SDLK_F12, KMOD_LALT), gameKey(Key::extended(140))},
        KeyCase{"Enter", pressed(SDLK_RETURN), gameKey(Key::Enter)},
        KeyCase{"Esc", pressed(SDLK_ESCAPE), gameKey(Key::Esc)},
        KeyCase{"Space", pressed(SDLK_SPACE), gameKey(Key::Space)},
        KeyCase{"a", pressed(SDLK_a), gameKey(Key::plain('a'))},
        KeyCase{"Shift+a", pressed(SDLK_a, KMOD_LSHIFT), gameKey(Key::plain('A'))},
        KeyCase{"a with Caps Lock", pressed(SDLK_a, KMOD_CAPS), gameKey(Key::plain('A'))},
        KeyCase{"Shift+a with Caps Lock", pressed(SDLK_a, KMOD_CAPS | KMOD_RSHIFT), gameKey(Key::plain('a'))},
        KeyCase{"Ctrl+a", pressed(SDLK_a, KMOD_LCTRL), gameKey(Key::plain('\x01'))},
        KeyCase{"Ctrl+m is Enter, as on the PC", pressed(SDLK_m, KMOD_LCTRL), gameKey(Key::Enter)},
        KeyCase{"Alt+a", pressed(SDLK_a, KMOD_LALT), gameKey(Key::Unknown)},
        KeyCase{"7", pressed(SDLK_7), gameKey(Key::plain('7'))},
        KeyCase{"Tab", pressed(SDLK_TAB), gameKey(Key::plain('\t'))},
        KeyCase{"Shift+Tab", pressed(SDLK_TAB, KMOD_LSHIFT), gameKey(Key::extended(15))},
        KeyCase{"Backspace", pressed(SDLK_BACKSPACE), gameKey(Key::plain('\b'))},
        KeyCase{"Home", pressed(SDLK_HOME), gameKey(Key::Home)},
        KeyCase{"Ctrl+Left", pressed(SDLK_LEFT, KMOD_LCTRL), gameKey(Key::Unknown)},
        KeyCase{"a Spanish keyboard's ñ", pressed(0xF1), gameKey(Key::plain('\xA4'))},
        KeyCase{"a letter the PC lacks", pressed(0x100), gameKey(Key::Unknown)},
        KeyCase{"Print Screen", pressed(SDLK_PRINTSCREEN), gameKey(Key::Unknown)},
        KeyCase{"the menu key", pressed(SDLK_APPLICATION), gameKey(Key::Unknown)},
        KeyCase{"F13", pressed(SDLK_F13), gameKey(Key::Unknown)},
        KeyCase{"Shift alone", pressed(SDLK_LSHIFT), kNothing},
        KeyCase{"Ctrl alone", pressed(SDLK_RCTRL), kNothing},
        KeyCase{"Num Lock", pressed(SDLK_NUMLOCKCLEAR), kNothing},
        KeyCase{"Caps Lock", pressed(SDLK_CAPSLOCK), kNothing}),
    caseName);

}  // namespace
}  // namespace zorvana::window
