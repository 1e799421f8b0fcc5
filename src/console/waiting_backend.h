// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A back end that sleeps on its platform's events (a terminal, a window, a web page):
// the wait for a key or for a deadline written once, around each platform's own "wait
// for events until t". Blinking text and the cursor turn over while the game waits.
#include "console/backend.h"
#include "console/type_ahead.h"

namespace zorvana {

class WaitingBackend : public Backend {
 public:
  // The oldest key that has arrived, once what the platform holds has been taken.
  std::optional<Key> takeKey() final;
  void waitForKey(double deadline_s) final { waitUntil(deadline_s, WaitEnd::OnKey); }
  void sleepUntil(double deadline_s) final { waitUntil(deadline_s, WaitEnd::OnDeadline); }

 protected:
  enum class WaitEnd { OnKey, OnDeadline };
  // Takes what has arrived from the platform; true when a wait for a key may end on it.
  virtual bool takeArrivals(WaitEnd end) = 0;
  // Brings what shows up to now_s (the blinking in its phase then), and says when the
  // next thing comes due by itself (a turn of the blinking, a decision on half a key),
  // or infinity.
  virtual double catchUp_s(double now_s) = 0;
  // Sleeps until an event arrives or the monotonic clock reaches wake_s; an infinite
  // wake_s waits for an event alone. A platform may sleep through events that do
  // not end a wait that `end` says.
  virtual void waitForEvents(double now_s, double wake_s, WaitEnd end) = 0;

  // The keys taken from the platform and not yet by the game: bounded as the console's
  // own, so that a flood of events takes no memory.
  TypeAhead keys_;

 private:
  void waitUntil(double deadline_s, WaitEnd end);
};

}  // namespace zorvana
