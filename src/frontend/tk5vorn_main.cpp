// The game in the terminal it is started from, played in the folder that the
// command line, the current directory or the player's data folder gives.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <span>
#include <string>

#include "audio/system_tone_sink.h"
#include "console/console.h"
#include "game/game.h"
#include "game/game_flow.h"
#include "host/posix_file_store.h"
#include "playfolder/command_line.h"
#include "playfolder/play_folder.h"
#include "terminal/terminal_backend.h"
#include "terminal/terminal_end.h"

namespace {

namespace pf = zorvana::playfolder;

constexpr const char* kProgram = "tk5vorn";

int complain(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
  return 1;
}

// A record file the game cannot open: which one, where, and what to do about it.
int complainOfFile(const zorvana::FileFailure& failure) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  return complain("cannot use " + (folder / failure.fileName()).string() + ": " + failure.reason() +
                  " (the game keeps its records beside the series; --folder DIR plays in another folder)");
}

bool playerIsRemote() {
  const char* connection = std::getenv("SSH_CONNECTION");  // NOLINT(concurrency-mt-unsafe): before any thread
  return connection != nullptr && *connection != '\0';
}

int play(const std::filesystem::path& folder) {
  if (chdir(folder.c_str()) != 0) return complain("cannot play in " + folder.string());
  zorvana::host::PosixFileStore files;
  // Opens the sound device in the background; null when the game is built silent, and
  // for a player over ssh, whose sound would come out of this computer, not theirs.
  const auto sound = playerIsRemote() ? nullptr : zorvana::makeSystemToneSink();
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
    return complainOfFile(failure);
  } catch (const std::exception& error) {
    return complain(error.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  const pf::CommandLine line =
      pf::parseCommandLine(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
  switch (line.request) {
    case pf::Request::ShowHelp:
      std::fputs(pf::helpText(kProgram).c_str(), stdout);
      return 0;
    case pf::Request::ShowVersion:
      std::fputs(pf::versionText(kProgram).c_str(), stdout);
      return 0;
    case pf::Request::Refuse:
      std::fprintf(stderr, "%s: %s\n%s\n", kProgram, line.problem.c_str(), pf::usageLine(kProgram).c_str());
      return pf::kUsageExitStatus;
    case pf::Request::Play:
      break;
  }
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    return complain("standard input and standard output must be a terminal");
  }
  std::error_code error;
  pf::FolderRequest request;
  request.givenFolder = line.folder;
  request.currentDirectory = std::filesystem::current_path(error);
  if (error) return complain("cannot tell the current directory: " + error.message());
  request.environment = pf::environmentOfThisProcess();
  request.seriesPlaces = pf::installedSeriesPlaces(pf::thisProgramFile());
  const pf::PlayFolder place = pf::findPlayFolder(request);
  if (!place.problem.empty()) return complain(place.problem);
  return play(place.folder);
}
