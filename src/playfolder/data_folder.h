// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The player's own data folder, as the desktop's conventions place it.
#include <filesystem>
#include <optional>
#include <string>

namespace zorvana::playfolder {

inline constexpr const char* kFolderName = "zorvana-letter-box";

// What the data folder is found from; empty where not set.
struct Environment {
  std::string xdgDataHome;   // $XDG_DATA_HOME
  std::string home;          // $HOME
  std::string passwordHome;  // the home of the user in the password database
};

Environment environmentOfThisProcess();

// $XDG_DATA_HOME/zorvana-letter-box, else ~/.local/share/zorvana-letter-box, the
// home taken from $HOME or else from the password database. Relative or empty
// settings are ignored as if they were not set, so that the folder never depends on
// where the game happens to be started; none when no absolute home is known.
std::optional<std::filesystem::path> dataFolder(const Environment& environment);

}  // namespace zorvana::playfolder
