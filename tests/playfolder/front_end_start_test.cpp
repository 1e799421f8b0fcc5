// SPDX-License-Identifier: GPL-2.0-or-later
#include "playfolder/front_end_start.h"

#include <gtest/gtest.h>

namespace zorvana::playfolder {
namespace {

// What the terminal game and the window game both say on standard error after
// "UNDEFINED ERROR": the failure and the folder, or nothing when none was noted.
TEST(UndefinedErrorText, NamesTheFailureAndTheFolderOrSaysNothing) {
  EXPECT_EQ(undefinedErrorText("tk5vorn.spd: No space left on device", "/srv/spanish"),
            "the game ended on an error: tk5vorn.spd: No space left on device (in /srv/spanish)");
  EXPECT_EQ(undefinedErrorText("", "/srv/spanish"), "");
}

}  // namespace
}  // namespace zorvana::playfolder
