// SPDX-License-Identifier: GPL-2.0-or-later
#include "runner/run_program.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "console/outside_end.h"
#include "runner/ending_words.h"
#include "support/scripted_game.h"

namespace zorvana::runner {
namespace {

using testing::putPuzzles;
using testing::putRecords;

// An ending from outside the game, as a back end throws it from a wait.
class ThrownEnd : public OutsideEnd {
 public:
  ThrownEnd(int status, int signal, std::string message)
      : OutsideEnd("ended from outside"), status_(status), signal_(signal), message_(std::move(message)) {}
  [[nodiscard]] int exitStatus() const override { return status_; }
  [[nodiscard]] int signalToFinish() const override { return signal_; }
  [[nodiscard]] std::string messageForPlayer() const override { return message_; }

 private:
  int status_;
  int signal_;
  std::string message_;
};

// An edition on the headless back end: a fresh back end for each game, scripted by the
// test, and everything the runner asks of it noted.
class ScriptedEdition : public Edition {
 public:
  std::function<void(HeadlessBackend&, int game)> script;
  int againOffered = 0;   // how many more games the player asks for
  int outsideSignal = 0;  // a signal the edition noted outside the back end
  int gamesStarted = 0;
  bool backendLive = false;
  std::vector<Ending> told;
  std::vector<int> finishedBy;  // signals let take their course
  bool backendLiveAtFinish = false;

