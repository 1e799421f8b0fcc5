// SPDX-License-Identifier: GPL-2.0-or-later
// What the sound device costs the way the game uses it: how late a tone comes when
// the device has closed (the wait for it to open again), and what one use of the
// device costs from the tone to its close, counted over every thread of the process,
// those that end with the device too: a move's click (small buffers, kept open a
// second) and the frame flash's two tones (large buffers, closed once played out); then
// how soon a click sounds on a device still open from the click before.
// SDL_AUDIODRIVER chooses the driver (dummy when unset; pulseaudio with a server).
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "audio/device_tone_sink.h"
#include "audio/sdl_audio_device.h"
#include "console/tone.h"

namespace {

double now_s();

using Clock = std::chrono::steady_clock;

bool waitFor(const zorvana::DeviceToneSink& sink, zorvana::SoundStatus wanted,
             std::chrono::microseconds poll) {
  const auto limit = Clock::now() + std::chrono::seconds(10);
  while (sink.status() != wanted) {
    if (Clock::now() > limit) return false;
    std::this_thread::sleep_for(poll);
  }
  return true;
}

double now_s() {
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

long wakeUps(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return usage.ru_nvcsw + usage.ru_nivcsw;
}

double processCpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// SDL's device, with the moment its first sound was rendered noted: when a device
// starts asking for samples matters as much as when its open returns.
class NotingOpener final : public zorvana::AudioDeviceOpener {
 public:
  std::unique_ptr<zorvana::AudioDevice> open(zorvana::SampleSource source, int bufferFrames) override {
    asked_samples = 0;
    firstAsk_s = 0.0;
    secondBuffer_s = 0.0;
    return sdl_.open(
        [this, bufferFrames, source = std::move(source)](std::span<float> samples) {
          if (asked_samples == 0) firstAsk_s = now_s();
          // The first samples of the second buffer: the device has taken the first.
          if (asked_samples == bufferFrames) secondBuffer_s = now_s();
          asked_samples += static_cast<long>(samples.size());
          source(samples);
          const bool sounds = std::any_of(samples.begin(), samples.end(), [](float v) { return v != 0.0F; });
          if (sounds && firstSound_s.load() == 0.0) firstSound_s = now_s();
        },
        bufferFrames);
  }
  std::atomic<double> firstSound_s{0.0};
  // When the device asked for its first buffer and for its second: how long the sound
  // server takes to start playing a new stream.
  std::atomic<double> firstAsk_s{0.0};
  std::atomic<double> secondBuffer_s{0.0};
  long asked_samples = 0;  // the device's thread's alone while it is open

 private:
  zorvana::SdlAudioDeviceOpener sdl_;
};

struct Use {
  const char* name;
  std::vector<zorvana::Tone> tones;  // starting at 0
};

}  // namespace

int main() {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  auto noting = std::make_unique<NotingOpener>();
  NotingOpener& opener = *noting;
  zorvana::DeviceToneSink sink(std::move(noting));
  const double tick = zorvana::kTickSeconds;
  const Use uses[] = {
      {"a move's click", {zorvana::Tone{50, 0, 2 * tick, false, false, true}}},
      {"the frame flash",
       {zorvana::Tone{300, 0, 4 * tick, false}, zorvana::Tone{600, 4 * tick, tick, false}}},
  };
  for (const Use& use : uses) {
    std::vector<double> open_ms;
    std::vector<double> cpu_ms;
    std::vector<double> wakes;
    std::vector<double> open_s;
    std::vector<double> sound_ms;
    std::vector<double> uptake_ms;
    for (int round = 0; round < 8; ++round) {
      // A sound server lets its sink rest a moment after the last stream (a second, as
      // scripts/sound-benchmarks sets it up): each use finds it resting, as a flash does.
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      opener.firstSound_s = 0.0;
      const double start_s = now_s();
      const double cpu0 = processCpu_ms();
      const long all0 = wakeUps(RUSAGE_SELF);
      const long mine0 = wakeUps(RUSAGE_THREAD);
      for (zorvana::Tone tone : use.tones) {
        tone.start_s += start_s;
        sink.play(tone);
      }
      if (!waitFor(sink, zorvana::SoundStatus::Playing, std::chrono::microseconds(100))) {
        std::fprintf(stderr, "sound_open_benchmark: no device with driver %s\n", driver);
        return 1;
      }
      const double opened_ms = (now_s() - start_s) * 1e3;
      if (!waitFor(sink, zorvana::SoundStatus::Closed, std::chrono::milliseconds(50))) return 1;
      // The first open also loads SDL and the libraries it brings.
      if (round == 0) continue;
      open_ms.push_back(opened_ms);
      sound_ms.push_back((opener.firstSound_s.load() - start_s) * 1e3);
      uptake_ms.push_back((opener.secondBuffer_s.load() - opener.firstAsk_s.load()) * 1e3);
      open_s.push_back(now_s() - start_s);
      cpu_ms.push_back(processCpu_ms() - cpu0);
      // Less this thread's own polling: what the device and its threads woke.
      const long mine = wakeUps(RUSAGE_THREAD) - mine0;
      wakes.push_back(static_cast<double>(wakeUps(RUSAGE_SELF) - all0 - mine));
    }
    std::printf(
        "driver %s, %s: the device opens in %.1f ms (median), %.1f ms at worst; its first sound rendered "
        "%.1f ms "
        "after the tone (median); open %.2f s; %.0f wake-ups and %.1f ms CPU from the tone to the close "
        "(median); the device asked for its second buffer %.1f ms after its first (median)\n",
        driver, use.name, median(open_ms), *std::max_element(open_ms.begin(), open_ms.end()),
        median(sound_ms), median(open_s), median(wakes), median(cpu_ms), median(uptake_ms));
  }

  // A move's click while the device is still open from the one before, as in a run of
  // moves: how soon the device asks for the samples that carry it.
  std::vector<double> sound_ms;
  for (int round = 0; round < 8; ++round) {
    sink.play(zorvana::Tone{50, now_s(), 2 * tick, false, false, true});
    if (!waitFor(sink, zorvana::SoundStatus::Playing, std::chrono::microseconds(100))) return 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(300) + std::chrono::microseconds(1700 * round));
    opener.firstSound_s = 0.0;
    const double start_s = now_s();
    sink.play(zorvana::Tone{50, start_s, 2 * tick, false, false, true});
    const auto limit = Clock::now() + std::chrono::seconds(10);
    while (opener.firstSound_s.load() == 0.0 && Clock::now() < limit) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    sound_ms.push_back((opener.firstSound_s.load() - start_s) * 1e3);
    if (!waitFor(sink, zorvana::SoundStatus::Closed, std::chrono::milliseconds(50))) return 1;
  }
  std::printf(
      "driver %s, a move's click on the device still open: its first sound rendered %.1f ms after the "
      "tone (median), %.1f ms at worst\n",
      driver, median(sound_ms), *std::max_element(sound_ms.begin(), sound_ms.end()));
  return 0;
}
