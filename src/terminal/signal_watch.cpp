#include "terminal/signal_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace zorvana::terminal {
namespace {

constexpr std::size_t kMaxResetBytes = 512;

// Everything a handler may touch. Plain data, set up before the handlers go in.
struct HandlerState {
  std::atomic<unsigned> events{0};
  int wakeRead = -1;
  int wakeWrite = -1;
  int inputFd = -1;
  int outputFd = -1;
  std::atomic<bool> restoreOnCrash{false};
  int savedErrorFd = -1;
  std::array<char, kMaxResetBytes> reset{};
  std::size_t resetLength = 0;
  termios savedModes{};
};

HandlerState& state() {
  static HandlerState handlerState;  // NOLINT: signals can reach nothing else
  return handlerState;
}

constexpr std::array kNotedSignals = {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT, SIGWINCH};
// Every signal whose default is to end the program, less the noted ones, the two
// ignored below and SIGKILL, which cannot be caught; the real-time ones are added.
constexpr std::array kFixedEndingSignals = {SIGSEGV, SIGBUS,  SIGFPE,    SIGILL,  SIGABRT, SIGQUIT,
                                            SIGTRAP, SIGSYS,  SIGUSR1,   SIGUSR2, SIGALRM, SIGVTALRM,
                                            SIGPROF, SIGXCPU, SIGSTKFLT, SIGPWR,  SIGIO};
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

extern "C" void restoreAndEnd(int signal) {
  HandlerState& s = state();
  if (s.restoreOnCrash.exchange(false)) {
    if (s.savedErrorFd >= 0) ::dup2(s.savedErrorFd, STDERR_FILENO);
    std::size_t done = 0;
    while (done < s.resetLength) {
      const ssize_t n = ::write(s.outputFd, s.reset.data() + done, s.resetLength - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::tcsetattr(s.inputFd, TCSANOW, &s.savedModes);
  }
  // The handler was reset on entry: the signal now does what it would have done.
  ::raise(signal);
}

void setHandler(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  ::sigaction(signal, &action, nullptr);
}

}  // namespace

std::vector<int> SignalWatch::endingSignals() {
  std::vector<int> signals(kFixedEndingSignals.begin(), kFixedEndingSignals.end());
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
  return signals;
}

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
  s.restoreOnCrash = true;
  for (const int signal : kNotedSignals) setHandler(signal, noteSignal, SA_RESTART);
  for (const int signal : endingSignals()) setHandler(signal, restoreAndEnd, SA_RESETHAND | SA_NODEFER);
  for (const int signal : kIgnoredSignals) setHandler(signal, SIG_IGN, 0);
}

SignalWatch::~SignalWatch() {
  HandlerState& s = state();
  s.restoreOnCrash = false;
  for (const int signal : kNotedSignals) setHandler(signal, SIG_DFL, 0);
  for (const int signal : endingSignals()) setHandler(signal, SIG_DFL, 0);
  // SIGPIPE and SIGXFSZ stay ignored: the messages said after the game are writes too.
  s.savedErrorFd = -1;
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

void SignalWatch::setRestoreOnCrash(bool restore) {
  state().restoreOnCrash = restore;
}

void SignalWatch::setSavedErrorFd(int fd) {
  state().savedErrorFd = fd;
}

}  // namespace zorvana::terminal
