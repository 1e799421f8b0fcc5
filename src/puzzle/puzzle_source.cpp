// SPDX-License-Identifier: GPL-2.0-or-later
#include "puzzle/puzzle_source.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "console/clock_ticks.h"
#include "console/cp437.h"
#include "puzzle/tick_draws.h"
#include "puzzle_file/puzzle_format.h"
#include "shared/startup_error.h"

namespace zorvana {
namespace {

// Up to this many, each unplayed puzzle is looked for in a tick's draws: cheaper than
// drawing all 256 of them.
constexpr int kFewLeft = 16;

// 64-bit FNV-1a: a series is told from another by its bytes, not kept secret.
constexpr std::uint64_t kHashBasis = 14695981039346656037ULL;
constexpr std::uint64_t kHashPrime = 1099511628211ULL;

}  // namespace

SeriesIdentity PuzzleSource::readIdentity() {
  std::uint64_t hash = kHashBasis;
  for (std::int16_t number = 1; number <= count_; ++number) {
    for (const std::uint8_t byte : file_.readRecord(number)) hash = (hash ^ byte) * kHashPrime;
  }
  std::array<char, 17> hex{};
  std::snprintf(hex.data(), hex.size(), "%016llx", static_cast<unsigned long long>(hash));
  return {std::string(hex.data()) + "-" + std::to_string(count_), count_};
}

void PuzzleSource::markSolvedBefore(const std::vector<std::int16_t>& numbers) {
  for (const std::int16_t number : numbers) {
    if (number < 1 || number > count_ || isPlayed(number)) continue;
    played_[static_cast<std::size_t>(number - 1)] = 1;
    ++playedCount_;
  }
  // A round solved to its end starts afresh.
  if (playedCount_ == count_) {
    played_.assign(played_.size(), 0);
    playedCount_ = 0;
  }
}

void PuzzleSource::open(Console& console, const ChoicePlan& plan) {
  // Only read: a puzzle file the player may not write is played all the same.
  file_.open(console, kPuzzleFileName, kPuzzleRecordLength, FileAccess::ReadOnly);
  const std::int64_t count = countPuzzles(file_.lengthInBytes());
  if (count < 1) {
    throw StartupError(std::string(kPuzzleFileName) + " holds no puzzles: it needs at least one record of " +
                       std::to_string(kPuzzleRecordLength) + " bytes");
  }
  if (count > kMostPuzzles) {
    throw StartupError(std::string(kPuzzleFileName) + " holds " + std::to_string(count) +
                       " puzzles; the game can hold at most " + std::to_string(kMostPuzzles));
  }
  count_ = static_cast<std::int16_t>(count);
  played_.assign(static_cast<std::size_t>(count_), 0);
  playedCount_ = 0;
  order_ = plan.order;
  // Only a game that keeps progress reads the whole series at its start.
  if (plan.progress != nullptr) markSolvedBefore(plan.progress->solvedBefore(readIdentity()));
}

std::int16_t PuzzleSource::firstUnplayed() const {
  const auto unplayed = std::find(played_.begin(), played_.end(), 0);
  return static_cast<std::int16_t>(unplayed - played_.begin() + 1);
}

std::int16_t PuzzleSource::drawUnplayed(Console& console) {
  // The game reseeds from the clock and draws until a draw is a puzzle not yet
  // played. Within a tick whose draws are all played, that would only go round them
  // until the clock ticks on; the ticks to come are looked at now instead, and the
  // first that gives an unplayed puzzle is drawn from, in the order the redraws
  // would take. Whole turns of a tick's draws leave the generator's low byte as it
  // was, so a tick passed over changes nothing.
  // The last few of a round, which the most ticks pass over, are looked for by name.
  std::vector<std::int16_t> fewLeft;
  if (count_ - playedCount_ <= kFewLeft) {
    for (std::int16_t number = 1; number <= count_; ++number) {
      if (!isPlayed(number)) fewLeft.push_back(number);
    }
  }
  std::int64_t tick = console.clockTick();
  for (std::int64_t ahead = 0; ahead < kTicksPerDay; ++ahead, tick = tickAfter(tick)) {
    const double seed_s = tickReading_s(tick);
    const bool offers =
        fewLeft.empty() ? tickOffersUnplayed(seed_s, played_) : tickOffersAnyOf(seed_s, fewLeft, count_);
    if (!offers) continue;
    for (int draw = 0; draw < kDrawsPerTick; ++draw) {
      console.seedRandom(seed_s);
      const auto number = static_cast<std::int16_t>(std::floor(console.randomFraction() * count_) + 1);
      if (!isPlayed(number)) return number;
    }
  }
  // Not reached: every seed of the generator comes among a day's readings, and with
  // it every state, so each day has ticks that give each puzzle. Should that ever
  // fail, the round still ends: the first unplayed puzzle from a draw on.
  console.seedRandom(console.secondsSinceMidnight());
  auto number = static_cast<std::int16_t>(std::floor(console.randomFraction() * count_) + 1);
  while (isPlayed(number)) number = static_cast<std::int16_t>(number % count_ + 1);
  return number;
}

Puzzle PuzzleSource::choose(Console& console) {
  const std::int16_t number = order_ == ChoiceOrder::InFile ? firstUnplayed() : drawUnplayed(console);
  played_[static_cast<std::size_t>(number - 1)] = 1;
  // The round is complete; the puzzle just drawn may open the next one.
  if (++playedCount_ == count_) {
    played_.assign(played_.size(), 0);
    playedCount_ = 0;
  }
  const PuzzleRecord record = parsePuzzleRecord(file_.readRecord(number));
  current_ = {number, record.word + static_cast<char>(cp437::kFullBlock), record.clue};
  return current_;
}

}  // namespace zorvana
