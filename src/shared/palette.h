// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The sixteen colours of the PC's text mode by name; a foreground of 16-31 blinks.
namespace zorvana::color {

inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kRed = 4;
inline constexpr int kMagenta = 5;
inline constexpr int kBrown = 6;
inline constexpr int kLightGray = 7;
inline constexpr int kLightBlue = 9;
inline constexpr int kLightGreen = 10;
inline constexpr int kLightRed = 12;
inline constexpr int kYellow = 14;

[[nodiscard]] constexpr int blinking(int foreground) {
  return foreground + 16;
}

}  // namespace zorvana::color
