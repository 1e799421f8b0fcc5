// SPDX-License-Identifier: GPL-2.0-or-later
// A key is the PC's character or extended key, or a tap: the three never pass for
// one another, even where their codes agree.
#include "console/keys.h"

#include <gtest/gtest.h>

#include "support/key_names.h"

namespace zorvana {
namespace {

TEST(Keys, ACharacterAnExtendedKeyAndATapAreNeverTheSameKey) {
  // F7 is scan code 65 and a capital A is character code 65.
  EXPECT_NE(Key::F7, Key::plain('A'));
  EXPECT_NE(Key::plain('\0'), Key::Unknown) << "NUL typed is no unknown extended key";
  EXPECT_NE(Key::tapAt({0, 0}), Key::Unknown);
  EXPECT_NE(Key::tapAt({0, 0}), Key::plain('\0'));
  EXPECT_EQ(Key{}, Key::extended(0)) << "a key made with nothing said is the unknown key";
  EXPECT_EQ(Key::tapAt({3, 4}), Key::tapAt({3, 4}));
  EXPECT_NE(Key::tapAt({3, 4}), Key::tapAt({4, 3}));
}

TEST(Keys, EachKindAnswersOnlyForItself) {
  const Key a = Key::plain('a');
  EXPECT_TRUE(a.isCharacter());
  EXPECT_FALSE(a.isExtended() || a.isTap());
  EXPECT_EQ(a.character(), 'a');
  EXPECT_EQ(a.scanCode(), 0);

  EXPECT_TRUE(Key::F12.isExtended());
  EXPECT_EQ(Key::F12.scanCode(), 134);
  EXPECT_EQ(Key::F12.character(), '\0');

  const Key tap = Key::tapAt({49, 159});  // the last half cell of an 80-column page
  EXPECT_TRUE(tap.isTap());
  EXPECT_EQ(tap.tap(), (Tap{49, 159}));
  EXPECT_EQ(tap.character(), '\0');
  EXPECT_EQ(tap.scanCode(), 0);
  EXPECT_EQ(Key::Up.tap(), Tap{});
  // Off any page the game has, a tap stays off it rather than wrapping back on.
  EXPECT_EQ(Key::tapAt({300, -2}).tap(), (Tap{255, 255}));
}

}  // namespace
}  // namespace zorvana
