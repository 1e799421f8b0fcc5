// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The scripted back end of the tests: keys arrive from a script, time is virtual
// and moves only when the game waits, and every tone is recorded. A test can play
// a whole puzzle, a pause or a midnight in milliseconds.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/backend.h"
#include "console/keys.h"
#include "console/tone_sink.h"
#include "console/type_ahead.h"
#include "support/key_names.h"

namespace zorvana {

// Thrown when the game waits for a key and the script has none left: the run is over.
class ScriptEnded : public std::runtime_error {
 public:
  ScriptEnded() : std::runtime_error("the script of keys is used up") {}
};

// Whether a wait for a key lasts as long as the game asks, or ends at the next tick
// of the clock at the latest, as the machine the game was written for looked at its
// keyboard (the model that the game's longer sleeps are held to).
enum class KeyWaits { AsAsked, EndAtEveryTick };

class HeadlessBackend : public Backend {
 public:
  // The virtual clock starts at this time of day (seconds since midnight).
  explicit HeadlessBackend(double startTimeOfDay_s = 10 * 3600.0) : startTimeOfDay_s_(startTimeOfDay_s) {}

  // Script. Each step is released once the keys of the step before have all been
  // taken and its delay has passed since then, at the next moment the game waits.
  // So a script reads like a patient player: one key, the game answers, the next key.
  HeadlessBackend& press(Key key, double after_s = 0.0);
  // A tap on the screen, in among the keys, as a touch screen gives it.
  HeadlessBackend& tap(Tap at, double after_s = 0.0) { return press(Key::tapAt(at), after_s); }
  // Several keys typed at once, arriving together.
  HeadlessBackend& typeAhead(const std::vector<Key>& keys, double after_s = 0.0);
  // Lets time pass with no key.
  HeadlessBackend& wait(double seconds);
  // Lets time pass with no key, counted from now, when the script so far is used up.
  HeadlessBackend& waitFromNow(double seconds);
  // At this step the clock moves on by `seconds` at once, as a machine that slept, or
  // a game that was stopped for a while, would find it.
  HeadlessBackend& jump(double seconds, double after_s = 0.0);
  [[nodiscard]] bool scriptDone() const { return steps_.empty() && arrived_.empty(); }
  // Moves the clock on at once, as if the machine had been asleep.
  void advance(double seconds) { now_s_ += seconds; }

  // What the game did.
  [[nodiscard]] const std::vector<Tone>& tones() const { return tones_; }
  void clearTones() { tones_.clear(); }
  // What the game told a screen reader, in order.
  [[nodiscard]] const std::vector<std::string>& announcements() const { return announcements_; }
  void clearAnnouncements() { announcements_.clear(); }
  [[nodiscard]] int presentCount() const { return presentCount_; }
  // How often the game has slept waiting for a key.
  [[nodiscard]] int keyWaitCount() const { return keyWaitCount_; }
  KeyWaits keyWaits = KeyWaits::AsAsked;
  // Called with the screen each time the game shows it (before every wait), so a test
  // can see frames that are later overwritten, such as the passes of an animation.
  std::function<void(const TextScreen&)> onPresent;
  // The same, with the frame the console hands over, for a test of what a back end
  // draws from it.
  std::function<void(const TextScreen&, const ShownFrame&)> onFrame;
  [[nodiscard]] double now_s() const { return now_s_; }
  // When set, every tone is also handed to this sink, as a real back end would.
  ToneSink* toneSink = nullptr;
  // When set, the time of day at a reading of the virtual clock, worked out as a real
  // back end works it out from the computer's clocks; by default the start's time of
  // day plus the virtual seconds.
  std::function<double(double now_s)> timeOfDayAt;

  void present(const TextScreen& screen, const ShownFrame& frame) override;
  std::optional<Key> takeKey(Taps taps) override;
  void dropKeys() override;
  void waitForKey(double deadline_s) override;
  void sleepUntil(double deadline_s) override;
  double monotonicNow_s() override { return now_s_; }
  double timeOfDayNow_s() override;
  void soundTone(const Tone& tone) override {
    tones_.push_back(tone);
    if (toneSink != nullptr) toneSink->play(tone);
  }
  void announce(const std::string& words) override { announcements_.push_back(words); }
  // Set, the game plays as in a web page, which can end with no word to it.
  bool endsUnwarned = false;
  [[nodiscard]] bool endsWithoutWarning() const override { return endsUnwarned; }

 private:
  struct Step {
    double after_s = 0.0;
    std::vector<Key> keys;
    double jump_s = 0.0;
  };
  [[nodiscard]] double nextReleaseTime() const;
  // The monotonic moment of the clock's next tick.
  double nextTick_s();
  void releaseDueSteps();
  // Takes every key that has arrived into those typed ahead: the keys of a step are
  // taken, for the script, once they are all there.
  void typeArrivedKeys(Taps taps);

  double startTimeOfDay_s_;
  double now_s_ = 0.0;
  double lastTaken_s_ = 0.0;  // when the keys of the step before were all taken
  std::deque<Step> steps_;
  std::deque<Key> arrived_;
  TypeAhead typed_;
  std::vector<Tone> tones_;
  std::vector<std::string> announcements_;
  int presentCount_ = 0;
  int keyWaitCount_ = 0;
};

}  // namespace zorvana
