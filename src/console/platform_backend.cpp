// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/platform_backend.h"

#include <algorithm>

namespace zorvana {

PlatformBackend::PlatformBackend(Presenter& presenter, Port& port)
    : presenter_(presenter), port_(port), dayClock_(port.localTimeOfDayNow_s(), port.steadyNow_s()) {}

void PlatformBackend::present(const TextScreen& screen, const ShownFrame& frame) {
  presenter_.present(screen, frame, port_.monotonicNow_s());
}

std::optional<Key> PlatformBackend::takeKey(Taps taps) {
  port_.takeArrivals(WaitEnd::OnKey, keys_);
  while (!keys_.empty()) {
    const Key key = keys_.pop();
    if (taps == Taps::Taken || !key.isTap()) return key;
  }
  return std::nullopt;
}

void PlatformBackend::dropKeys() {
  port_.takeArrivals(WaitEnd::OnKey, keys_);
  keys_.clear();
}

void PlatformBackend::waitUntil(double deadline_s, WaitEnd end) {
  for (;;) {
    if (port_.takeArrivals(end, keys_) && end == WaitEnd::OnKey) return;
    const double now_s = port_.monotonicNow_s();
    if (now_s >= deadline_s) return;
    // What shows is brought up to now before the sleep, which then ends at the first
    // of the deadline, the picture's next change and what the platform has due.
    presenter_.catchUp(now_s);
    const double wake_s = std::min({deadline_s, presenter_.nextChange_s(now_s), port_.nextDue_s()});
    port_.waitForEvents(now_s, wake_s, end);
  }
}

}  // namespace zorvana
