// SPDX-License-Identifier: GPL-2.0-or-later
// The game in the terminal it is started from, played in the folder that the
// command line, the current directory or the player's data folder gives.
#include <unistd.h>

#include <clocale>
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
#include "terminal/terminal_backend.h"
#include "terminal/terminal_end.h"

namespace {

namespace pf = zorvana::playfolder;

constexpr const char* kProgram = "tk5vorn";

// Every message may hold outside text (a folder's name, the terminal's type): it is
// printed with its controls shown as escapes.
int complain(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", kProgram, zorvana::printableText(message).c_str());
  return 1;
}

// What the game kept for the player, told once the terminal is theirs again: the
// words solved (for a player at a terminal, or who asked), and any trouble with the
// progress kept.
void tellWhatWasKept(const zorvana::session::SessionLog& log, const pf::CommandLine& line) {
  for (const std::string& warning : log.warnings()) complain(warning);
  if (isatty(STDOUT_FILENO) != 0 || line.printWords) std::fputs(log.wordsText().c_str(), stdout);
  std::fflush(stdout);
}

std::optional<std::filesystem::path> progressFolderOfThisProcess() {
  const auto data = pf::dataFolder(pf::environmentOfThisProcess());
  if (!data) return std::nullopt;
  return pf::progressFolder(*data);
}

int play(const std::filesystem::path& folder, const pf::CommandLine& line) {
  if (chdir(folder.c_str()) != 0) return complain("cannot play in " + folder.string());
  zorvana::session::SessionLog log(progressFolderOfThisProcess());
  zorvana::host::PosixFileStore files;
  // Opens the sound device in the background; null when the game is built silent, and
  // for a player over ssh, whose sound would come out of this computer, not theirs.
  const auto sound = zorvana::host::sessionIsRemote() ? nullptr : zorvana::makeSystemToneSink();
  // Each way out leaves this block first, so the terminal is back before anything is said.
  try {
    // A file that cannot be used (another user's link, a FIFO, one the player may not
    // write) is told while the shell's screen is still there.
    for (const zorvana::GameFile& file : zorvana::kGameFiles) files.openAhead(file.name, file.access);
    std::string failure;
    int status = 0;
    {
      zorvana::terminal::TerminalBackend backend(sound.get());
      zorvana::Console console(backend, files);
      zorvana::Game game(console);
      game.plan = {line.inOrder ? zorvana::ChoiceOrder::InFile : zorvana::ChoiceOrder::Random, &log};
      status = zorvana::runGame(game);
      if (status == zorvana::kUndefinedErrorStatus) failure = console.lastFailure();
    }
    tellWhatWasKept(log, line);
    if (const std::string ending = pf::undefinedErrorText(failure, folder); !ending.empty()) complain(ending);
    return status;
  } catch (const zorvana::terminal::TerminalEnd& end) {
    // The terminal is back and the records of a win written: the signal that ended the
    // game now does what it does, a core for SIGQUIT among it.
    tellWhatWasKept(log, line);
    if (const int signal = end.signalToFinish(); signal != 0) zorvana::host::endBySignal(signal);
    return end.exitStatus();
  } catch (const std::exception& failure) {
    // A game that cannot start (StartupError), a file that cannot be used, or worse.
    return complain(pf::failureText(failure));
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  const pf::CommandLine line =
      pf::parseCommandLine(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
  if (const auto status = pf::answerWithoutPlaying(line, kProgram)) return *status;
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    return complain("standard input and standard output must be a terminal");
  }
  const pf::PlayFolder place = pf::playFolderOfThisProcess(line);
  if (!place.problem.empty()) return complain(place.problem);
  return play(place.folder, line);
}
