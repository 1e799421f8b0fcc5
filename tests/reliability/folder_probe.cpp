// SPDX-License-Identifier: GPL-2.0-or-later
// A start of the game up to its first screen, as the runner makes it for the
// terminal and the window game: the play folder of the command line, entered by its
// descriptor, and the game's files opened ahead. Says where it would play ("played DIR", the folder as
// the system finds it from the inside) or why it would not ("refused ..."): the
// subject of the test that swaps the folder for a link while games start.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <exception>
#include <span>
#include <vector>

#include "game/game_files.h"
#include "host/posix_file_store.h"
#include "playfolder/front_end_start.h"

namespace pf = zorvana::playfolder;

int main(int argc, char** argv) {
  const pf::CommandLine line =
      pf::parseCommandLine(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
  const pf::PlayFolder place = pf::playFolderOfThisProcess(line);
  if (!place.problem.empty()) {
    std::printf("refused %s\n", place.problem.c_str());
    return 1;
  }
  if (fchdir(place.descriptor.get()) != 0) {
    std::printf("refused: cannot enter the folder\n");
    return 1;
  }
  zorvana::host::PosixFileStore files;
  try {
    for (const zorvana::GameFile& file : zorvana::kGameFiles) files.openAhead(file.name, file.access);
  } catch (const std::exception& failure) {
    std::printf("refused %s\n", failure.what());
    return 1;
  }
  std::vector<char> folder(PATH_MAX + 1);
  if (getcwd(folder.data(), folder.size()) == nullptr) return 2;
  std::printf("played %s\n", folder.data());
  return 0;
}
