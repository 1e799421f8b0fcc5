// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How the game opens a file of its folder, a folder that a class may share with
// others who can put anything there under any name:
// - never waiting: a FIFO opens at once, to be refused, where a plain open would wait
//   for a writer for ever;
// - only a regular file: a FIFO, a device or a folder is refused;
// - through a symbolic link only when the link is the player's own or root's, so that
//   another user's link cannot turn a record's write into a write to some file of the
//   player's elsewhere;
// - only a file of one name: a second name may be another user's hard link;
// - a missing file is made, but never through a link that leads nowhere, and in a
//   folder its group may write to, the group may write the new file too; a record
//   file is made holding the records that a first win beats.
// Every refusal is a FileFailure naming the file and the reason.
#include <sys/types.h>

#include <string>

#include "console/file_store.h"

namespace zorvana::host {

enum class WhenMissing { Create, Fail };

// The descriptor of `name` (relative to the current directory), open for `access`.
int openGameFile(const std::string& name, FileAccess access, WhenMissing missing = WhenMissing::Create);
// The same, `name` relative to the folder `folder` (a descriptor).
int openGameFileIn(int folder, const std::string& name, FileAccess access,
                   WhenMissing missing = WhenMissing::Create);

// Gives a file just made in `folderDescriptor`'s folder to that folder's group,
// writable by it, when the folder is writable by its group (a class's shared
// folder); leaves it as made otherwise. Best effort: a group the player is not in
// stays as it was.
void shareWithFolderGroup(int fileDescriptor, int folderDescriptor);

// The user's name, or "uid N" where the system knows no name for it.
std::string userName(uid_t uid);

// Whether a symbolic link that `owner` made may be followed for this player.
bool linkMayBeFollowed(uid_t owner);

}  // namespace zorvana::host
