// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The console model that the game talks to: screen, keyboard, speaker, clock,
// random generator and record files. It keeps the rules; the back end does the I/O.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "console/backend.h"
#include "console/console_failure.h"
#include "console/file_store.h"
#include "console/keys.h"
#include "console/random_generator.h"
#include "console/shown_frame.h"
#include "console/text_screen.h"

namespace zorvana {

// How soon the game's own timed rules could change what a polling loop shows, so
// that a poll that finds no key sleeps until then and no longer.
enum class NextChange {
  OnlyByKey,   // nothing changes until a key comes: the title, the help, the prompts
  NextTick,    // the game's view of time may matter at the next clock tick
  NextSecond,  // the running clock, its frame flash and midnight: whole seconds only
};

class Console {
 public:
  Console(Backend& backend, FileStore& files) : backend_(backend), files_(files) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Screen.
  void setTextWidth(int columns) { screen_.setTextWidth(columns); }
  void selectPages(int writePage, int shownPage) { screen_.selectPages(writePage, shownPage); }
  void clearPage() { screen_.clearPage(); }
  void setColors(int foreground) { screen_.setColors(foreground); }
  void setColors(int foreground, int background) { screen_.setColors(foreground, background); }
  void moveCursor(int row, int column) { screen_.moveCursor(row, column); }
  void setCursorVisible(bool visible) { screen_.setCursorVisible(visible); }
  void setCursorVisible(bool visible, int startLine, int stopLine) {
    screen_.setCursorVisible(visible, startLine, stopLine);
  }
  void writeText(std::string_view codes) { screen_.writeText(codes); }
  void writeLine(std::string_view codes) { screen_.writeLine(codes); }
  void writeNumber(std::int16_t value) { screen_.writeNumber(value); }
  void writeNumber(std::int16_t value, int fieldWidth) { screen_.writeNumber(value, fieldWidth); }
  [[nodiscard]] int cursorRow() const { return screen_.cursorRow(); }
  [[nodiscard]] int cursorColumn() const { return screen_.cursorColumn(); }
  [[nodiscard]] const TextScreen& screen() const { return screen_; }
  // What has just happened, in words (UTF-8), for a player who cannot see the screen.
  void announce(const std::string& words) { backend_.announce(words); }

  // Keyboard. No key when none is waiting; then the page is shown and the back end
  // sleeps until a key comes or `next` is due, so that a polling loop costs nothing.
  std::optional<Key> pollKey(NextChange next = NextChange::OnlyByKey);
  // Polls until a key arrives, for the screens that wait for the player.
  Key nextKey();
  void flushTypeAhead();
  void clearNumLock() { backend_.clearNumLock(); }
  // Whether the game may be ended with no warning (a page closed): a won record is then
  // written as soon as it is won.
  bool endsWithoutWarning() const { return backend_.endsWithoutWarning(); }
  // The same, with taps on the screen coming in among the keys (Key::isTap tells
  // them). Only play has a use for taps: any wait for a key alone lets them go, for
  // a tap is no key that the game could warn about.
  std::optional<Key> pollInput(NextChange next = NextChange::OnlyByKey);
  Key nextInput();

  // Speaker. A tone is handed to the back end at once, to start when the one before
  // ends; the call returns at once, or, behind a tone still sounding, at its end.
  void playTone(double frequency_hz, double ticks);
  // The same tone, as the answer to a refused key.
  void playWarningTone(double frequency_hz, double ticks);
  void beep();

  // Clock: local time of day, advancing in whole ticks, 0 again at midnight.
  double secondsSinceMidnight();
  // The tick of the day that secondsSinceMidnight reads now (its reading: tickReading_s).
  std::int64_t clockTick();
  std::string timeOfDayText();

  // Random generator.
  void seedRandom(double seed) { random_.seed(seed); }
  double randomFraction() { return random_.nextFraction(); }

  // Shows the page and lets a short while pass, so that an animation can be seen.
  void pace(double delay_s);
  // Shows the page now: for the last one the game draws, which no wait follows.
  void showPage() { present(); }

  // Failures. Until a handler is installed, a failed operation throws on. With one,
  // the handler is told the kind; when it returns, the whole operation runs again.
  using FailureHandler = std::function<void(FailureKind)>;
  void setFailureHandler(FailureHandler handler) { failureHandler_ = std::move(handler); }
  [[nodiscard]] bool hasFailureHandler() const { return static_cast<bool>(failureHandler_); }
  [[nodiscard]] const FailureHandler& failureHandler() const { return failureHandler_; }
  // What the last failure handed to the handler was (for a file, its name and the
  // system's reason), so that a front end can say it once the game has ended.
  [[nodiscard]] const std::string& lastFailure() const { return lastFailure_; }
  void noteFailure(const ConsoleFailure& failure) { lastFailure_ = failure.what(); }

  template <typename Operation>
  auto guarded(Operation&& operation) -> std::invoke_result_t<Operation&> {
    for (;;) {
      try {
        return operation();
      } catch (const ConsoleFailure& failure) {
        if (!failureHandler_) throw;
        lastFailure_ = failure.what();
        failureHandler_(failure.kind());
      }
    }
  }

  FileStore& files() { return files_; }

 private:
  class TakingTaps;
  void present();
  void scheduleTone(double frequency_hz, double ticks, bool isWarning);
  // Starts the tone when the one before ends; its start is set here.
  void sound(Tone tone);
  // The monotonic moment at which a poll that finds no key ends its wait.
  double wakeDeadline_s(NextChange next);

  Backend& backend_;
  FileStore& files_;
  TextScreen screen_;
  std::optional<ShownFrame> shownFrame_;  // of the screen as last presented
  RandomGenerator random_;
  double toneEnd_s_ = 0.0;
  bool tapsTaken_ = false;
  // The first clock reading given out since the last poll: what the game showed on
  // this pass is as old as that, however long the pass took (a flash waits for tones).
  std::optional<double> firstReadingSincePoll_s_;
  // A key has been handed to the game since its last wait that found none.
  bool answeringKey_ = false;
  FailureHandler failureHandler_;
  std::string lastFailure_;
};

}  // namespace zorvana
