// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a key pressed in the game's window means: a key of the game, as the PC's
// keyboard would give it, the window's own fullscreen switch, or nothing (a modifier
// alone). Made from SDL's key description alone, so that the table is tested without
// a window.
#include <SDL_keyboard.h>

#include "console/keys.h"

namespace zorvana::window {

enum class KeyMeaning { GameKey, ToggleFullscreen, Nothing };

struct WindowKey {
  KeyMeaning meaning = KeyMeaning::Nothing;
  Key key;  // for a GameKey
  friend bool operator==(const WindowKey&, const WindowKey&) = default;
};

WindowKey windowKeyFor(const SDL_Keysym& pressed);

}  // namespace zorvana::window
