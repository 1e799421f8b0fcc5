// SPDX-License-Identifier: GPL-2.0-or-later
// The lines a screen reader is given on the web page for a game, from the same game
// played on the headless back end, for the tests that hear the terminal and window
// games speak:
//
//   page_lines keys TILES ANSWER
//       the arrows that solve the board TILES ("OES█BS"), one a line
//   page_lines lines TILES ANSWER CLUE TITLE TIME KEY...
//       every line said, one a line, from the title screen to the win: the title, the
//       scramble, the start prompt, then TILES revealed with CLUE, the keys typed (Up,
//       Down, Left, Right, F2, F4; 0.3 seconds apart), the last of them
//       solving it at TIME ("00:07") of play, and Esc on the win screen
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/keys.h"
#include "support/board_solver.h"
#include "support/key_names.h"
#include "support/known_board.h"
#include "support/scripted_game.h"

namespace {

using zorvana::Key;
using zorvana::testing::ScriptedGame;

constexpr double kStartTimeOfDay_s = 10 * 3600.0;

std::optional<Key> keyNamed(const std::string& name) {
  static const std::map<std::string, Key> kKeys = {{"Up", Key::Up},     {"Down", Key::Down},
                                                   {"Left", Key::Left}, {"Right", Key::Right},
                                                   {"F2", Key::F2},     {"F4", Key::F4}};
  const auto found = kKeys.find(name);
  if (found == kKeys.end()) return std::nullopt;
  return found->second;
}

// The title screen's line, from a whole game that waits there.
std::vector<std::string> titleLines(const std::string& answer, const std::string& clue,
                                    const std::string& seriesTitle) {
  ScriptedGame g;
  g.game.seriesTitle = seriesTitle;
  g.withPuzzles({{zorvana::cp437::fromUtf8(answer), clue}}).withRecords();
  g.run();
  return g.backend.announcements();
}

// The puzzle played on the board given, from that time of day, the last key typed
// `lastKeyAfter_s` after the one before it.
std::vector<std::string> puzzleLines(const std::string& tiles, const std::string& answer,
                                     const std::string& clue, const std::vector<Key>& keys,
                                     double lastKeyAfter_s, double startTimeOfDay_s) {
  ScriptedGame g(startTimeOfDay_s);
  g.withPuzzles({{zorvana::cp437::fromUtf8(answer), clue}}).withRecords();
  zorvana::testing::revealKnownBoard(g, zorvana::testing::board(tiles, zorvana::cp437::fromUtf8(answer)),
                                     clue);
  // A player who waits for the game's answer to each key, a refusal's tone among it:
  // the tests that hear the real game type each key no sooner than this after the
  // one before, so that their game never takes less time than this one.
  constexpr double kBetweenKeys_s = 0.3;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    g.backend.press(keys[i],
                    i + 1 == keys.size() ? std::max(kBetweenKeys_s, lastKeyAfter_s) : kBetweenKeys_s);
  }
  g.backend.press(Key::Esc, 0.1);
  zorvana::testing::playFromHere(g);
  return g.backend.announcements();
}

int printKeys(const std::string& tiles, const std::string& answer) {
  const std::string codes = zorvana::cp437::fromUtf8(tiles);
  for (const Key key : zorvana::testing::solvingKeys(codes, zorvana::cp437::fromUtf8(answer))) {
    std::printf("%s\n", zorvana::keyName(key).c_str());
  }
  return 0;
}

int printLines(const std::string& tiles, const std::string& answer, const std::string& clue,
               const std::string& title, const std::string& time, std::span<char*> names) {
  std::vector<Key> keys;
  for (const char* name : names) {
    const auto key = keyNamed(name);
    if (!key) {
      std::fprintf(stderr, "page_lines: no key %s\n", name);
      return 2;
    }
    keys.push_back(*key);
  }
  // "-" for any time: the game as played at once.
  if (time == "-") {
    for (const std::string& line : titleLines(answer, clue, title)) std::printf("%s\n", line.c_str());
    for (const std::string& line : puzzleLines(tiles, answer, clue, keys, 0.0, kStartTimeOfDay_s))
      std::printf("%s\n", line.c_str());
    return 0;
  }
  // The solving key is typed later and later until the win is told at that time. The
  // clock counts the seconds of the time of day, so how soon it shows a second depends
  // on the part of a second at which play began: each tenth is tried.
  for (int quarter = 0; quarter < 4 * 600; ++quarter) {
    for (int tenth = 0; tenth < 10; ++tenth) {
      const std::vector<std::string> lines =
          puzzleLines(tiles, answer, clue, keys, quarter * 0.25, kStartTimeOfDay_s + tenth * 0.1);
      if (lines.empty() || lines.back().find(" " + time + ".") == std::string::npos) continue;
      for (const std::string& line : titleLines(answer, clue, title)) std::printf("%s\n", line.c_str());
      for (const std::string& line : lines) std::printf("%s\n", line.c_str());
      return 0;
    }
  }
  std::fprintf(stderr, "page_lines: no win at %s; the game's lines with the last key at once:\n",
               time.c_str());
  for (const std::string& line : puzzleLines(tiles, answer, clue, keys, 0.0, kStartTimeOfDay_s))
    std::fprintf(stderr, "%s\n", line.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
  if (argc == 4 && std::strcmp(arguments[1], "keys") == 0) return printKeys(arguments[2], arguments[3]);
  if (argc >= 8 && std::strcmp(arguments[1], "lines") == 0) {
    return printLines(arguments[2], arguments[3], arguments[4], arguments[5], arguments[6],
                      arguments.subspan(7));
  }
  std::fprintf(stderr, "usage: page_lines keys TILES ANSWER | lines TILES ANSWER CLUE TITLE TIME KEY...\n");
  return 2;
}
