#pragma once
// Sounds the game's tones on a sound device. The device is opened on a thread of its
// own, so a slow or hung sound server never holds up the game; until it is open, and
// for good when there is none, the tones pass in silence.
#include <memory>

#include "audio/audio_device.h"
#include "console/tone_sink.h"

namespace zorvana {

enum class SoundStatus { Opening, Playing, Silent };

class DeviceToneSink final : public ToneSink {
 public:
  explicit DeviceToneSink(std::unique_ptr<AudioDeviceOpener> opener);
  ~DeviceToneSink() override;
  DeviceToneSink(const DeviceToneSink&) = delete;
  DeviceToneSink& operator=(const DeviceToneSink&) = delete;

  // Game thread; returns at once.
  void play(const Tone& tone) override;
  [[nodiscard]] SoundStatus status() const;
  // Only once the device plays: while it opens, and without one, the tones pass in silence.
  [[nodiscard]] bool isAudible() const override { return status() == SoundStatus::Playing; }

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace zorvana
