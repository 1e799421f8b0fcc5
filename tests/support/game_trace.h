// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A whole game as the player meets it, in one text: every frame put in front of the
// player (the shown page's characters and both colour layers, the cursor when it is shown), every
// tone, and the bytes of every file whenever they change, each stamped with the
// virtual time. Two runs that differ in nothing the player could see, hear or find
// in the folder give the same text, however often the game looks at its keys.
//
//   ScriptedGame g;  ...files and keys...
//   GameTrace trace(g);          // before the run
//   g.run();
//   EXPECT_TRUE(matchesStoredTrace("my_session", trace.finish()));
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "console/tone_sink.h"
#include "support/scripted_game.h"

namespace zorvana::testing {

class GameTrace : private ToneSink {
 public:
  // Attaches to the game's back end (its present hook and its tone sink) and files.
  explicit GameTrace(ScriptedGame& game);
  GameTrace(const GameTrace&) = delete;
  GameTrace& operator=(const GameTrace&) = delete;
  ~GameTrace() override;

  // After the run: notes the files as they are left and how the run ended; the whole trace.
  std::string finish();

 private:
  struct FrameRow {
    std::string text, foreground, background;
    friend bool operator==(const FrameRow&, const FrameRow&) = default;
  };

  void play(const Tone& tone) override;
  void notePresent(const TextScreen& screen);
  void noteFileChanges();
  void stamp();

  ScriptedGame& game_;
  std::ostringstream out_;
  std::string shownState_;
  std::vector<FrameRow> shownRows_;
  std::map<std::string, MemoryFileStore::Bytes> seenFiles_;
};

// Compares a trace with the one stored under tests/replay/traces/<name>.trace. On a
// difference it writes the new trace beside the build's test programs and shows the
// first lines that differ. ZORVANA_UPDATE_TRACES=1 stores the new trace instead.
::testing::AssertionResult matchesStoredTrace(const std::string& name, const std::string& trace);

}  // namespace zorvana::testing