  void withBackend(const std::function<void(Backend&)>& play) override {
    HeadlessBackend backend;
    script(backend, gamesStarted++);
    struct Live {
      bool& live;
      explicit Live(bool& flag) : live(flag) { live = true; }
      ~Live() { live = false; }
      Live(const Live&) = delete;
      Live& operator=(const Live&) = delete;
    } live(backendLive);
    play(backend);
  }
  [[nodiscard]] std::string place() const override { return "/srv/spanish"; }
  [[nodiscard]] std::string adviceFor(const FileFailure& /*failure*/) const override {
    return "ask the teacher";
  }
  void tell(const Ending& ending) override {
    EXPECT_FALSE(backendLive) << "told while the game's back end was still there";
    told.push_back(ending);
  }
  bool playAgain() override { return againOffered-- > 0; }
  [[nodiscard]] int signalToFinish() const override { return outsideSignal; }
  void finishBySignal(int signal) override {
    backendLiveAtFinish = backendLive;
    finishedBy.push_back(signal);
  }
};

MemoryFileStore folderWithSeries() {
  MemoryFileStore files;
  putPuzzles(files, {{"HOLAS", "hello"}});
  putRecords(files);
  return files;
}

// Every `operation` on the file `name` fails, as a full disk or refused storage does.
MemoryFileStore::FaultHook failing(FileOperation operation, const std::string& name) {
  return [operation, name](int, FileOperation made, const std::string& on) -> std::optional<FileFault> {
    if (made == operation && on == name) return FileFault{};
    return std::nullopt;
  };
}

// Title, start, and out with Esc in play.
void quitInPlay(HeadlessBackend& backend) {
  backend.press(Key::Esc).press(Key::F7).press(Key::Esc, 3.5);
}

struct EndingCase {
  const char* name;
  std::function<void(HeadlessBackend&)> script;
  int outsideSignal;
  Ending expected;
};

TEST(RunProgram, EachKindOfEndingIsToldOnceWithItsExitStatus) {
  const int quit = SIGQUIT;
  const std::vector<EndingCase> cases = {
      {"Esc in play", quitInPlay, 0, {0, "", true, 0}},
      {"a signal from a wait",
       [](HeadlessBackend& b) {
         b.onPresent = [](const TextScreen&) { throw ThrownEnd(128 + SIGQUIT, SIGQUIT, ""); };
       },
       0,
       {128 + quit, "", true, quit}},
      {"a window closed by a signal",
       [](HeadlessBackend& b) { b.onPresent = [](const TextScreen&) { throw ThrownEnd(0, 0, ""); }; },
       SIGTERM,
       {0, "", true, SIGTERM}},
      {"a lost display",
       [](HeadlessBackend& b) {
         b.onPresent = [](const TextScreen&) {
           throw ThrownEnd(1, 0, "the connection to the display was lost");
         };
       },
       0,
       {1, "the connection to the display was lost", false, 0}},
  };
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileStore files = folderWithSeries();
    ScriptedEdition edition;
    edition.script = [&](HeadlessBackend& b, int) { c.script(b); };
    edition.outsideSignal = c.outsideSignal;
    edition.againOffered = 1;  // refused to a game that a signal ended
    EXPECT_EQ(runProgram(edition, files), c.expected.exitStatus);
    ASSERT_GE(edition.told.size(), 1U);
    const Ending& told = edition.told.front();
    EXPECT_EQ(told.exitStatus, c.expected.exitStatus);
    EXPECT_EQ(told.message, c.expected.message);
    EXPECT_EQ(told.displayUsable, c.expected.displayUsable);
    if (c.expected.signalToFinish != 0) {
      EXPECT_EQ(edition.told.size(), 1U) << "a signal ends the program: no game after it";
      EXPECT_EQ(edition.finishedBy, std::vector<int>{c.expected.signalToFinish});
      EXPECT_FALSE(edition.backendLiveAtFinish);
    } else {
      EXPECT_TRUE(edition.finishedBy.empty());
    }
    EXPECT_EQ(files.openCount(), 0) << "every file closed on the way out";
  }
}

TEST(RunProgram, AnUndefinedErrorNamesTheFailureAndTheFolder) {
  MemoryFileStore files = folderWithSeries();
  files.setFaultHook(failing(FileOperation::Write, kSpeedRecordFileName));
  ScriptedEdition edition;
  // F10 in play writes both records again.
  edition.script = [](HeadlessBackend& b, int) { b.press(Key::Esc).press(Key::F7).press(Key::F10, 3.5); };
  EXPECT_EQ(runProgram(edition, files), 1);
  ASSERT_EQ(edition.told.size(), 1U);
  EXPECT_EQ(edition.told[0].message,
            "the game ended on an error: tk5vorn.spd: input/output error (in /srv/spanish)");
  EXPECT_TRUE(edition.told[0].displayUsable);
}

// Storage the browser refuses, or a folder whose record file the player may not
// write: the file is named, with what the edition advises.
TEST(RunProgram, RefusedStorageIsToldWithTheFileAndTheAdvice) {
  MemoryFileStore files = folderWithSeries();
  files.setFaultHook(failing(FileOperation::Open, kMovesRecordFileName));
  ScriptedEdition edition;
  edition.script = [](HeadlessBackend& b, int) { quitInPlay(b); };
  EXPECT_EQ(runProgram(edition, files), 1);
  ASSERT_EQ(edition.told.size(), 1U);
  EXPECT_EQ(edition.told[0].message, "cannot use tk5vorn.mov: input/output error (ask the teacher)");
  EXPECT_EQ(asSentence(edition.told[0].message),
            "Cannot use tk5vorn.mov: input/output error (ask the teacher).");
}

// A store that can refuse a file ahead refuses it before any back end is made: the
// player reads why on the shell's screen, not under the game's.
class RefusingAhead : public MemoryFileStore {
 public:
  void openAhead(const std::string& name, FileAccess /*access*/) override {
    if (name == kSpeedRecordFileName) throw FileFailure(FailureKind::Other, name, "Permission denied");
  }
};

TEST(RunProgram, AFileRefusedAheadIsToldBeforeTheGameTakesTheScreen) {
  RefusingAhead files;
  putPuzzles(files, {{"HOLAS", "hello"}});
  ScriptedEdition edition;
  edition.script = [](HeadlessBackend& b, int) { quitInPlay(b); };
  EXPECT_EQ(runProgram(edition, files), 1);
  EXPECT_EQ(edition.gamesStarted, 0);
  ASSERT_EQ(edition.told.size(), 1U);
  EXPECT_EQ(edition.told[0].message, "cannot use tk5vorn.spd: Permission denied (ask the teacher)");
}

TEST(RunProgram, AGameThatCannotStartIsToldInItsOwnWords) {
  MemoryFileStore files;
  files.put(kPuzzleFileName, "");
  ScriptedEdition edition;
  edition.script = [](HeadlessBackend& b, int) { quitInPlay(b); };
  EXPECT_EQ(runProgram(edition, files), 1);
  ASSERT_EQ(edition.told.size(), 1U);
  EXPECT_NE(edition.told[0].message.find(kPuzzleFileName), std::string::npos) << edition.told[0].message;
}

// The page's loop: each game from its title screen, its ending told, until the player
// stops asking; the last game's status is the program's.
TEST(RunProgram, PlayAgainRunsAWholeGameEachTime) {
  MemoryFileStore files = folderWithSeries();
  files.setFaultHook(failing(FileOperation::Write, kSpeedRecordFileName));
  ScriptedEdition edition;
  edition.againOffered = 2;
  edition.script = [&](HeadlessBackend& b, int game) {
    if (game == 1) {
      b.press(Key::Esc).press(Key::F7).press(Key::F10, 3.5);  // the write fails: an undefined error
    } else {
      quitInPlay(b);
    }
  };
  EXPECT_EQ(runProgram(edition, files), 0);
  EXPECT_EQ(edition.gamesStarted, 3);
  ASSERT_EQ(edition.told.size(), 3U);
  EXPECT_EQ(edition.told[0].exitStatus, 0);
  EXPECT_EQ(edition.told[1].exitStatus, 1);
  EXPECT_EQ(edition.told[2].exitStatus, 0);
}

TEST(EndingWords, UndefinedErrorNamesTheFolderWhereThereIsOne) {
  EXPECT_EQ(undefinedErrorText("tk5vorn.spd: No space left on device", "/srv/spanish"),
            "the game ended on an error: tk5vorn.spd: No space left on device (in /srv/spanish)");
  EXPECT_EQ(undefinedErrorText("tk5vorn.spd: No space left on device", ""),
            "the game ended on an error: tk5vorn.spd: No space left on device");
  EXPECT_EQ(undefinedErrorText("", "/srv/spanish"), "");
  EXPECT_EQ(asSentence(""), "");
}

}  // namespace
}  // namespace zorvana::runner
