// SPDX-License-Identifier: GPL-2.0-or-later
#include "screen/side_panels.h"

#include <gtest/gtest.h>

#include "screen/key_legend.h"

#include "support/screen_text.h"
#include "support/scripted_game.h"

namespace zorvana::testing {
namespace {

// Draws the key legend and the side panels on an otherwise empty page and checks their text, their
// colours and the console state they leave for the next drawing. No play is started, so the boxes
// must come out without any numbers.
TEST(KeyLegend, IndicatorsShowTheSwitches) {
  struct Case {
    Switch value;
    std::string text;
    std::string layer;
  };
  for (const auto& c : {Case{Switch::Off, "OFF", "ccc"}, Case{Switch::On, "ON ", "aaa"}}) {
    ScriptedGame g;
    g.console.setTextWidth(40);
    // Colours the legend does not end with, so the black background and the final green on black
    // must come from drawKeyLegend itself.
    g.console.setColors(9, 3);
    // Both switches get the same value, so rows 20 and 22 can share one expectation.
    drawKeyLegend(g.console, Settings{c.value, c.value});
    for (const int row : {20, 22}) {
      EXPECT_EQ(rowText(g.screen(), 0, row, 38, 40), c.text) << row;
      EXPECT_EQ(foregroundRow(g.screen(), 0, row).substr(37, 3), c.layer) << row;
      EXPECT_EQ(backgroundRow(g.screen(), 0, row).substr(37, 3), "000") << row;
    }
    EXPECT_EQ(g.screen().foreground(), 2);
    EXPECT_EQ(g.screen().background(), 0);
  }
}

TEST(SidePanels, TheBoxesWaitForTheRecordsAndTheClockAndTheColoursEndYellowOnBlack) {
  ScriptedGame g;
  g.console.setTextWidth(40);
  drawSidePanels(g.console);
  EXPECT_EQ(rowText(g.screen(), 0, 10, 2, 8), "╠═════╣");
  EXPECT_EQ(rowText(g.screen(), 0, 11, 2, 8), "║     ║") << "the records show them";
  EXPECT_EQ(rowText(g.screen(), 0, 16, 2, 8), "║     ║");
  EXPECT_EQ(rowText(g.screen(), 0, 12, 32, 38), "║     ║") << "the clock waits for its first refresh";
  EXPECT_EQ(g.console.cursorRow(), 5);
  EXPECT_EQ(g.console.cursorColumn(), 1);
  EXPECT_EQ(g.screen().foreground(), 14);
  EXPECT_EQ(g.screen().background(), 0);
}

}  // namespace
}  // namespace zorvana::testing
