// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The computer's clocks as every real back end reads them: one that never goes back,
// for waits; one that also counts the time the computer sleeps; and the local time of
// day, read once at the start of a game (see DayClock).
namespace zorvana::host {

// Seconds on the monotonic clock.
double monotonicNow_s();
// Seconds on Linux's CLOCK_BOOTTIME: never steps, and runs on while the computer sleeps.
double bootClockNow_s();
// The local time of day now, from the system's clock and time zone; a leap second reads as :59.
double localTimeOfDayNow_s();

}  // namespace zorvana::host
