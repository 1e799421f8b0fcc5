// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/signal_quits.h"

#include <atomic>
#include <csignal>

#include "host/ending_signals.h"

namespace zorvana::window {
namespace {

std::atomic<int>& signalNoted() {
  static std::atomic<int> signal{0};  // NOLINT: signals can reach nothing else
  return signal;
}

// Leaves nothing noted, so a hang-up handled here is not raised again after the game.
extern "C" void hangUpAsTermination(int /*signal*/) {
  std::raise(SIGTERM);
}

extern "C" void endingSignalAsTermination(int signal, siginfo_t* info, void* /*context*/) {
  int none = 0;
  // The exchange succeeds only while 0 is stored: the first signal is kept for signalToFinish and
  // goes on as SIGTERM, while a second one takes its default action.
  if (host::raisedByOwnFault(signal, info) || !signalNoted().compare_exchange_strong(none, signal)) {
    struct sigaction action {};
    // Restored before the raise, which would otherwise come back to this handler.
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    std::raise(signal);
    return;
  }
  std::raise(SIGTERM);
}

}  // namespace

void quitOnEndingSignals() {
  // A hang-up the player asked to be ignored (nohup) stays ignored.
  struct sigaction before {};
  if (sigaction(SIGHUP, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) {
    struct sigaction hangUp {};
    hangUp.sa_handler = hangUpAsTermination;
    sigemptyset(&hangUp.sa_mask);
    sigaction(SIGHUP, &hangUp, nullptr);
  }
  for (const int signal : host::endingSignals()) {
    struct sigaction ending {};
    ending.sa_sigaction = endingSignalAsTermination;
    sigemptyset(&ending.sa_mask);
    // SA_NODEFER leaves the signal unblocked inside its own handler, so that raising it there acts
    // at once; SA_SIGINFO supplies the info that tells a fault of the program's own.
    ending.sa_flags = SA_SIGINFO | SA_NODEFER | SA_RESTART;
    sigaction(signal, &ending, nullptr);
  }
}

int signalToFinish() {
  return signalNoted().load();
}

}  // namespace zorvana::window
