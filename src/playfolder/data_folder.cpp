// SPDX-License-Identifier: GPL-2.0-or-later
#include "playfolder/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace zorvana::playfolder {
namespace {

// An unset variable and one set to nothing both come back as empty text, which isAbsolute then
// turns down.
std::string variable(const char* name) {
  const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read before any thread starts
  return value != nullptr ? value : "";
}

bool isAbsolute(const std::string& path) {
  return !path.empty() && path.front() == '/';
}

}  // namespace

Environment environmentOfThisProcess() {
  Environment environment;
  environment.xdgDataHome = variable("XDG_DATA_HOME");
  environment.home = variable("HOME");
  // getpwuid gives null when the user has no entry; passwordHome then stays empty and dataFolder
  // passes over it.
  if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) {
    environment.passwordHome = user->pw_dir;
  }
  return environment;
}

std::optional<std::filesystem::path> dataFolder(const Environment& environment) {
  if (isAbsolute(environment.xdgDataHome))
    return std::filesystem::path(environment.xdgDataHome) / kFolderName;
  // With XDG_DATA_HOME set to "data", HOME empty and a password home of /home/pupil, the result is
  // /home/pupil/.local/share/zorvana-letter-box.
  for (const std::string& home : {environment.home, environment.passwordHome}) {
    if (isAbsolute(home)) return std::filesystem::path(home) / ".local" / "share" / kFolderName;
  }
  return std::nullopt;
}

}  // namespace zorvana::playfolder
