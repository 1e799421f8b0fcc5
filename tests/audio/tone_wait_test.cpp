// The console's tone schedule is the clock of the tones: a tone that follows another
// waits for it, and the wait sleeps rather than spins.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

#include "console/console.h"
#include "support/memory_file_store.h"

namespace zorvana {
namespace {

// A back end whose clock runs ten times faster than the real one and whose waits
// really sleep, so a wait of a few ticks costs little real time.
class FastClockBackend : public Backend {
 public:
  static constexpr double kSpeedUp = 10.0;

  void present(const TextScreen& /*screen*/) override {}
  std::optional<std::string> takeKey() override { return std::nullopt; }
  void waitForKey(double deadline_s) override { sleepUntil(deadline_s); }
  void sleepUntil(double deadline_s) override {
    std::this_thread::sleep_until(origin_ + std::chrono::duration<double>(deadline_s / kSpeedUp));
  }
  double monotonicNow_s() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin_).count() * kSpeedUp;
  }
  double timeOfDayNow_s() override { return 36000.0 + monotonicNow_s(); }
  void soundTone(const Tone& tone) override { tones.push_back(tone); }

  std::vector<Tone> tones;

 private:
  std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
};

double threadCpu_s() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

TEST(ToneWait, ASecondToneWaitsForTheFirstAndTheWaitSleeps) {
  FastClockBackend backend;
  MemoryFileStore files;
  Console console(backend, files);

  console.playTone(300, 15);
  const double afterFirst_s = backend.monotonicNow_s();
  const double cpuBefore_s = threadCpu_s();
  console.playTone(600, 15);
  const double waited_s = backend.monotonicNow_s() - afterFirst_s;
  const double cpu_s = (threadCpu_s() - cpuBefore_s) * FastClockBackend::kSpeedUp;

  ASSERT_EQ(backend.tones.size(), 2U);
  const Tone& first = backend.tones[0];
  const Tone& second = backend.tones[1];
  EXPECT_LT(afterFirst_s - first.start_s, 0.5);  // the first tone did not wait
  EXPECT_EQ(second.start_s, first.end_s());      // back to back, exactly
  EXPECT_GE(afterFirst_s + waited_s, first.end_s());
  EXPECT_GT(waited_s, 14 * kTickSeconds);
  EXPECT_LT(cpu_s, 0.1 * waited_s) << "the wait used " << cpu_s << " s of CPU for " << waited_s << " s";
}

}  // namespace
}  // namespace zorvana
