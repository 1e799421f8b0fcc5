// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The shown page as text, which the page keeps beside its canvas for screen readers.
#include <string>

#include "console/text_screen.h"

namespace zorvana::web {

// Every row of the shown page as a line of UTF-8, as it is seen (a character in the
// colour of its background is a blank), its trailing blanks dropped.
[[nodiscard]] std::string pageTextOf(const TextScreen& screen);

}  // namespace zorvana::web
