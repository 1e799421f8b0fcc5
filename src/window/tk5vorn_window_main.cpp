// SPDX-License-Identifier: GPL-2.0-or-later
// The game in a window of its own on the desktop: the PC's screen pixel for pixel,
// every key the game's. It takes the terminal game's options and plays in the same
// folder with the same records. Closing the window ends the game as Esc in play does.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "audio/system_tone_sink.h"
#include "console/console.h"
#include "console/printable_text.h"
#include "game/game.h"
#include "game/game_files.h"
#include "game/game_flow.h"
#include "host/ending_signals.h"
#include "host/posix_file_store.h"
#include "host/remote_session.h"
#include "playfolder/data_folder.h"
#include "playfolder/front_end_start.h"
#include "playfolder/progress_file.h"
#include "session/session_log.h"
#include "window/game_window.h"
#include "window/signal_quits.h"
#include "window/window_backend.h"
#include "window/window_closed.h"

namespace {

namespace pf = zorvana::playfolder;

constexpr const char* kProgram = "tk5vorn-window";

// Said on standard error (its controls shown as escapes: a message may quote a folder's
// name) and, as a player who started the game from the desktop's menu has no terminal
// to read, in a message box.
int complain(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", kProgram, zorvana::printableText(message).c_str());
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Zorvana Letter Box", message.c_str(), nullptr);
  return 1;
}

bool hasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): before any thread
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

std::optional<std::filesystem::path> progressFolderOfThisProcess() {
  const auto data = pf::dataFolder(pf::environmentOfThisProcess());
  if (!data) return std::nullopt;
  return pf::progressFolder(*data);
}

// The words solved go to standard output, for the player to keep; trouble with the
// progress kept to standard error.
void tellWhatWasKept(const zorvana::session::SessionLog& log) {
  for (const std::string& warning : log.warnings()) {
    std::fprintf(stderr, "%s: %s\n", kProgram, zorvana::printableText(warning).c_str());
  }
  std::fputs(log.wordsText().c_str(), stdout);
  std::fflush(stdout);
}

// Told however the game ends, once the window is gone.
class TellAtEnd {
 public:
  explicit TellAtEnd(const zorvana::session::SessionLog& log) : log_(log) {}
  TellAtEnd(const TellAtEnd&) = delete;
  TellAtEnd& operator=(const TellAtEnd&) = delete;
  ~TellAtEnd() { tellWhatWasKept(log_); }

 private:
  const zorvana::session::SessionLog& log_;
};

// The files first: a file that cannot be used (another user's link, a FIFO, one the
// player may not write) is told before any window opens.
int play(const std::filesystem::path& folder, const pf::CommandLine& line) {
  if (chdir(folder.c_str()) != 0) return complain("cannot play in " + folder.string());
  zorvana::host::PosixFileStore files;
  try {
    for (const zorvana::GameFile& file : zorvana::kGameFiles) files.openAhead(file.name, file.access);
  } catch (const std::exception& failure) {
    return complain(pf::failureText(failure));
  }
  zorvana::session::SessionLog log(progressFolderOfThisProcess());
  const TellAtEnd teller(log);
  zorvana::window::GameWindow window;
  const auto sound = zorvana::host::sessionIsRemote() ? nullptr : zorvana::makeSystemToneSink();
  try {
    zorvana::window::WindowBackend backend(window, sound.get());
    zorvana::Console console(backend, files);
    zorvana::Game game(console);
    game.plan = {line.inOrder ? zorvana::ChoiceOrder::InFile : zorvana::ChoiceOrder::Random, &log};
    const int status = zorvana::runGame(game);
    if (status == zorvana::kUndefinedErrorStatus) {
      if (const std::string ending = pf::undefinedErrorText(console.lastFailure(), folder); !ending.empty())
        complain(ending);
    }
    return status;
  } catch (const zorvana::window::WindowClosed&) {
    return 0;
  } catch (const zorvana::window::DisplayLost& lost) {
    // Said on standard error alone: a message box would need the display that is gone.
    std::fprintf(stderr, "%s: %s\n", kProgram, lost.what());
    return 1;
  } catch (const std::exception& failure) {
    // A game that cannot start (StartupError), a file that cannot be used, or worse.
    return complain(pf::failureText(failure));
  }
}

}  // namespace

int main(int argc, char** argv) {
  SDL_SetMainReady();
  const pf::CommandLine line =
      pf::parseCommandLine(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
  if (const auto status = pf::answerWithoutPlaying(line, kProgram)) return *status;
  // Refused before anything is opened or written.
  if (!hasDisplay()) {
    std::fprintf(stderr,
                 "%s: there is no desktop to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                 "play tk5vorn in a terminal instead\n",
                 kProgram);
    return 1;
  }
  const pf::PlayFolder place = pf::playFolderOfThisProcess(line);
  if (!place.problem.empty()) return complain(place.problem);
  int status = 1;
  try {
    status = play(place.folder, line);
  } catch (const zorvana::window::NoWindow& error) {
    std::fprintf(stderr, "%s: %s\n", kProgram, error.what());
    return 1;
  }
  // The window is gone and the records of a win are written: a signal that ended the
  // game now does what it does, a core for SIGQUIT among it.
  if (const int signal = zorvana::window::signalToFinish(); signal != 0) zorvana::host::endBySignal(signal);
  return status;
}
