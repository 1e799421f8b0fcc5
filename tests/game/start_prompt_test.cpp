// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/keys.h"
#include "support/screen_text.h"
#include "support/scripted_game.h"

namespace zorvana::testing {
namespace {

int beepCount(const HeadlessBackend& backend) {
  return static_cast<int>(
      std::count_if(backend.tones().begin(), backend.tones().end(), [](const Tone& t) { return t.isBeep; }));
}

ScriptedGame& atStartPrompt(ScriptedGame& g) {
  g.withPuzzles({{"HOLAS", "hello"}}).withRecords();
  g.backend.press(Key::Esc);  // past the title screen
  return g;
}

TEST(StartPrompt, ShowsTheStartKeyOverTheScramblingNotice) {
  ScriptedGame g;
  atStartPrompt(g).run();
  ASSERT_TRUE(g.scriptEnded);
  EXPECT_EQ(rowText(g.screen(), 0, 16, 11, 30), " Type <F7> to start ");
  EXPECT_EQ(foregroundRow(g.screen(), 0, 16).substr(10, 20), "222222uuuu2222222222");
  EXPECT_EQ(backgroundRow(g.screen(), 0, 16).substr(10, 20), std::string(20, '0'));
  const auto& tones = g.backend.tones();
  ASSERT_FALSE(tones.empty());
  EXPECT_DOUBLE_EQ(tones.back().frequency_hz, 5000);
  EXPECT_DOUBLE_EQ(tones.back().duration_s, 8 * kTickSeconds);
}

TEST(StartPrompt, TheScramblingNoticeBlinksUntilThePromptAndTheBoxStaysDark) {
  ScriptedGame g;
  atStartPrompt(g);
  // Row 16 as every 40-column frame shows it, from the first scramble pass to the prompt.
  std::vector<std::string> notices;
  g.backend.onPresent = [&](const TextScreen& s) {
    if (s.width() != 40) return;
    notices.push_back(rowText(s, 0, 16, 11, 29) + "|" + foregroundRow(s, 0, 16).substr(10, 19) + "|" +
                      backgroundRow(s, 0, 16).substr(10, 19));
  };
  g.run();
  ASSERT_TRUE(g.scriptEnded);
  ASSERT_GE(notices.size(), 73U);
  // Blinking red on green until the prompt is written over it, at the last frame.
  const std::string notice = "  scrambling word  |" + std::string(19, 'k') + "|" + std::string(19, '2');
  for (std::size_t i = 0; i + 1 < notices.size(); ++i) EXPECT_EQ(notices[i], notice) << "frame " << i;
  // The tiles stay hidden, black on black, until F7.
  for (int cell = 1; cell <= 6; ++cell) {
    const int row = cell <= 3 ? 9 : 11;
    const int column = 18 + 2 * ((cell - 1) % 3);
    EXPECT_EQ(g.screen().cell(0, row, column).attribute, (Attribute{0, false, 0})) << "cell " << cell;
  }
}

TEST(StartPrompt, OnlyF7OrACapitalAStartThePuzzle) {
  struct Case {
    Key key;
    bool starts = false;
  };
  const Case cases[] = {
      {Key::F7, true},
      {Key::plain('A'), true},
      {Key::plain('a'), false},
      {Key::Enter, false},
      {Key::Esc, false},
      {Key::Down, false},
      {Key::F1, false},
      {Key::F8, false},
      // On a touch screen a tap anywhere on the screen is the F7 the prompt asks for.
      {Key::tapAt(Tap{18, 36}), true},
      {Key::tapAt(Tap{0, 0}), true},
  };
  for (const auto& c : cases) {
    ScriptedGame g;
    atStartPrompt(g);
    g.backend.press(c.key).press(Key::Esc);
    g.run();
    const std::string name = keyName(c.key);
    if (c.starts) {
      // Esc in play ends the game without a word.
      EXPECT_TRUE(g.ended()) << name;
      EXPECT_EQ(beepCount(g.backend), 0) << name;
    } else {
      // Esc at the prompt is just another wrong key: it beeps too, and the prompt stays.
      EXPECT_FALSE(g.ended()) << name;
      EXPECT_EQ(beepCount(g.backend), 2) << name;
      EXPECT_EQ(rowText(g.screen(), 0, 16, 11, 30), " Type <F7> to start ") << name;
    }
  }
}

TEST(StartPrompt, KeysTypedBehindTheStartKeyAreDiscarded) {
  ScriptedGame g;
  atStartPrompt(g);
  g.backend.typeAhead({Key::F7, Key::Esc, Key::Esc});
  g.run();
  EXPECT_FALSE(g.ended()) << "the Esc keys typed behind F7 must not reach the play loop";
  EXPECT_TRUE(g.scriptEnded);
}

}  // namespace
}  // namespace zorvana::testing
