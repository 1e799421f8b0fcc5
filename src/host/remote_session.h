// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Whether the player sits at another computer, over ssh: the pieces of a key's escape
// sequence may then arrive apart, and the sound of this computer would not reach them.
namespace zorvana::host {

// True when SSH_CONNECTION or SSH_CLIENT is set and not empty. Read before any thread starts.
bool sessionIsRemote();

}  // namespace zorvana::host
