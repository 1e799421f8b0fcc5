// SPDX-License-Identifier: GPL-2.0-or-later
// The game in the terminal it is started from, played in the folder that the
// command line, the current directory or the player's data folder gives.
#include <unistd.h>

#include <clocale>
#include <cstddef>
#include <span>
#include <string>

#include "runner/desktop_program.h"
#include "terminal/terminal_backend.h"

namespace {

class TerminalProgram : public zorvana::runner::DesktopProgram {
 public:
  [[nodiscard]] const char* name() const override { return "tk5vorn"; }
  [[nodiscard]] std::string cannotPlayHere() const override {
    if (isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0) return {};
    return "standard input and standard output must be a terminal";
  }
  // The terminal is back as soon as the game has gone, before anything is said.
  void withBackend(const zorvana::playfolder::CommandLine& /*line*/, zorvana::ToneSink* sound,
                   zorvana::speech::PoliteSpeaker* speaker,
                   const std::function<void(zorvana::Backend&)>& play) override {
    zorvana::terminal::TerminalBackend backend(sound);
    backend.speakWith(speaker);
    play(backend);
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  TerminalProgram program;
  return zorvana::runner::runDesktopProgram(
      program, std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
}
