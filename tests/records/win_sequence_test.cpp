#include "game/win_sequence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "console/keys.h"
#include "console/tone_sink.h"
#include "game/error_handler.h"
#include "game/game.h"
#include "game/play_keys.h"
#include "records/records.h"
#include "support/known_board.h"
#include "support/screen_text.h"
#include "support/scripted_game.h"
#include "support/tone_list.h"

namespace zorvana::testing {
namespace {

using Bytes = MemoryFileStore::Bytes;

enum class WinEnd { Quit, NextPuzzle, StillWaiting };

// A puzzle just solved in 42 moves at 03:07, on a play screen stand-in; the
// records on file are as after F10 unless a test says otherwise.
struct SolvedPuzzle {
  explicit SolvedPuzzle(std::int16_t recordMoves = 999, const std::string& recordTime = "59:59") {
    solvedWith(recordMoves, recordTime);
  }
  void solvedWith(std::int16_t recordMoves, const std::string& recordTime) {
    g.withRecords(recordMoves, recordTime);
    g.console.setTextWidth(40);
    g.game.records.open(g.console);
    g.console.setColors(2, 0);
    g.console.moveCursor(9, 18);
    g.console.writeText("H O L");
    g.console.setCursorVisible(false);
  }
  WinEnd finish() {
    try {
      if (runWinSequence(g.game, result) == WinChoice::PlayAgain) return WinEnd::NextPuzzle;
      exitStatus = 0;
      return WinEnd::Quit;
    } catch (const ProgramEnd& end) {
      exitStatus = end.exitStatus();
      return WinEnd::Quit;
    } catch (const ScriptEnded&) {
      return WinEnd::StillWaiting;
    }
  }
  ScriptedGame g;
  Result result{42, "03:07"};
  int exitStatus = -1;
};

struct WinSequenceTest : ::testing::Test, SolvedPuzzle {};

std::string blankPage() {
  std::string page;
  for (int row = 1; row <= 25; ++row) page += std::string(40, ' ') + (row < 25 ? "\n" : "");
  return page;
}

TEST_F(WinSequenceTest, TheCelebrationPlaysEightRisingSweepsAndTheClosingSweep) {
  EXPECT_EQ(finish(), WinEnd::StillWaiting);
  struct Expected {
    double frequency_hz;
    double ticks;
  };
  std::vector<Expected> expected;
  for (int base = 600; base <= 1300; base += 100) {
    for (int step = 0; step < 16; ++step) expected.push_back({base + 40.0 * step, base / 900.0});
  }
  for (int f = 360; f <= 1510; f += 10) expected.push_back({double(f), 1.0});
  for (int f = 1510; f >= 360; f -= 10) expected.push_back({double(f), 1.0});

  const auto& tones = g.backend.tones();
  ASSERT_EQ(tones.size(), expected.size());
  for (std::size_t i = 0; i < tones.size(); ++i) {
    EXPECT_EQ(tones[i].frequency_hz, expected[i].frequency_hz) << "tone " << i;
    EXPECT_NEAR(ticksOf(tones[i]), expected[i].ticks, 1e-9) << "tone " << i;
    EXPECT_FALSE(tones[i].isBeep);
    if (i > 0) {
      EXPECT_NEAR(tones[i].start_s, tones[i - 1].end_s(), 1e-9) << "back to back, tone " << i;
    }
  }
  EXPECT_NEAR(ticksOf(tones[0]), 0.67, 0.005);
  EXPECT_NEAR(ticksOf(tones[127]), 1.44, 0.005);
  EXPECT_NEAR(tones.back().end_s() - tones[128].start_s, 12.7, 0.1);
}

TEST_F(WinSequenceTest, TheGridBlinksInNineColoursAroundTheUntouchedWord) {
  std::vector<Attribute> gridColours;
  bool wordKept = true;
  bool gridWhole = true;
  g.backend.onPresent = [&](const TextScreen& screen) {
    const Attribute corner = screen.cell(0, 8, 17).attribute;
    if (gridColours.empty() || !(gridColours.back() == corner)) gridColours.push_back(corner);
    if (screen.cell(0, 8, 17).code == ' ') return;  // the message screen
    wordKept = wordKept && screen.cell(0, 9, 18).code == 'H' && screen.cell(0, 9, 20).code == 'O' &&
               screen.cell(0, 9, 22).code == 'L';
    gridWhole = gridWhole && rowText(screen, 0, 10, 17, 23) == "╠═╬═╬═╣" &&
                screen.cell(0, 12, 23).attribute == corner && screen.cell(0, 11, 19).attribute == corner;
  };
  EXPECT_EQ(finish(), WinEnd::StillWaiting);
  const std::vector<Attribute> expected = {
      {1, true, 0}, {2, true, 0}, {3, true, 0},  {4, true, 0},  {5, true, 0},
      {6, true, 0}, {9, true, 0}, {10, true, 0}, {14, true, 0}, {7, false, 0},
  };
  EXPECT_EQ(gridColours, expected);
  EXPECT_TRUE(wordKept) << "the letters inside the grid stay as they were";
  EXPECT_TRUE(gridWhole);
}

TEST_F(WinSequenceTest, WithTheCelebrationOffOneBeepAndTheMessageAtOnce) {
  g.game.settings.noise = Switch::Off;
  std::vector<TextScreen> shown;
  g.backend.onPresent = [&](const TextScreen& screen) { shown.push_back(screen); };
  EXPECT_EQ(finish(), WinEnd::StillWaiting);
  ASSERT_EQ(g.backend.tones().size(), 1U);
  EXPECT_TRUE(g.backend.tones()[0].isBeep);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(rowText(shown.front(), 0, 6, 8, 31), "  YOU HOLD TWO RECORDS  ")
      << "the first frame shown is the message";
  EXPECT_EQ(rowText(shown.front(), 0, 9, 18, 22), "     ") << "the board is gone";
}

TEST_F(WinSequenceTest, EscStoresTheBeatenRecordsClosesTheFilesAndEnds) {
  g.files.put(kMovesRecordFileName, Bytes{0xE7, 0x03, 0x20, 'x', 'y'});
  g.files.put(kSpeedRecordFileName, std::string("59:59tail"));
  g.backend.press(keys::kEsc);
  EXPECT_EQ(finish(), WinEnd::Quit);
  EXPECT_EQ(exitStatus, 0);
  EXPECT_EQ(g.files.bytes(kMovesRecordFileName), (Bytes{0x2A, 0x00, 0x20, 'x', 'y'}));
  EXPECT_EQ(g.files.text(kSpeedRecordFileName), "03:07tail");
  EXPECT_EQ(g.files.openCount(), 0);
  EXPECT_EQ(pageText(g.screen(), 0), blankPage());
  EXPECT_FALSE(g.screen().cursorVisible());
}

TEST_F(WinSequenceTest, EnterStoresTheRecordsAndAsksForTheNextPuzzle) {
  g.backend.press(keys::kEnter);
  EXPECT_EQ(finish(), WinEnd::NextPuzzle);
  EXPECT_EQ(g.game.records.moves(), 42);
  EXPECT_EQ(g.game.records.speedField(), "03:07");
  EXPECT_EQ(g.files.bytes(kMovesRecordFileName), (Bytes{0x2A, 0x00, 0x20}));
  EXPECT_EQ(g.files.text(kSpeedRecordFileName), "03:07");
  EXPECT_EQ(g.files.openCount(), 2) << "the files stay open for the next puzzle";
  EXPECT_EQ(pageText(g.screen(), 0), blankPage());
  EXPECT_FALSE(g.screen().cursorVisible());
}

TEST_F(WinSequenceTest, ADriveNotReadyWhileStoringARecordIsReportedAndTheWriteMadeAgain) {
  g.game.settings.noise = Switch::Off;
  g.console.setFailureHandler([this](FailureKind kind) { handleRunError(g.game, kind); });
  bool failed = false;
  g.files.setFaultHook([&](int, FileOperation operation, const std::string&) -> std::optional<FileFault> {
    if (failed || operation != FileOperation::Write) return std::nullopt;
    failed = true;
    return FileFault{FailureKind::DriveNotReady};
  });
  bool reported = false;
  g.backend.onPresent = [&](const TextScreen& screen) {
    reported = reported || rowText(screen, 0, 1, 26, 39) == "DISK NOT READY";
  };
  g.backend.press(keys::kEnter).press(keys::kEnter, 1.0);  // the player reads the message first
  EXPECT_EQ(finish(), WinEnd::NextPuzzle);
  EXPECT_TRUE(reported) << "on the cleared win screen";
  EXPECT_EQ(g.files.bytes(kMovesRecordFileName), (Bytes{0x2A, 0x00, 0x20}));
  EXPECT_EQ(g.files.text(kSpeedRecordFileName), "03:07");
}

// A web page can be reloaded or closed on the win screen with no word to the game:
// there the beaten records are on file before the celebration; elsewhere they are
// stored when the win screen is left, as always.
TEST_F(WinSequenceTest, WhereTheGameCanEndUnwarnedTheRecordsAreStoredBeforeTheCelebration) {
  for (const bool unwarned : {true, false}) {
    SolvedPuzzle solved;
    solved.g.backend.endsUnwarned = unwarned;
    // What the files hold when the first tone of the celebration sounds.
    struct FirstTone : ToneSink {
      explicit FirstTone(const MemoryFileStore& store) : files(store) {}
      void play(const Tone& /*tone*/) override {
        if (!moves) moves = files.bytes(kMovesRecordFileName);
      }
      const MemoryFileStore& files;
      std::optional<Bytes> moves;
    } firstTone(solved.g.files);
    solved.g.backend.toneSink = &firstTone;
    EXPECT_EQ(solved.finish(), WinEnd::StillWaiting);
    ASSERT_TRUE(firstTone.moves.has_value());
    EXPECT_EQ(*firstTone.moves == Bytes({0x2A, 0x00, 0x20}), unwarned) << "stored before the celebration";
    const Bytes moves = unwarned ? Bytes{0x2A, 0x00, 0x20} : Bytes{0xE7, 0x03, 0x20};
    EXPECT_EQ(solved.g.files.bytes(kMovesRecordFileName), moves);
    EXPECT_EQ(solved.g.files.text(kSpeedRecordFileName), unwarned ? "03:07" : "59:59");
    EXPECT_EQ(solved.g.game.records.moves(), 999) << "the records shown change only when the screen is left";
  }
}

TEST_F(WinSequenceTest, AnEarlyStoreThatFailsIsQuietAndMadeAgainWhenTheWinScreenIsLeft) {
  g.backend.endsUnwarned = true;
  g.game.settings.noise = Switch::Off;
  g.console.setFailureHandler([this](FailureKind kind) { handleRunError(g.game, kind); });
  int writes = 0;
  g.files.setFaultHook([&](int, FileOperation operation, const std::string&) -> std::optional<FileFault> {
    if (operation != FileOperation::Write || ++writes > 1) return std::nullopt;
    return FileFault{FailureKind::DriveNotReady};
  });
  bool reported = false;
  g.backend.onPresent = [&](const TextScreen& screen) {
    reported = reported || rowText(screen, 0, 1, 26, 39) == "DISK NOT READY";
  };
  g.backend.press(keys::kEnter);
  EXPECT_EQ(finish(), WinEnd::NextPuzzle);
  EXPECT_FALSE(reported);
  EXPECT_EQ(g.files.bytes(kMovesRecordFileName), (Bytes{0x2A, 0x00, 0x20}));
  EXPECT_EQ(g.files.text(kSpeedRecordFileName), "03:07");
  EXPECT_EQ(g.game.records.moves(), 42);
}

TEST_F(WinSequenceTest, OtherKeysOnTheWinScreenBeepAndChangeNothing) {
  g.game.settings.noise = Switch::Off;
  TextScreen message;
  bool captured = false;
  g.backend.onPresent = [&](const TextScreen& screen) {
    if (!captured) message = screen;
    captured = true;
  };
  g.backend.press(keys::kF1).press(keys::kF10).press(keys::kDown).press("x").press(keys::kSpace);
  EXPECT_EQ(finish(), WinEnd::StillWaiting);
  EXPECT_EQ(beepCount(g.backend.tones()), 1 + 5);
  EXPECT_EQ(pageText(g.screen(), 0), pageText(message, 0));
  EXPECT_TRUE(g.screen().cursorVisible());
  EXPECT_EQ(g.screen().cursorShape(), (CursorShape{2, 10}));
  EXPECT_EQ(g.screen().cursorRow(), 23);
  EXPECT_EQ(g.screen().cursorColumn(), 32);
  EXPECT_EQ(g.game.records.moves(), 999);
  EXPECT_EQ(g.files.bytes(kMovesRecordFileName), (Bytes{0xE7, 0x03, 0x20}));
  EXPECT_EQ(g.files.text(kSpeedRecordFileName), "59:59");
}

TEST(WinSequence, KeysTypedDuringTheCelebrationAreTakenAtOnce) {
  struct Case {
    std::vector<std::string> typed;
    WinEnd end;
    int beeps;
  };
  const Case cases[] = {
      {{keys::kEnter, keys::kEsc}, WinEnd::NextPuzzle, 0},
      {{keys::kEsc, keys::kEnter}, WinEnd::Quit, 0},
      // The first key beeps and the rest are thrown away: the screen waits on.
      {{keys::kF1, keys::kEnter, keys::kEsc}, WinEnd::StillWaiting, 1},
  };
  for (const Case& c : cases) {
    SolvedPuzzle run;
    // Released at the first wait, which is the second tone of the first sweep.
    run.g.backend.typeAhead(c.typed);
    EXPECT_EQ(run.finish(), c.end);
    EXPECT_EQ(beepCount(run.g.backend.tones()), c.beeps);
    EXPECT_EQ(tonesBesideBeeps(run.g.backend.tones()).size(), 360U) << "the celebration plays through";
  }
}

TEST_F(WinSequenceTest, F5SwitchesTheCelebrationAndShowsItsStateInTheLegend) {
  g.play.emplace(Play{board("HOLAS█"), "", 0});
  noiseKey(g.game, *g.play);
  EXPECT_EQ(rowText(g.screen(), 0, 22, 38, 40), "OFF");
  EXPECT_EQ(foregroundRow(g.screen(), 0, 22).substr(37, 3), "ccc");
  EXPECT_EQ(g.screen().cursorRow(), 11);
  EXPECT_EQ(g.screen().cursorColumn(), 23);
  noiseKey(g.game, *g.play);
  EXPECT_EQ(rowText(g.screen(), 0, 22, 38, 40), "ON ");
  EXPECT_EQ(foregroundRow(g.screen(), 0, 22).substr(37, 3), "aaa");
}

TEST(WinSequence, F5InPlayDropsAnArrowTypedWhileItsToneWaits) {
  ScriptedGame g;
  revealKnownBoard(g, board("SAL█HO"));
  // F5 follows a move at once, so its tone waits for the click, and the arrow comes meanwhile.
  g.backend.press(keys::kLeft).press(keys::kF5).press(keys::kDown, 0.05).wait(0.5);
  playFromHere(g);
  EXPECT_EQ(rowText(g.screen(), 0, 22, 38, 40), "OFF");
  EXPECT_EQ(boardShown(g.screen()), "SALH█O");
  EXPECT_EQ(shownCount(g.screen()), 1);
}

}  // namespace
}  // namespace zorvana::testing
