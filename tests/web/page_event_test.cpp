// SPDX-License-Identifier: GPL-2.0-or-later
// The page's events as the game reads them: the fields of a line, a tap's pixel and a
// key's modifiers, whatever the page (or a script in it) hands over.
#include "web/page_event.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvana::web {
namespace {

TEST(PageEvent, ALineIsReadIntoItsFourFieldsAndMissingOnesAreEmpty) {
  const std::string key = "key\tArrowUp\tArrowUp\tshift,ctrl";
  const PageEvent read = pageEventOf(key);
  EXPECT_EQ(read.kind, "key");
  EXPECT_EQ(read.first, "ArrowUp");
  EXPECT_EQ(read.second, "ArrowUp");
  EXPECT_EQ(read.third, "shift,ctrl");

  const PageEvent again = pageEventOf("again");
  EXPECT_EQ(again.kind, "again");
  EXPECT_TRUE(again.first.empty() && again.second.empty() && again.third.empty());

  // No event of the page has a fifth field: one is dropped.
  EXPECT_EQ(pageEventOf("tap\t1\t2\t3\t4").third, "3");
}

TEST(PageEvent, OnlyAPlainWholeNumberIsAPixel) {
  const struct {
    std::string_view field;
    int pixel;
  } cases[] = {{"0", 0},   {"639", 639}, {"", -1},           {"-1", -1},          {"12px", -1},
               {" 5", -1}, {"1.5", -1},  {"999999", 999999}, {"99999999999", -1}, {"4294967296", -1}};
  for (const auto& c : cases) EXPECT_EQ(wholeNumberOf(c.field), c.pixel) << c.field;
}

TEST(PageEvent, TheModifiersAreThoseTheKeyEventNames) {
  const keys::Held none = heldIn("");
  EXPECT_FALSE(none.shift || none.ctrl || none.alt);
  const keys::Held all = heldIn("alt,shift,ctrl");
  EXPECT_TRUE(all.shift && all.ctrl && all.alt);
  const keys::Held shift = heldIn("shift");
  EXPECT_TRUE(shift.shift);
  EXPECT_FALSE(shift.ctrl || shift.alt);
}

}  // namespace
}  // namespace zorvana::web
