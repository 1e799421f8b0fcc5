#include <gtest/gtest.h>

#include "console/keys.h"
#include "support/screen_text.h"
#include "support/scripted_game.h"

namespace zorvana::testing {
namespace {

TEST(GameFlow, EscDuringPlayEndsTheProgramAndClosesTheFiles) {
  ScriptedGame g;
  g.withPuzzles({{"HOLAS", "hello"}}).withRecords();
  g.startFirstPuzzle();
  g.backend.press(keys::kEsc);
  g.run();
  ASSERT_TRUE(g.ended());
  EXPECT_EQ(*g.exitStatus, 0);
  EXPECT_EQ(g.files.openCount(), 0);
  EXPECT_EQ(g.screen().width(), 40);
}

}  // namespace
}  // namespace zorvana::testing
