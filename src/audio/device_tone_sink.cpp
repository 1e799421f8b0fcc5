// SPDX-License-Identifier: GPL-2.0-or-later
#include "audio/device_tone_sink.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#if __has_include(<pthread.h>)
#include <pthread.h>
#endif

#include "audio/tone_queue.h"
#include "audio/tone_renderer.h"

namespace zorvana {
namespace {

// How long closing may wait for an open device to stop; past that the program ends
// without it rather than hang on a sound server.
constexpr auto kCloseWait = std::chrono::seconds(1);
// Head start of a run of tones that answers no key over the device's clock, one buffer
// and this: the game hands each tone of a run over as the one before starts, a whole
// tone ahead (the shortest, a celebration sweep's, lasts 37 ms), so the next tone is
// in time even where the device asks for the buffer after the one that plays.
constexpr double kLeadInSeconds = 0.020;

}  // namespace

// Lives as long as the sink or the sound thread, whichever is the last. The queue has
// one reader at a time: the device's callback while the device plays, the sound
// thread while none does (the device's start and close hand it over).
struct DeviceToneSink::Shared {
  Shared(std::unique_ptr<AudioDeviceOpener> deviceOpener, SoundTimings soundTimings)
      : opener(std::move(deviceOpener)), timings(soundTimings) {}

  void run();
  // Sound thread, with no device open: false when the sink is closing.
  bool waitForTone(std::vector<Tone>& held);
  void takeQueued(std::vector<Tone>& held);
  // Sound thread: plays until the device has been silent long enough, a tone that
  // answers a key finds it opened for others and idle, or the sink closes.
  void playOn(std::unique_ptr<AudioDevice> device, const std::vector<Tone>& held, const DeviceUse& use);
  // Device thread.
  void fill(std::span<float> samples);

  void wakeSoundThread() {
    wake.fetch_add(1);
    wake.notify_one();
  }

  std::unique_ptr<AudioDeviceOpener> opener;
  const SoundTimings timings;
  ToneQueue tones;
  std::atomic<SoundStatus> status{SoundStatus::Closed};
  std::atomic<double> retryFrom_s{-std::numeric_limits<double>::infinity()};
  std::atomic<std::uint32_t> wake{0};  // bumped by everything the sound thread waits for
  std::atomic<bool> closing{false};
  std::atomic<bool> silentLongEnough{false};  // or to be opened again for keys

  // The callback's alone while the device plays, the sound thread's once it is closed.
  std::optional<ToneRenderer> renderer;
  std::int64_t silent_samples = 0;
  std::int64_t closeAfter_samples = 0;
  bool openedForKeys = false;
  // A tone that answers a key, taken by a device opened for other tones while that
  // was idle: it closes for it, and the device opened for keys plays it.
  std::optional<Tone> handedBack;

