// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Keys as the game sees them, as the PC's keyboard gives them: an ordinary key is
// the character it types, an extended key (the arrows, the function keys, the
// editing keys) is its scan code. A tap on the screen comes in among the keys, in
// the order the player gave them, and so is one more kind of key.
#include <cstdint>

namespace zorvana {

// Where a tap on the screen fell, in half cells from its top left corner (from 0):
// fine enough to tell which side of a grid line between two tiles it is on.
struct Tap {
  int halfRow = 0;
  int halfColumn = 0;
  friend bool operator==(const Tap&, const Tap&) = default;
};

// Four bytes, passed by value: the type-ahead buffer holds fifteen of them in place,
// with no memory of their own to take or give back.
class Key {
 public:
  // The unknown key.
  constexpr Key() = default;

  [[nodiscard]] static constexpr Key plain(char typed) {
    return Key{Kind::Character, static_cast<std::uint8_t>(typed)};
  }
  [[nodiscard]] static constexpr Key extended(std::uint8_t scanCode) { return Key{Kind::Extended, scanCode}; }
  // A place before the corner or more than 255 half cells from it is off every page
  // the game has; it is kept as 255, still off the page, never wrapped onto it.
  [[nodiscard]] static constexpr Key tapAt(Tap at) {
    return Key{Kind::Tap, 0, halfCells(at.halfRow), halfCells(at.halfColumn)};
  }

  [[nodiscard]] constexpr bool isCharacter() const { return kind_ == Kind::Character; }
  [[nodiscard]] constexpr bool isExtended() const { return kind_ == Kind::Extended; }
  [[nodiscard]] constexpr bool isTap() const { return kind_ == Kind::Tap; }
  // The character an ordinary key types, NUL for any other key.
  [[nodiscard]] constexpr char character() const { return isCharacter() ? static_cast<char>(code_) : '\0'; }
  // The scan code of an extended key, 0 for any other key.
  [[nodiscard]] constexpr std::uint8_t scanCode() const { return isExtended() ? code_ : 0; }
  // Where a tap fell; the top left corner for a key.
  [[nodiscard]] constexpr Tap tap() const { return isTap() ? Tap{halfRow_, halfColumn_} : Tap{}; }

  friend constexpr bool operator==(const Key&, const Key&) = default;

  // An extended key of scan code 0, which no key of the PC gives: any key or sequence
  // that the game does not know, which every wait of the game answers with its warning.
  static const Key Unknown;
  static const Key Esc, Enter, Space;
  // Shift+Tab is no character on the PC but an extended key of its own.
  static const Key Tab, ShiftTab;
  static const Key F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12;
  static const Key Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, Delete;

 private:
  enum class Kind : std::uint8_t { Character, Extended, Tap };
  constexpr Key(Kind kind, std::uint8_t code, std::uint8_t halfRow = 0, std::uint8_t halfColumn = 0)
      : kind_(kind), code_(code), halfRow_(halfRow), halfColumn_(halfColumn) {}
  static constexpr std::uint8_t halfCells(int count) {
    return static_cast<std::uint8_t>(count < 0 || count > 255 ? 255 : count);
  }

  Kind kind_ = Kind::Extended;
  std::uint8_t code_ = 0;
  std::uint8_t halfRow_ = 0;
  std::uint8_t halfColumn_ = 0;
};
static_assert(sizeof(Key) == 4);

inline constexpr Key Key::Unknown{};
inline constexpr Key Key::Esc = plain('\x1b');
inline constexpr Key Key::Enter = plain('\r');
inline constexpr Key Key::Space = plain(' ');
inline constexpr Key Key::Tab = plain('\t');
inline constexpr Key Key::ShiftTab = extended(15);
inline constexpr Key Key::F1 = extended(59);
inline constexpr Key Key::F2 = extended(60);
inline constexpr Key Key::F3 = extended(61);
inline constexpr Key Key::F4 = extended(62);
inline constexpr Key Key::F5 = extended(63);
inline constexpr Key Key::F6 = extended(64);
inline constexpr Key Key::F7 = extended(65);
inline constexpr Key Key::F8 = extended(66);
inline constexpr Key Key::F9 = extended(67);
inline constexpr Key Key::F10 = extended(68);
inline constexpr Key Key::F11 = extended(133);
inline constexpr Key Key::F12 = extended(134);
inline constexpr Key Key::Home = extended(71);
inline constexpr Key Key::Up = extended(72);
inline constexpr Key Key::PageUp = extended(73);
inline constexpr Key Key::Left = extended(75);
inline constexpr Key Key::Right = extended(77);
inline constexpr Key Key::End = extended(79);
inline constexpr Key Key::Down = extended(80);
inline constexpr Key Key::PageDown = extended(81);
inline constexpr Key Key::Insert = extended(82);
inline constexpr Key Key::Delete = extended(83);

}  // namespace zorvana
