// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How the next puzzle is chosen: at random, or in the order of the file, as a
// teacher's lesson has its words; and which puzzles a player has already solved.
namespace zorvana {

class SolvedPuzzles;

enum class ChoiceOrder { Random, InFile };

struct ChoicePlan {
  ChoiceOrder order = ChoiceOrder::Random;
  // Where the puzzles solved are kept from game to game; none keeps nothing, and the
  // game deals as if every game were the first.
  SolvedPuzzles* progress = nullptr;
};

}  // namespace zorvana
