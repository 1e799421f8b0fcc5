// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What may become of the desktop's side of the window behind the game's back: another
// program destroys the window (as `xdotool windowclose` does), or the connection to
// the X server is lost (the server ends, or the window's client is killed), or the
// server refuses a request for the window for another reason. Xlib would
// end the program at once and lose a won record; its handlers here only note what
// happened, and the back end ends the game by its rules at its next wait.
struct SDL_Window;

namespace zorvana::window {

// From the least to the worst; the worst that happened is kept.
enum class DisplayLoss { Intact, WindowDestroyed, RequestRefused, ConnectionLost };

// Watches the display of `window`, where it is an X11 one; elsewhere nothing is noted.
void watchDisplay(SDL_Window* window);
// What has happened since the watch began.
[[nodiscard]] DisplayLoss displayLoss();
// The X error code of the first refused request, for RequestRefused.
[[nodiscard]] int refusedRequestError();

}  // namespace zorvana::window
