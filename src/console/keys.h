// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Keys as the game sees them: one character for an ordinary key, or two, NUL and
// the scan code, for an extended key; and a tap on the screen, which comes in
// among the keys, in the order the player gave them.
#include <cstdint>
#include <optional>
#include <string>

namespace zorvana::keys {

inline std::string extended(std::uint8_t scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}
inline std::string plain(char c) {
  return std::string(1, c);
}

namespace scan {
inline constexpr std::uint8_t kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66,
                              kF9 = 67, kF10 = 68, kHome = 71, kUp = 72, kPageUp = 73, kLeft = 75,
                              kRight = 77, kEnd = 79, kDown = 80, kPageDown = 81, kInsert = 82, kDelete = 83,
                              kF11 = 133, kF12 = 134;
}  // namespace scan

// A key that the game does not know: an extended key of scan code 0, which every
// wait of the game answers with its warning.
inline const std::string kUnknown = extended(0);

inline const std::string kEsc = plain('\x1b');
inline const std::string kEnter = plain('\r');
inline const std::string kSpace = plain(' ');
inline const std::string kF1 = extended(scan::kF1);
inline const std::string kF2 = extended(scan::kF2);
inline const std::string kF3 = extended(scan::kF3);
inline const std::string kF4 = extended(scan::kF4);
inline const std::string kF5 = extended(scan::kF5);
inline const std::string kF6 = extended(scan::kF6);
inline const std::string kF7 = extended(scan::kF7);
inline const std::string kF8 = extended(scan::kF8);
inline const std::string kF9 = extended(scan::kF9);
inline const std::string kF10 = extended(scan::kF10);
inline const std::string kF11 = extended(scan::kF11);
inline const std::string kF12 = extended(scan::kF12);
inline const std::string kUp = extended(scan::kUp);
inline const std::string kDown = extended(scan::kDown);
inline const std::string kLeft = extended(scan::kLeft);
inline const std::string kRight = extended(scan::kRight);
inline const std::string kHome = extended(scan::kHome);
inline const std::string kEnd = extended(scan::kEnd);
inline const std::string kPageUp = extended(scan::kPageUp);
inline const std::string kPageDown = extended(scan::kPageDown);
inline const std::string kInsert = extended(scan::kInsert);
inline const std::string kDelete = extended(scan::kDelete);

// Where a tap on the screen fell, in half cells from its top left corner (from 0):
// fine enough to tell which side of a grid line between two tiles it is on.
struct Tap {
  int halfRow = 0;
  int halfColumn = 0;
  friend bool operator==(const Tap&, const Tap&) = default;
};

// A tap as it comes in with the keys: NUL, 255, then the place, four characters
// that no key of the keyboard is.
inline std::string tap(Tap at) {
  return std::string{'\0', '\xFF', static_cast<char>(at.halfRow), static_cast<char>(at.halfColumn)};
}
inline std::optional<Tap> tapOf(const std::string& key) {
  if (key.size() != 4 || key[0] != '\0' || key[1] != '\xFF') return std::nullopt;
  return Tap{static_cast<unsigned char>(key[2]), static_cast<unsigned char>(key[3])};
}

}  // namespace zorvana::keys
