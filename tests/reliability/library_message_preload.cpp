// SPDX-License-Identifier: GPL-2.0-or-later
// Stands in for a library that writes to standard error while the game runs, as the
// sound server's client does when it cannot make its folder: loaded into the real
// game (LD_PRELOAD), it waits in a thread of its own until the test asks, writes its
// message to standard error, then says that it has; and then, when the test asks for
// that too, it crashes the game, as a faulty library would.
#include <pthread.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

namespace {

constexpr const char* kMessage = "Failed to create secure directory (/proc/pulse): Permission denied\n";
// In the folder the game plays in, which the test made.
constexpr const char* kAskedName = "library-speak";
constexpr const char* kDoneName = "library-spoke";
constexpr const char* kCrashName = "library-crash";

void* speakWhenAsked(void* /*unused*/) {
  while (::access(kAskedName, F_OK) != 0) ::usleep(20'000);
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kMessage, std::strlen(kMessage));
  std::ofstream(kDoneName) << "spoke\n";
  while (::access(kCrashName, F_OK) != 0) ::usleep(20'000);
  // A fault of the process's own, SIGILL from the processor, which no sanitizer takes
  // for a report of its own.
  __builtin_trap();
}

__attribute__((constructor)) void startSpeaker() {
  pthread_t thread{};
  if (::pthread_create(&thread, nullptr, speakWhenAsked, nullptr) == 0) ::pthread_detach(thread);
}

}  // namespace
