// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/ending_signals.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace zorvana::host {
namespace {

constexpr std::array kFixedEndingSignals = {SIGSEGV, SIGBUS,  SIGFPE,    SIGILL,  SIGABRT, SIGQUIT,
                                            SIGTRAP, SIGSYS,  SIGUSR1,   SIGUSR2, SIGALRM, SIGVTALRM,
                                            SIGPROF, SIGXCPU, SIGSTKFLT, SIGPWR,  SIGIO};
// Those among them that the program's own fault raises.
constexpr std::array kFaultSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

}  // namespace

std::vector<int> endingSignals() {
  std::vector<int> signals(kFixedEndingSignals.begin(), kFixedEndingSignals.end());
  // glibc gives these two bounds only at run time, so the real-time signals cannot stand in the
  // constexpr table.
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
  return signals;
}

bool raisedByOwnFault(int signal, const siginfo_t* info) {
  if (std::find(kFaultSignals.begin(), kFaultSignals.end(), signal) == kFaultSignals.end()) return false;
  // Sent by another process (kill, sigqueue, tgkill) and not by this one's raise().
  const bool sentByAnother = info != nullptr && info->si_code <= 0 && info->si_pid != ::getpid();
  // With no info, a fault signal counts as the program's own. So does abort(): its code is not
  // positive, but the sender's pid is this process.
  return !sentByAnother;
}

void endBySignal(int signal) {
  struct sigaction action {};
  // With a handler still in place, the raise below would run it again.
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
  // A signal is normally blocked while its handler runs; raised then, it would only stay pending.
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  // Reached only if raise returns: SIGSEGV, 11 on Linux, gives status 139.
  std::_Exit(128 + signal);
}

}  // namespace zorvana::host
