// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A sound device as the tone sink sees it: something that, once started, keeps asking
// for mono samples on a thread of its own. The opener may take a long time (a sound
// server that hangs), which is why the sink never calls it on the game thread.
#include <functional>
#include <memory>
#include <span>

namespace zorvana {

// Fills the samples a device asks for, in [-1, 1]; called on the device's thread.
using SampleSource = std::function<void(std::span<float>)>;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;  // closes the device; no call of the source after it
  [[nodiscard]] virtual int sampleRate_hz() const = 0;
  // Samples the device asks for at a time.
  [[nodiscard]] virtual int bufferFrames() const = 0;
  // The source is asked for samples from now on.
  virtual void start() = 0;
};

class AudioDeviceOpener {
 public:
  virtual ~AudioDeviceOpener() = default;
  // Null when there is no device or it cannot be opened; then the game is silent. The
  // device asks for about `bufferFrames` samples at a time: fewer wake it more often
  // and let a tone start sooner.
  virtual std::unique_ptr<AudioDevice> open(SampleSource source, int bufferFrames) = 0;
};

}  // namespace zorvana
