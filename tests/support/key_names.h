// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Keys by name, so that a failing test says which key it was: "F7", "Esc", "'x'",
// "code 1", "scan 90", "tap 3,4".
#include <iosfwd>
#include <string>

#include "console/keys.h"

namespace zorvana {

std::string keyName(Key key);
// How GoogleTest prints a key.
void PrintTo(Key key, std::ostream* out);

}  // namespace zorvana
