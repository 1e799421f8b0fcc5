// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How the game reaches the folder it plays in, when others may rename and relink
// the folders on the way while it does: the path is walked once, one name at a
// time, each opened on its own without following it, and a symbolic link followed
// only when it is the player's own or root's, read from the very link whose owner
// was judged. What is reached is held by its descriptor: everything after works
// relative to it and never looks the path up again, so a folder swapped for another
// meanwhile is not the one played in.
#include <string>

#include "host/descriptor.h"

namespace zorvana::host {

enum class MissingFolders { Stop, Make };

struct FolderReached {
  Descriptor folder;     // a path descriptor of the folder, when it was reached
  bool missing = false;  // a folder on the way is not there yet (with Stop: nothing made)
  std::string problem;   // why the way is refused, for the player; empty otherwise
};

// Where a walk starts and what it is to reach, as the player names them.
struct FolderWay {
  int start;                 // the folder a relative path starts from (a descriptor)
  std::string startShownAs;  // that folder's name
  std::string path;          // absolute, or relative to `start`
  std::string shownAs;       // the folder the path names
};

// Walks the way, making each folder that is missing with Make.
FolderReached walkToFolder(const FolderWay& way, MissingFolders missing);

}  // namespace zorvana::host
