// How late a tone comes when the sound device has been closed for the silence: the
// time from the tone to a device open and playing, through SDL, over several closes
// and opens. SDL_AUDIODRIVER chooses the driver (dummy when unset).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "audio/device_tone_sink.h"
#include "audio/sdl_audio_device.h"

namespace {

using Clock = std::chrono::steady_clock;

bool waitFor(const zorvana::DeviceToneSink& sink, zorvana::SoundStatus wanted) {
  const auto limit = Clock::now() + std::chrono::seconds(10);
  while (sink.status() != wanted) {
    if (Clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

}  // namespace

int main() {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  zorvana::SoundTimings timings;
  timings.closeAfterSilence_s = 0.3;
  zorvana::DeviceToneSink sink(std::make_unique<zorvana::SdlAudioDeviceOpener>(), timings);
  std::vector<double> opens_ms;
  for (int round = 0; round < 12; ++round) {
    const auto due = Clock::now();
    const double start_s = std::chrono::duration<double>(due.time_since_epoch()).count();
    sink.play(zorvana::Tone{600, start_s, 0.05, false});
    if (!waitFor(sink, zorvana::SoundStatus::Playing)) {
      std::fprintf(stderr, "sound_open_benchmark: no device with driver %s\n",
                   std::getenv("SDL_AUDIODRIVER"));
      return 1;
    }
    // The first open also loads SDL and the libraries it brings.
    if (round > 0) opens_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - due).count());
    if (!waitFor(sink, zorvana::SoundStatus::Closed)) return 1;
  }
  std::sort(opens_ms.begin(), opens_ms.end());
  std::printf(
      "driver %s: a tone after the device has closed waits %.1f ms (median), %.1f ms at worst, for it to "
      "open\n",
      std::getenv("SDL_AUDIODRIVER"), opens_ms[opens_ms.size() / 2], opens_ms.back());
  return 0;
}
