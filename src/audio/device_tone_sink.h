// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Sounds the game's tones on a sound device that is open only while there is sound.
// The device is opened on the sink's own thread when a tone comes, so a slow or hung
// sound server never holds up the game; it is closed again after a short silence, for
// an open device keeps the sound system (and its thread) awake for ever. A tone that
// answers a key opens it with small buffers, which a run of moves keeps open; the
// others (the frame flash) with large ones, closed as soon as they have played.
// When it cannot be opened the tones pass in silence, and it is tried again at a
// tone that comes after a pause.
#include <memory>

#include "audio/audio_device.h"
#include "console/tone_sink.h"

namespace zorvana {

enum class SoundStatus {
  Closed,   // no device open: the next tone opens one
  Opening,  // a device is being opened; tones meanwhile are kept for it
  Playing,  // the device is open and plays the tones
  Silent,   // the last open failed; tones pass in silence until the pause is over
};

// How a device is opened for one kind of tone, and how long it stays open for silence.
struct DeviceUse {
  int bufferFrames = 512;
  double closeAfterSilence_s = 1.0;
};

struct SoundTimings {
  // For tones that answer keys: 512 frames start a tone within some 11 ms of the
  // buffer that takes it; the device wakes some 94 times a second, for as long as
  // keys come less than a second apart.
  DeviceUse forKeys{512, 1.0};
  // For the others: 4096 frames wake it 12 times a second, for the tones alone: it
  // closes once they are rendered (SDL plays out what it holds before it closes, and a
  // sound server opens again in some 3-5 ms).
  DeviceUse forOthers{4096, 0.0};
  // After a failed open, the tones that start within this long pass in silence.
  double retryPause_s = 30.0;
  // Tones kept while the device opens sound late by the time it took; an open that
  // takes longer than this drops them instead.
  double longestUsefulOpen_s = 0.5;
};

class DeviceToneSink final : public ToneSink {
 public:
  explicit DeviceToneSink(std::unique_ptr<AudioDeviceOpener> opener, SoundTimings timings = {});
  ~DeviceToneSink() override;
  DeviceToneSink(const DeviceToneSink&) = delete;
  DeviceToneSink& operator=(const DeviceToneSink&) = delete;

  // Game thread; returns at once.
  void play(const Tone& tone) override;
  [[nodiscard]] SoundStatus status() const;
  // A closed or opening device plays the tones that come; only without one do they pass
  // in silence.
  [[nodiscard]] bool isAudible() const override { return status() != SoundStatus::Silent; }

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace zorvana
