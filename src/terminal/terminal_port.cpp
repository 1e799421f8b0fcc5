// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/terminal_port.h"

#include <linux/kd.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "host/remote_session.h"
#include "speech/polite_speaker.h"
#include "terminal/curses_screen.h"
#include "terminal/error_capture.h"
#include "terminal/signal_watch.h"
#include "terminal/terminal_end.h"
#include "terminal/terminfo_keys.h"

namespace zorvana::terminal {
namespace {

// Reads in one go before the game gets its turn, so that a flood of input cannot stall it.
constexpr int kMostReadsAtOnce = 64;

timespec timespecOf(double seconds) {
  seconds = std::max(0.0, seconds);
  timespec time{};
  time.tv_sec = static_cast<time_t>(std::floor(seconds));
  // Rounded up, so that the wait never ends just before its time and comes round again.
  time.tv_nsec = static_cast<long>(std::ceil((seconds - std::floor(seconds)) * 1e9));
  if (time.tv_nsec >= 1'000'000'000L) {
    ++time.tv_sec;
    time.tv_nsec -= 1'000'000'000L;
  }
  return time;
}

// Whether the terminal can still be written to: one that has really hung up (its
// window closed) reports it, while a SIGHUP sent by hand or a closed input leave
// it there, to be given back in full.
bool outputAlive() {
  pollfd output{STDOUT_FILENO, POLLOUT, 0};
  if (poll(&output, 1, 0) < 0) return false;
  return (output.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0;
}

}  // namespace

TerminalPort::TerminalPort(ToneSink* sink) : sink_(sink) {
  tcgetattr(STDIN_FILENO, &savedModes_);
  errors_ = std::make_unique<ErrorCapture>();
  // The handlers go in before curses starts, so that curses keeps its own out.
  signals_ = std::make_unique<SignalWatch>(savedModes_, STDIN_FILENO, STDOUT_FILENO);
  signals_->setHeldErrors(
      {errors_->savedFd(), errors_->readFd(), errors_->keptBytes(), &errors_->keptLength()});
  curses_ = std::make_unique<CursesScreen>(savedModes_);
  signals_->setResetBytes(curses_->resetBytes());
  std::vector<KeyBinding> bindings = terminfoKeyBindings();
  const std::vector<KeyBinding> common = commonKeyBindings();
  bindings.insert(bindings.end(), common.begin(), common.end());
  // Over ssh the pieces of a key's sequence may arrive apart.
  const bool remote = host::sessionIsRemote();
  decoder_ = std::make_unique<KeyDecoder>(bindings, curses_->encoding(), remote ? Link::Remote : Link::Local);
}

TerminalPort::~TerminalPort() {
  if (consoleNumLock_) ioctl(STDIN_FILENO, KDSKBLED, savedKeyboardLeds_);
  curses_.reset();
  signals_.reset();
  errors_.reset();
}

CellScreen& TerminalPort::cells() {
  return *curses_;
}

void TerminalPort::repaint() {
  if (presenter_ != nullptr) presenter_->repaint(monotonicNow_s());
}

bool TerminalPort::takeArrivals(WaitEnd /*end*/, TypeAhead& keys) {
  if (const unsigned events = signals_->takeEvents(); events != 0) handleSignals(events);
  errors_->drain();
  readInput();
  // Behind the notice of a terminal too small, the game must not go on unseen: the
  // keys are dropped with the terminal's bell, so the player hears they went nowhere.
  const bool turnedAway = presenter_ != nullptr && presenter_->showsNotice();
  const std::size_t keysBefore = keys.size();
  bool dropped = false;
  while (auto key = decoder_->next(monotonicNow_s())) {
    if (turnedAway) {
      dropped = true;
    } else {
      keys.push(*key);
    }
  }
  if (dropped) curses_->ringBell();
  // A key for the game makes what is still being said stale.
  if (speaker_ != nullptr && keys.size() > keysBefore) speaker_->playerActed();
  return !keys.empty();
}

void TerminalPort::announce(const std::string& words) {
  if (speaker_ != nullptr) speaker_->say(words);
}

void TerminalPort::endIfEndedFromOutside(TypeAhead& /*keys*/) {
  if (const unsigned events = signals_->takeEvents(); events != 0) handleSignals(events);
}

double TerminalPort::nextDue_s() const {
  return decoder_->decisionDue_s().value_or(std::numeric_limits<double>::infinity());
}

void TerminalPort::waitForEvents(double now_s, double wake_s, WaitEnd /*end*/) {
  std::array<pollfd, 3> fds = {pollfd{STDIN_FILENO, POLLIN, 0}, pollfd{signals_->wakeFd(), POLLIN, 0},
                               pollfd{errors_->readFd(), POLLIN, 0}};
  // Nothing due at all: sleep until the terminal or a signal has something.
  const timespec timeout = timespecOf(wake_s - now_s);
  ppoll(fds.data(), fds.size(), std::isinf(wake_s) ? nullptr : &timeout, nullptr);
}

void TerminalPort::handleSignals(unsigned events) {
  if (has(events, SignalEvent::HangUp)) {
    if (!outputAlive()) curses_->markLost();
    throw TerminalEnd(EndReason::HungUp);
  }
  if (has(events, SignalEvent::Terminate)) throw TerminalEnd(EndReason::Terminated);
  if (has(events, SignalEvent::Interrupt)) throw TerminalEnd(EndReason::Interrupted);
  if (has(events, SignalEvent::Ending)) throw TerminalEnd(EndReason::Signalled, signals_->endingSignal());
  if (has(events, SignalEvent::Suspend)) {
    curses_->suspend();
    signals_->setRestoreOnCrash(false);
    signals_->stopProcess();
    signals_->setRestoreOnCrash(true);
  }
  if (has(events, SignalEvent::Suspend) || has(events, SignalEvent::Continue)) {
    curses_->resume();
    repaint();
  } else if (has(events, SignalEvent::Resize)) {
    curses_->takeNewSize();
    repaint();
  }
}

void TerminalPort::readInput() {
  for (int reads = 0; reads < kMostReadsAtOnce; ++reads) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, 0) <= 0) return;
    if ((input.revents & POLLIN) != 0) {
      std::array<char, 4096> bytes{};
      const ssize_t count = read(STDIN_FILENO, bytes.data(), bytes.size());
      if (count > 0) {
        decoder_->feed(std::string_view(bytes.data(), static_cast<std::size_t>(count)), monotonicNow_s());
        continue;
      }
      if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    }
    // The input has closed; the terminal is given back if it is still there to write to.
    if (!outputAlive()) curses_->markLost();
    throw TerminalEnd(EndReason::InputClosed);
  }
}

void TerminalPort::soundTone(const Tone& tone) {
  if (sink_ != nullptr) sink_->play(tone);
  // With no sound to hear, the answer to a refused key still reaches the player as
  // the terminal's bell; the other tones (the clicks of the moves, the sweeps of a
  // win) would only be noise there.
  if (tone.isWarning && (sink_ == nullptr || !sink_->isAudible())) curses_->ringBell();
}

void TerminalPort::clearNumLock() {
  if (!numLockCleared_) {
    numLockCleared_ = true;
    curses_->enterKeypadMode();
    unsigned char leds = 0;
    if (ioctl(STDIN_FILENO, KDGKBLED, &leds) == 0) {
      consoleNumLock_ = true;
      savedKeyboardLeds_ = leds;
    }
  }
  if (!consoleNumLock_) return;
  // On the Linux console Num Lock itself can be switched off, where the user may.
  unsigned char leds = 0;
  if (ioctl(STDIN_FILENO, KDGKBLED, &leds) == 0 && (leds & LED_NUM) != 0) {
    ioctl(STDIN_FILENO, KDSKBLED, static_cast<unsigned long>(leds & ~static_cast<unsigned>(LED_NUM)));
  }
}

}  // namespace zorvana::terminal
