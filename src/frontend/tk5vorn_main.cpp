// The game in the terminal it is started from. It takes no arguments and reads no
// configuration; the puzzle and record files are those of the current directory.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <exception>

#include "audio/system_tone_sink.h"
#include "console/console.h"
#include "game/game.h"
#include "game/game_flow.h"
#include "host/posix_file_store.h"
#include "terminal/terminal_backend.h"
#include "terminal/terminal_end.h"

namespace {

int complain(const char* message) {
  std::fprintf(stderr, "tk5vorn: %s\n", message);
  return 1;
}

}  // namespace

int main() {
  std::setlocale(LC_ALL, "");
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    return complain("standard input and standard output must be a terminal");
  }
  zorvana::host::PosixFileStore files;
  // Opens the sound device in the background; null when the game is built silent.
  const auto sound = zorvana::makeSystemToneSink();
  // Each way out leaves this block first, so the terminal is back before anything is said.
  try {
    zorvana::terminal::TerminalBackend backend(sound.get());
    zorvana::Console console(backend, files);
    return zorvana::runGame(console);
  } catch (const zorvana::terminal::TerminalEnd& end) {
    return end.exitStatus();
  } catch (const zorvana::StartupError& error) {
    return complain(error.what());
  } catch (const zorvana::FileFailure& failure) {
    return complain(failure.what());
  } catch (const std::exception& error) {
    return complain(error.what());
  }
}
