#pragma once
// The computer's two clocks as every real back end reads them: one that never goes
// back, for waits, and the local time of day, for the game's own clock.
namespace zorvana::host {

// Seconds on the monotonic clock.
double monotonicNow_s();
// Local time of day in seconds since midnight, 0 <= t < 86400; a leap second reads as :59.
double timeOfDayNow_s();

}  // namespace zorvana::host
