// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A port of a program that runs on the computer itself (a terminal, a desktop window):
// the computer's own clocks, as every such platform reads them.
#include "console/port.h"
#include "host/host_clock.h"

namespace zorvana::host {

class ComputerPort : public Port {
 public:
  double monotonicNow_s() override { return host::monotonicNow_s(); }
  double steadyNow_s() override { return bootClockNow_s(); }
  double localTimeOfDayNow_s() override { return host::localTimeOfDayNow_s(); }
};

}  // namespace zorvana::host
