// SPDX-License-Identifier: GPL-2.0-or-later
// The game in a window of its own on the desktop: the PC's screen pixel for pixel,
// every key the game's. It takes the terminal game's options and plays in the same
// folder with the same records. Closing the window ends the game as Esc in play does.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstddef>
#include <cstdlib>
#include <span>
#include <string>

#include "runner/desktop_program.h"
#include "window/game_window.h"
#include "window/signal_quits.h"
#include "window/window_backend.h"

namespace {

class WindowProgram : public zorvana::runner::DesktopProgram {
 public:
  [[nodiscard]] const char* name() const override { return "tk5vorn-window"; }
  [[nodiscard]] std::string cannotPlayHere() const override {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
      const char* value = std::getenv(variable);  // NOLINT(concurrency-mt-unsafe): before any thread
      if (value != nullptr && *value != '\0') return {};
    }
    return "there is no desktop to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
           "play tk5vorn in a terminal instead";
  }
  // The window opens once the files are: whatever is wrong with one is told first.
  void withBackend(const zorvana::playfolder::CommandLine& /*line*/, zorvana::ToneSink* sound,
                   zorvana::speech::PoliteSpeaker* speaker,
                   const std::function<void(zorvana::Backend&)>& play) override {
    zorvana::window::GameWindow window;
    zorvana::window::WindowBackend backend(window, sound);
    backend.speakWith(speaker);
    play(backend);
  }
  // A player who started the game from the desktop's menu has no terminal to read.
  void show(const std::string& message) override {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Zorvana Letter Box", message.c_str(), nullptr);
  }
  [[nodiscard]] int signalToFinish() const override { return zorvana::window::signalToFinish(); }
};

}  // namespace

int main(int argc, char** argv) {
  SDL_SetMainReady();
  WindowProgram program;
  return zorvana::runner::runDesktopProgram(
      program, std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
}
