// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The back end of a real platform: a presenter for its kind of screen joined to the
// port of the platform. It keeps what every platform keeps alike: the keys typed ahead,
// the time of day, and the waits, which wake for the first of the game's deadline, the
// next change of the picture and what the platform has due.
#include "console/backend.h"
#include "console/day_clock.h"
#include "console/port.h"
#include "console/presenter.h"
#include "console/type_ahead.h"

namespace zorvana {

class PlatformBackend : public Backend {
 public:
  // Reads the port's time of day once, now.
  PlatformBackend(Presenter& presenter, Port& port);

  void present(const TextScreen& screen, const ShownFrame& frame) final;
  std::optional<Key> takeKey(Taps taps) final;
  void dropKeys() final;
  void waitForKey(double deadline_s) final { waitUntil(deadline_s, WaitEnd::OnKey); }
  void sleepUntil(double deadline_s) final { waitUntil(deadline_s, WaitEnd::OnDeadline); }
  double monotonicNow_s() final { return port_.monotonicNow_s(); }
  double timeOfDayNow_s() final { return dayClock_.timeOfDay_s(port_.steadyNow_s()); }
  void soundTone(const Tone& tone) final { port_.soundTone(tone); }
  void clearNumLock() final { port_.clearNumLock(); }
  void announce(const std::string& words) override { port_.announce(words); }
  [[nodiscard]] bool endsWithoutWarning() const final { return port_.endsWithoutWarning(); }
  void endIfEndedFromOutside() final { port_.endIfEndedFromOutside(keys_); }

 protected:
  // For a platform's own wait between games (a page's "play again"): takes what has
  // arrived, and forgets the keys typed ahead.
  void takeArrivals() { port_.takeArrivals(WaitEnd::OnKey, keys_); }
  void forgetKeys() { keys_.clear(); }

 private:
  void waitUntil(double deadline_s, WaitEnd end);

  Presenter& presenter_;
  Port& port_;
  DayClock dayClock_;
  // The keys typed ahead of the game, the only place they are held.
  TypeAhead keys_;
};

}  // namespace zorvana
