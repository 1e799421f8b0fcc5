// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A setting the player turns on and off with one key.
namespace zorvana {

enum class Switch { On, Off };

[[nodiscard]] constexpr Switch toggled(Switch value) {
  return value == Switch::On ? Switch::Off : Switch::On;
}

// The settings that more than one part of the game reads: the frame's flash every
// quarter of a minute (F4; F6 turns it off) and the celebration's noise (F5).
struct Settings {
  Switch frameFlash = Switch::On;
  Switch noise = Switch::On;
};

}  // namespace zorvana
