// SPDX-License-Identifier: GPL-2.0-or-later
// What choosing a puzzle costs: whole rounds of the shipped series' size and of the
// most a file may hold, chosen on the headless back end from many times of day, each
// choice's CPU and wall time measured. The last choices of a round are the ones the
// game used to redraw for while the clock ticked on (up to minutes at 100 % of a core).
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "console/clock_ticks.h"
#include "console/console.h"
#include "puzzle/puzzle_source.h"
#include "puzzle/tick_draws.h"
#include "puzzle_file/puzzle_format.h"
#include "support/headless_backend.h"
#include "support/memory_file_store.h"

namespace {

double threadCpu_s() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double wall_s() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Figures {
  std::vector<double> cpu_ms;
  std::vector<double> lastCpu_ms;
  std::vector<double> lastWall_ms;
};

void chooseRound(int count, double startTimeOfDay_s, Figures& figures) {
  zorvana::HeadlessBackend backend(startTimeOfDay_s);
  zorvana::MemoryFileStore files;
  files.put(zorvana::kPuzzleFileName, std::string(static_cast<std::size_t>(count) * 26, 'A'));
  zorvana::Console console(backend, files);
  zorvana::PuzzleSource puzzles;
  puzzles.open(console);
  for (int i = 0; i < count; ++i) {
    const double cpu0 = threadCpu_s();
    const double wall0 = wall_s();
    static_cast<void>(puzzles.choose(console));
    const double cpu_ms = (threadCpu_s() - cpu0) * 1e3;
    figures.cpu_ms.push_back(cpu_ms);
    if (i == count - 1) {
      figures.lastCpu_ms.push_back(cpu_ms);
      figures.lastWall_ms.push_back((wall_s() - wall0) * 1e3);
    }
    backend.advance(4.7);  // a game's seconds between puzzles
  }
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double worst(const std::vector<double>& values) {
  return *std::max_element(values.begin(), values.end());
}

}  // namespace

int main() {
  for (const int count : {388, 32766}) {
    Figures figures;
    // Times of day across the whole day, and within the stretch after 00:46 whose
    // readings give some puzzles least often.
    constexpr int kHours = 24;
    constexpr int kAfterMidnight = 8;
    std::vector<double> starts;
    starts.reserve(kHours + kAfterMidnight);
    for (int hour = 0; hour < kHours; ++hour) starts.push_back(hour * 3600.0 + 1234.5);
    for (int s = 0; s < kAfterMidnight; ++s) starts.push_back(2700.0 + 30.0 * s);
    for (const double start : starts) chooseRound(count, start, figures);
    std::printf(
        "%5d puzzles, %zu rounds: a choice %.4f ms CPU (median), %.3f ms at worst; the last of a round %.3f "
        "ms "
        "CPU (median), %.3f ms at worst, %.3f ms wall at worst\n",
        count, starts.size(), median(figures.cpu_ms), worst(figures.cpu_ms), median(figures.lastCpu_ms),
        worst(figures.lastCpu_ms), worst(figures.lastWall_ms));
  }
  // The longest look-ahead any choice can need: of 32,766 puzzles, puzzle 6,083
  // alone left, from 00:46:50, is first given 2,486 ticks on (2 min 17 s). As the
  // game looks for it, by name, and as drawing every tick's 256 draws would.
  std::vector<std::uint8_t> played(32766, 1);
  played[6082] = 0;
  const std::vector<std::int16_t> left{6083};
  for (const bool byName : {true, false}) {
    const double cpu0 = threadCpu_s();
    std::int64_t ahead = 0;
    for (std::int64_t tick = 51174;; ++tick, ++ahead) {
      const double seed_s = zorvana::tickReading_s(tick);
      if (byName ? zorvana::tickOffersAnyOf(seed_s, left, 32766)
                 : zorvana::tickOffersUnplayed(seed_s, played))
        break;
    }
    std::printf("the longest look-ahead, %lld ticks, %s: %.3f ms CPU\n", static_cast<long long>(ahead),
                byName ? "looked for by name" : "every draw drawn", (threadCpu_s() - cpu0) * 1e3);
  }
  return 0;
}
