// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/waiting_backend.h"

#include <algorithm>

namespace zorvana {

std::optional<Key> WaitingBackend::takeKey() {
  takeArrivals(WaitEnd::OnKey);
  if (keys_.empty()) return std::nullopt;
  return keys_.pop();
}

void WaitingBackend::waitUntil(double deadline_s, WaitEnd end) {
  for (;;) {
    // Arrivals are taken before the clock is read, so even a deadline already past collects
    // waiting keys once.
    if (takeArrivals(end) && end == WaitEnd::OnKey) return;
    const double now_s = monotonicNow_s();
    if (now_s >= deadline_s) return;
    // Waking early for a blink turn just goes round the loop again.
    waitForEvents(now_s, std::min(deadline_s, catchUp_s(now_s)), end);
  }
}

}  // namespace zorvana
