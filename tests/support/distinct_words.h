// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Answers for texts of many puzzles: the n-th five-letter word of capitals, counted
// from AAAAA, so that no two are the same.
#include <string>

namespace zorvana::testing {

inline std::string distinctWord(int n) {
  std::string word(5, 'A');
  for (int k = 4, rest = n; k >= 0; --k, rest /= 26)
    word[static_cast<std::size_t>(k)] = static_cast<char>('A' + rest % 26);
  return word;
}

}  // namespace zorvana::testing
