// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Text from outside (a file's name, a line of a series, the terminal's type) made
// safe to print in a message on a terminal: control characters and escape
// sequences, the C1 controls, the bidirectional controls and the line and paragraph
// separators are shown as escapes, so that no such text can move the cursor,
// retitle or clear the terminal, reverse what follows or break the message's line.
// A backslash is doubled, so that an escape always means what it says.
#include <string>
#include <string_view>

namespace zorvana {

// UTF-8 in, UTF-8 out: a byte that is not part of valid UTF-8 becomes \xNN, a
// control below 0x80 \xNN (Esc is \x1b), any other character to be shown as an
// escape \u{NNNN}.
std::string printableText(std::string_view text);

}  // namespace zorvana
