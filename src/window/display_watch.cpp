// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/display_watch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>

namespace zorvana::window {
namespace {

// Xlib's handlers reach the program, not an object: the one thing kept outside it.
struct Watched {
  std::atomic<DisplayLoss> loss{DisplayLoss::Intact};
  std::atomic<int> errorCode{0};
  ::Window window = 0;
};

Watched& watched() {
  static Watched state;  // NOLINT: Xlib's handlers can reach nothing else
  return state;
}

void note(DisplayLoss loss) {
  DisplayLoss before = watched().loss.load();
  while (before < loss && !watched().loss.compare_exchange_weak(before, loss)) {
  }
}

// Any error would otherwise end the program with Xlib's report. One about the game's
// own window means that the window is gone; any other, that the display can no longer
// be relied on.
extern "C" int noteError(Display* /*display*/, XErrorEvent* error) {
  const bool ownWindow = error->resourceid == watched().window &&
                         (error->error_code == BadWindow || error->error_code == BadDrawable);
  if (!ownWindow) {
    int none = 0;
    watched().errorCode.compare_exchange_strong(none, error->error_code);
  }
  note(ownWindow ? DisplayLoss::WindowDestroyed : DisplayLoss::RequestRefused);
  return 0;
}

// Called first when the connection breaks; Xlib's own prints its report here.
extern "C" int noteBrokenConnection(Display* /*display*/) {
  note(DisplayLoss::ConnectionLost);
  return 0;
}

// Called next, in place of Xlib's exit: returning leaves the connection dead, so that
// what Xlib is asked after this fails at once, and the game goes on to its next wait.
extern "C" void stayAfterBrokenConnection(Display* /*display*/, void* /*unused*/) {
  note(DisplayLoss::ConnectionLost);
}

}  // namespace

void watchDisplay(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  watched().window = info.info.x11.window;
  XSetErrorHandler(noteError);
  XSetIOErrorHandler(noteBrokenConnection);
  XSetIOErrorExitHandler(info.info.x11.display, stayAfterBrokenConnection, nullptr);
}

DisplayLoss displayLoss() {
  return watched().loss.load();
}

int refusedRequestError() {
  return watched().errorCode.load();
}

}  // namespace zorvana::window
