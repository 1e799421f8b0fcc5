#include "playfolder/front_end_start.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "console/console_failure.h"
#include "console/printable_text.h"

namespace zorvana::playfolder {

std::optional<int> answerWithoutPlaying(const CommandLine& line, const std::string& program) {
  switch (line.request) {
    case Request::ShowHelp:
      std::fputs(helpText(program).c_str(), stdout);
      return 0;
    case Request::ShowVersion:
      std::fputs(versionText(program).c_str(), stdout);
      return 0;
    case Request::Refuse:
      // The problem quotes the command line, which may hold controls: shown as escapes.
      std::fprintf(stderr, "%s: %s\n%s\n", program.c_str(), printableText(line.problem).c_str(),
                   usageLine(program).c_str());
      return kUsageExitStatus;
    case Request::Play:
      break;
  }
  return std::nullopt;
}

PlayFolder playFolderOfThisProcess(const CommandLine& line) {
  std::error_code error;
  FolderRequest request;
  request.givenFolder = line.folder;
  request.currentDirectory = std::filesystem::current_path(error);
  if (error) return PlayFolder{{}, "cannot tell the current directory: " + error.message()};
  request.environment = environmentOfThisProcess();
  request.seriesPlaces = installedSeriesPlaces(thisProgramFile());
  return findPlayFolder(request);
}

std::string failureText(const std::exception& failure) {
  const auto* file = dynamic_cast<const FileFailure*>(&failure);
  if (file == nullptr) return failure.what();
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  return "cannot use " + (folder / file->fileName()).string() + ": " + file->reason() +
         " (the game keeps its records beside the series; --folder DIR plays in another folder)";
}

}  // namespace zorvana::playfolder
