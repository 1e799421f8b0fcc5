// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/headless_backend.h"

#include <algorithm>
#include <cmath>

#include "console/tone.h"

namespace zorvana {

// Plays a script of timed steps against a virtual clock that moves while the game waits or sleeps.
// Steps queue up in `steps_`; a due step moves its keys to `arrived_`, where takeKey finds them.
// Each delay counts from `lastTaken_s_`, the moment the previous step was used up, so a slow game
// pushes later keys back.
HeadlessBackend& HeadlessBackend::press(Key key, double after_s) {
  return typeAhead({key}, after_s);
}

HeadlessBackend& HeadlessBackend::typeAhead(const std::vector<Key>& keys, double after_s) {
  steps_.push_back(Step{after_s, keys});
  return *this;
}

HeadlessBackend& HeadlessBackend::wait(double seconds) {
  return typeAhead({}, seconds);
}

HeadlessBackend& HeadlessBackend::waitFromNow(double seconds) {
  if (!scriptDone()) throw std::logic_error("waitFromNow: keys of the script are still to come");
  // Delays count from the last taken key, so the time since then is added: taken at 9, now 12, a
  // wait of 2 becomes a step of 5 and falls due at 14.
  return wait(now_s_ - lastTaken_s_ + seconds);
}

HeadlessBackend& HeadlessBackend::jump(double seconds, double after_s) {
  steps_.push_back(Step{after_s, {}, seconds});
  return *this;
}

void HeadlessBackend::present(const TextScreen& screen, const ShownFrame& frame) {
  ++presentCount_;
  if (onPresent) onPresent(screen);
  if (onFrame) onFrame(screen, frame);
}

double HeadlessBackend::nextReleaseTime() const {
  return lastTaken_s_ + steps_.front().after_s;
}

void HeadlessBackend::releaseDueSteps() {
  // A step waits for every key of the one before to be taken.
  while (arrived_.empty() && !steps_.empty() && nextReleaseTime() <= now_s_) {
    Step step = std::move(steps_.front());
    steps_.pop_front();
    now_s_ += step.jump_s;
    for (const Key key : step.keys) arrived_.push_back(key);
    // A step without keys has nothing to be taken, so it is used up here and the next delay starts
    // now, after any jump.
    if (arrived_.empty()) lastTaken_s_ = now_s_;
  }
}

void HeadlessBackend::typeArrivedKeys(Taps taps) {
  // Every key that has arrived is taken, so that one that finds the keys typed ahead
  // full is dropped now, as the keyboard would have dropped it, not kept for later.
  while (!arrived_.empty()) {
    const Key key = arrived_.front();
    arrived_.pop_front();
    if (arrived_.empty()) lastTaken_s_ = now_s_;
    if (taps == Taps::Dropped && key.isTap()) continue;
    typed_.push(key);
  }
}

std::optional<Key> HeadlessBackend::takeKey(Taps taps) {
  typeArrivedKeys(taps);
  if (typed_.empty()) return std::nullopt;
  return typed_.pop();
}

void HeadlessBackend::dropKeys() {
  typeArrivedKeys(Taps::Dropped);
  typed_.clear();
}

void HeadlessBackend::waitForKey(double deadline_s) {
  ++keyWaitCount_;
  if (!arrived_.empty()) return;
  if (steps_.empty()) throw ScriptEnded();
  if (keyWaits == KeyWaits::EndAtEveryTick) deadline_s = std::min(deadline_s, nextTick_s());
  // A step may have been due for some time, so the outer max keeps the clock from running
  // backwards. If the deadline comes first, the wait ends without a key.
  now_s_ = std::max(now_s_, std::min(deadline_s, nextReleaseTime()));
  releaseDueSteps();
}

void HeadlessBackend::sleepUntil(double deadline_s) {
  // Keys whose time comes during the sleep are typed ahead, as on a real keyboard.
  while (!steps_.empty() && arrived_.empty() && nextReleaseTime() <= deadline_s) {
    now_s_ = std::max(now_s_, nextReleaseTime());
    releaseDueSteps();
  }
  now_s_ = std::max(now_s_, deadline_s);
}

double HeadlessBackend::nextTick_s() {
  const double tod = timeOfDayNow_s();
  double wait_s = (std::floor(tod / kTickSeconds) + 1.0) * kTickSeconds - tod;
  // As the console does: a reading a hair below its tick must not end the wait at once.
  if (wait_s < 1e-6) wait_s += 1e-6;
  return now_s_ + wait_s;
}

double HeadlessBackend::timeOfDayNow_s() {
  if (timeOfDayAt) return timeOfDayAt(now_s_);
  return std::fmod(startTimeOfDay_s_ + now_s_, 86400.0);
}

}  // namespace zorvana