  std::mutex mutex;
  std::condition_variable finishedChanged;
  bool finished = false;
};

void DeviceToneSink::Shared::takeQueued(std::vector<Tone>& held) {
  const double retryFrom = retryFrom_s.load();
  while (const auto tone = tones.pop()) {
    if (tone->start_s >= retryFrom) held.push_back(*tone);
  }
}

bool DeviceToneSink::Shared::waitForTone(std::vector<Tone>& held) {
  for (;;) {
    const std::uint32_t seen = wake.load();
    if (closing) return false;
    takeQueued(held);
    if (!held.empty()) return true;
    wake.wait(seen);
  }
}

void DeviceToneSink::Shared::playOn(std::unique_ptr<AudioDevice> device, const std::vector<Tone>& held,
                                    const DeviceUse& use) {
  const int rate_hz = device->sampleRate_hz();
  const std::int64_t leadIn_samples =
      static_cast<std::int64_t>(device->bufferFrames()) + std::llround(kLeadInSeconds * rate_hz);
  renderer.emplace(rate_hz, leadIn_samples);
  for (const Tone& tone : held) renderer->schedule(tone);
  silent_samples = 0;
  closeAfter_samples = std::llround(use.closeAfterSilence_s * rate_hz);
  openedForKeys = &use == &timings.forKeys;
  handedBack.reset();
  silentLongEnough = false;
  device->start();
  status = SoundStatus::Playing;
  for (;;) {
    const std::uint32_t seen = wake.load();
    if (closing || silentLongEnough) break;
    wake.wait(seen);
  }
  device.reset();  // no call of the callback after this
  renderer.reset();
}

void DeviceToneSink::Shared::fill(std::span<float> samples) {
  // Once the close is asked for, tones stay queued for the next device: none is lost.
  if (!silentLongEnough.load(std::memory_order_relaxed)) {
    while (const auto tone = tones.pop()) {
      if (tone->answersKey && !openedForKeys && renderer->idle()) {
        handedBack = *tone;
        silentLongEnough = true;
        wakeSoundThread();
        break;
      }
      renderer->schedule(*tone);
    }
  }
  renderer->render(samples);
  if (!renderer->idle()) {
    silent_samples = 0;
    return;
  }
  silent_samples += static_cast<std::int64_t>(samples.size());
  if (silent_samples >= closeAfter_samples && !silentLongEnough.load(std::memory_order_relaxed)) {
    silentLongEnough = true;
    wakeSoundThread();
  }
}

void DeviceToneSink::Shared::run() {
  std::vector<Tone> held;
  while (waitForTone(held)) {
    status = SoundStatus::Opening;
    const bool forKeys =
        std::any_of(held.begin(), held.end(), [](const Tone& tone) { return tone.answersKey; });
    const DeviceUse& use = forKeys ? timings.forKeys : timings.forOthers;
    const auto openStart = std::chrono::steady_clock::now();
    std::unique_ptr<AudioDevice> device =
        opener->open([this](std::span<float> samples) { fill(samples); }, use.bufferFrames);
    const double opening_s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - openStart).count();
    takeQueued(held);
    if (closing) break;
    if (!device) {
      // No device: the tones of the next while pass in silence, so that a missing
      // sound card is not asked for again at every tone.
      retryFrom_s = held.front().start_s + timings.retryPause_s;
      held.clear();
      status = SoundStatus::Silent;
      continue;
    }
    // Tones held through a slow open would only sound long after their time.
    if (opening_s > timings.longestUsefulOpen_s) held.clear();
    playOn(std::move(device), held, use);
    held.clear();
    if (handedBack) held.push_back(*handedBack);
    if (closing) break;
    status = SoundStatus::Closed;
  }
  status = SoundStatus::Closed;
  // The opener keeps SDL's audio started between devices: it ends here, on the thread
  // that used it, before the sink is told that the sound has finished.
  opener.reset();
  const std::lock_guard lock(mutex);
  finished = true;
  finishedChanged.notify_all();
}

DeviceToneSink::DeviceToneSink(std::unique_ptr<AudioDeviceOpener> opener, SoundTimings timings)
    : shared_(std::make_shared<Shared>(std::move(opener), timings)) {
  std::thread([shared = shared_] {
#if defined(__linux__)
    // Told apart from the game's own thread where a player or a meter lists them.
    pthread_setname_np(pthread_self(), "sound");
#endif
    shared->run();
  }).detach();
}

DeviceToneSink::~DeviceToneSink() {
  shared_->closing = true;
  shared_->wakeSoundThread();
  // Still opening: the sound thread closes whatever it gets and ends by itself.
  if (shared_->status == SoundStatus::Opening) return;
  std::unique_lock lock(shared_->mutex);
  shared_->finishedChanged.wait_for(lock, kCloseWait, [this] { return shared_->finished; });
}

void DeviceToneSink::play(const Tone& tone) {
  Shared& shared = *shared_;
  if (shared.status == SoundStatus::Silent && tone.start_s < shared.retryFrom_s.load()) return;
  // A full queue drops the tone: the game never waits for the sound.
  if (shared.tones.push(tone)) shared.wakeSoundThread();
}

SoundStatus DeviceToneSink::status() const {
  return shared_->status;
}

}  // namespace zorvana
