// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The one narrow interface between the console model and the outside world: the
// terminal, the desktop window, the web page, or the scripted headless back end of
// the tests.
#include <cstdint>
#include <optional>
#include <string>

#include "console/keys.h"
#include "console/shown_frame.h"
#include "console/text_screen.h"
#include "console/tone.h"

namespace zorvana {

// Whether taps on the screen are taken among the keys: only play has a use for them,
// and any other wait lets them go.
enum class Taps { Dropped, Taken };

class Backend {
 public:
  virtual ~Backend() = default;

  // Puts the shown page and the cursor in front of the player; `frame` says what of
  // `screen` is shown, as the console has worked it out once for every back end.
  virtual void present(const TextScreen& screen, const ShownFrame& frame) = 0;
  // The oldest key (or tap, when `taps` takes them) typed ahead, if any; never waits.
  // The keys typed ahead are held as the PC's keyboard held them (TypeAhead): at most
  // 15, and a key that finds them full is dropped.
  virtual std::optional<Key> takeKey(Taps taps) = 0;
  // Drops every key typed ahead, and whatever has arrived meanwhile.
  virtual void dropKeys() = 0;
  // Sleeps until a key has arrived or the monotonic clock reaches deadline_s; never
  // spins. An infinite deadline_s waits for a key alone.
  virtual void waitForKey(double deadline_s) = 0;
  // Sleeps until the monotonic clock reaches deadline_s; keys typed meanwhile stay queued.
  virtual void sleepUntil(double deadline_s) = 0;
  // Seconds on a clock that never goes back.
  virtual double monotonicNow_s() = 0;
  // Local time of day in seconds since midnight, 0 <= t < 86400.
  virtual double timeOfDayNow_s() = 0;
  // Sounds a tone that the console has scheduled; silence is allowed.
  virtual void soundTone(const Tone& tone) = 0;
  // Makes the numeric keypad give arrows.
  virtual void clearNumLock() {}
  // Tells a screen reader in words (UTF-8) what has just happened in the game, for a
  // player who cannot see the screen; a back end with no screen reader ignores it.
  virtual void announce(const std::string& /*words*/) {}
  // Ends the game as a wait of its own would, when something outside has ended it
  // meanwhile (a signal, a closed window): throws that end. For a wait outside the
  // back end, such as the one for a record file's lock; nothing by default.
  virtual void endIfEndedFromOutside() {}
  // Whether the game can be ended at any moment with no word to it (a web page is
  // reloaded or closed, and what it still has to do is dropped): then what must not
  // be lost is stored as soon as it is known.
  [[nodiscard]] virtual bool endsWithoutWarning() const { return false; }
};

}  // namespace zorvana
