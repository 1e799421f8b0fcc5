// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The program ended from outside the game while it waits: an interrupt, a request to
// terminate, a terminal that has gone. A back end throws it from a wait; the game
// lets it pass, doing on the way only what must not be lost (the records of a win).
#include <stdexcept>
#include <string>

namespace zorvana {

class OutsideEnd : public std::runtime_error {
 public:
  explicit OutsideEnd(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace zorvana
