// The game in a window of its own on the desktop: the PC's screen pixel for pixel,
// every key the game's. Closing the window ends the game as Esc in play does.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "audio/system_tone_sink.h"
#include "console/console.h"
#include "game/game.h"
#include "game/game_flow.h"
#include "host/posix_file_store.h"
#include "window/game_window.h"
#include "window/window_backend.h"
#include "window/window_closed.h"

namespace {

int complain(const char* message) {
  std::fprintf(stderr, "tk5vorn-window: %s\n", message);
  return 1;
}

bool hasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace

int main() {
  SDL_SetMainReady();
  // Refused before anything is opened or written.
  if (!hasDisplay()) {
    return complain(
        "there is no desktop to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
        "play tk5vorn in a terminal instead");
  }
  try {
    zorvana::window::GameWindow window;
    zorvana::host::PosixFileStore files;
    const auto sound = zorvana::makeSystemToneSink();
    zorvana::window::WindowBackend backend(window, sound.get());
    zorvana::Console console(backend, files);
    try {
      return zorvana::runGame(console);
    } catch (const zorvana::window::WindowClosed&) {
      return 0;
    }
  } catch (const zorvana::window::NoWindow& error) {
    return complain(error.what());
  } catch (const zorvana::StartupError& error) {
    return complain(error.what());
  } catch (const zorvana::FileFailure& failure) {
    return complain(failure.what());
  } catch (const std::exception& error) {
    return complain(error.what());
  }
}
