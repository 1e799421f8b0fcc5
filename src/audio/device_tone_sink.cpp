#include "audio/device_tone_sink.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "audio/tone_queue.h"
#include "audio/tone_renderer.h"

namespace zorvana {
namespace {

// How long closing may wait for an open device to stop; past that the program ends
// without it rather than hang on a sound server.
constexpr auto kCloseWait = std::chrono::seconds(1);
// Head start of a run of tones over the device's clock: enough for the game to hand
// over the next tone of the run, one device buffer late at worst, before it is due.
constexpr double kLeadInSeconds = 0.020;

}  // namespace

// Lives as long as the sink or the opening thread, whichever is the last.
struct DeviceToneSink::Shared {
  explicit Shared(std::unique_ptr<AudioDeviceOpener> deviceOpener) : opener(std::move(deviceOpener)) {}

  // Device thread: takes the tones handed over since the last call, then renders.
  void fill(std::span<float> samples) {
    while (const auto tone = tones.pop()) renderer->schedule(*tone);
    renderer->render(samples);
  }

  void run();

  std::unique_ptr<AudioDeviceOpener> opener;
  ToneQueue tones;
  std::atomic<SoundStatus> status{SoundStatus::Opening};
  std::optional<ToneRenderer> renderer;  // set before the device starts, then the callback's alone

  std::mutex mutex;
  std::condition_variable changed;
  bool closing = false;
  bool finished = false;
};

void DeviceToneSink::Shared::run() {
  std::unique_ptr<AudioDevice> device = opener->open([this](std::span<float> samples) { fill(samples); });
  std::unique_lock lock(mutex);
  if (device && !closing) {
    const int rate_hz = device->sampleRate_hz();
    const std::int64_t leadIn_samples =
        2 * static_cast<std::int64_t>(device->bufferFrames()) + std::llround(kLeadInSeconds * rate_hz);
    renderer.emplace(rate_hz, leadIn_samples);
    device->start();
    status = SoundStatus::Playing;
    changed.wait(lock, [this] { return closing; });
  }
  status = SoundStatus::Silent;
  lock.unlock();
  device.reset();
  lock.lock();
  finished = true;
  changed.notify_all();
}

DeviceToneSink::DeviceToneSink(std::unique_ptr<AudioDeviceOpener> opener)
    : shared_(std::make_shared<Shared>(std::move(opener))) {
  std::thread([shared = shared_] { shared->run(); }).detach();
}

DeviceToneSink::~DeviceToneSink() {
  std::unique_lock lock(shared_->mutex);
  shared_->closing = true;
  shared_->changed.notify_all();
  // Still opening: the opening thread closes whatever it gets and ends by itself.
  if (shared_->status == SoundStatus::Opening) return;
  shared_->changed.wait_for(lock, kCloseWait, [this] { return shared_->finished; });
}

void DeviceToneSink::play(const Tone& tone) {
  // Before the device plays, a tone is dropped rather than kept to sound late.
  if (shared_->status == SoundStatus::Playing) shared_->tones.push(tone);
}

SoundStatus DeviceToneSink::status() const {
  return shared_->status;
}

}  // namespace zorvana
