// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/signal_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string_view>

#include "host/ending_signals.h"
#include "host/file_writer.h"

namespace zorvana::terminal {
namespace {

constexpr std::size_t kMaxResetBytes = 512;

// Everything a handler may touch. Plain data, set up before the handlers go in.
struct HandlerState {
  std::atomic<unsigned> events{0};
  // The first signal that ends the game once it has written a won record, if any.
  std::atomic<int> endingSignal{0};
  int wakeRead = -1;
  int wakeWrite = -1;
  int inputFd = -1;
  int outputFd = -1;
  std::atomic<bool> restoreOnCrash{false};
  HeldErrors errors;
  std::array<char, kMaxResetBytes> reset{};
  std::size_t resetLength = 0;
  termios savedModes{};
};

HandlerState& state() {
  static HandlerState handlerState;  // NOLINT: signals can reach nothing else
  return handlerState;
}

constexpr std::array kNotedSignals = {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT, SIGWINCH};
constexpr std::array kIgnoredSignals = {SIGPIPE, SIGXFSZ};

SignalEvent eventFor(int signal) {
  switch (signal) {
    case SIGINT:
      return SignalEvent::Interrupt;
    case SIGTERM:
      return SignalEvent::Terminate;
    case SIGHUP:
      return SignalEvent::HangUp;
    case SIGTSTP:
      return SignalEvent::Suspend;
    case SIGCONT:
      return SignalEvent::Continue;
    default:
      return SignalEvent::Resize;
  }
}

extern "C" void noteSignal(int signal) {
  const int savedErrno = errno;
  HandlerState& s = state();
  s.events.fetch_or(static_cast<unsigned>(eventFor(signal)));
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(s.wakeWrite, &byte, 1);
  errno = savedErrno;
}

// Every byte, or as many as the descriptor takes (write(2) alone: safe in a handler).
void writeAll(int fd, const char* bytes, std::size_t length) {
  [[maybe_unused]] const int error = host::writeWhole(fd, std::string_view(bytes, length));
}

// What a library wrote to standard error during the game, now that the terminal is
// back: the bytes taken from the pipe, then what is still in it.
void writeHeldErrors(const HeldErrors& errors) {
  if (errors.kept != nullptr && errors.keptLength != nullptr) {
    writeAll(STDERR_FILENO, errors.kept, errors.keptLength->load());
  }
  if (errors.pipeFd < 0) return;
  std::array<char, 4096> bytes{};
  constexpr int kMostReads = 256;  // the most a pipe can hold, many times over
  for (int reads = 0; reads < kMostReads; ++reads) {
    const ssize_t count = ::read(errors.pipeFd, bytes.data(), bytes.size());
    if (count <= 0) return;
    writeAll(STDERR_FILENO, bytes.data(), static_cast<std::size_t>(count));
  }
}

void setHandler(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  ::sigaction(signal, &action, nullptr);
}

void restoreAndEnd(int signal) {
  HandlerState& s = state();
  if (s.restoreOnCrash.exchange(false)) {
    const bool errorsHeld = s.errors.savedFd >= 0;
    if (errorsHeld) ::dup2(s.errors.savedFd, STDERR_FILENO);
    writeAll(s.outputFd, s.reset.data(), s.resetLength);
    ::tcsetattr(s.inputFd, TCSANOW, &s.savedModes);
    if (errorsHeld) writeHeldErrors(s.errors);
  }
  // The signal now does what it would have done (the handler runs with it unblocked).
  setHandler(signal, SIG_DFL, 0);
  ::raise(signal);
}

// Whether the game may go on to its next wait, where it ends by its rules: not after a
// fault of its own (the signal comes back at once, or the state is broken), nor when
// an ending signal has come already and the game has not ended, which a second
// Ctrl-\ then ends at once.
bool mayEndAtTheNextWait(int signal, const siginfo_t* info) {
  return !host::raisedByOwnFault(signal, info) && state().endingSignal.load() == 0;
}

extern "C" void endingSignalCame(int signal, siginfo_t* info, void* /*context*/) {
  if (!mayEndAtTheNextWait(signal, info)) {
    restoreAndEnd(signal);
    return;
  }
  const int savedErrno = errno;
  HandlerState& s = state();
  s.endingSignal.store(signal);
  s.events.fetch_or(static_cast<unsigned>(SignalEvent::Ending));
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(s.wakeWrite, &byte, 1);
  errno = savedErrno;
}

void setEndingHandler(int signal) {
  struct sigaction action {};
  action.sa_sigaction = endingSignalCame;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO | SA_NODEFER | SA_RESTART;
  ::sigaction(signal, &action, nullptr);
}

}  // namespace

SignalWatch::SignalWatch(const termios& savedModes, int inputFd, int outputFd) {
  HandlerState& s = state();
  std::array<int, 2> fds{};
  if (::pipe2(fds.data(), O_CLOEXEC | O_NONBLOCK) == 0) {
    s.wakeRead = fds[0];
    s.wakeWrite = fds[1];
  }
  s.inputFd = inputFd;
  s.outputFd = outputFd;
  s.resetLength = 0;
  s.savedModes = savedModes;
  s.events = 0;
  s.endingSignal = 0;
  s.restoreOnCrash = true;
  for (const int signal : kNotedSignals) setHandler(signal, noteSignal, SA_RESTART);
  for (const int signal : host::endingSignals()) setEndingHandler(signal);
  for (const int signal : kIgnoredSignals) setHandler(signal, SIG_IGN, 0);
}

SignalWatch::~SignalWatch() {
  HandlerState& s = state();
  s.restoreOnCrash = false;
  for (const int signal : kNotedSignals) setHandler(signal, SIG_DFL, 0);
  for (const int signal : host::endingSignals()) setHandler(signal, SIG_DFL, 0);
  // SIGPIPE and SIGXFSZ stay ignored: the messages said after the game are writes too.
  s.errors = HeldErrors{};
  ::close(s.wakeRead);
  ::close(s.wakeWrite);
  s.wakeRead = s.wakeWrite = -1;
}

void SignalWatch::setResetBytes(const std::string& resetBytes) {
  HandlerState& s = state();
  const bool restore = s.restoreOnCrash.exchange(false);  // no crash may read it half written
  s.resetLength = std::min(resetBytes.size(), kMaxResetBytes);
  std::memcpy(s.reset.data(), resetBytes.data(), s.resetLength);
  s.restoreOnCrash = restore;
}

int SignalWatch::wakeFd() const {
  return state().wakeRead;
}

unsigned SignalWatch::takeEvents() {
  HandlerState& s = state();
  std::array<char, 64> drain{};
  while (::read(s.wakeRead, drain.data(), drain.size()) > 0) {
  }
  return s.events.exchange(0);
}

void SignalWatch::stopProcess() {
  setHandler(SIGTSTP, SIG_DFL, 0);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  ::raise(SIGTSTP);  // stops here until continued
  setHandler(SIGTSTP, noteSignal, SA_RESTART);
}

int SignalWatch::endingSignal() const {
  return state().endingSignal.load();
}

void SignalWatch::setRestoreOnCrash(bool restore) {
  state().restoreOnCrash = restore;
}

void SignalWatch::setHeldErrors(const HeldErrors& held) {
  HandlerState& s = state();
  const bool restore = s.restoreOnCrash.exchange(false);  // no signal may read them half set
  s.errors = held;
  s.restoreOnCrash = restore;
}

}  // namespace zorvana::terminal
