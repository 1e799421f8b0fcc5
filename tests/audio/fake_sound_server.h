// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A sound server for tests: it can hang in the open until released, have no device,
// or open a device whose samples the test pulls itself, as a sound card would.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <span>

#include "audio/audio_device.h"

namespace zorvana::testing {

enum class ServerBehaviour { Opens, Hangs, HasNoDevice };

class FakeSoundServer : public std::enable_shared_from_this<FakeSoundServer> {
 public:
  static constexpr int kRate_hz = 48000;

  explicit FakeSoundServer(ServerBehaviour behaviour) : behaviour_(behaviour) {}

  std::unique_ptr<AudioDeviceOpener> opener();
  // Lets a hanging open go on.
  void release();
  // Waits until the device is closed, or gives up after `limit`.
  bool waitUntilClosed(std::chrono::milliseconds limit);

  // As the device would, on the test's thread.
  void pull(std::span<float> samples);
  [[nodiscard]] bool started() const;
  // The samples a time that the last open asked for; the device asks for as many.
  [[nodiscard]] int bufferFrames() const;
  [[nodiscard]] bool closed() const;
  [[nodiscard]] bool opened() const;
  // Every open asked for, and every device closed, since the server began.
  [[nodiscard]] int openCount() const;
  [[nodiscard]] int closeCount() const;
  // A device that appears (Opens) or goes away (HasNoDevice) from the next open on.
  void setBehaviour(ServerBehaviour behaviour);

 private:
  friend class FakeOpener;
  friend class FakeDevice;
  std::unique_ptr<AudioDevice> open(SampleSource source, int bufferFrames);

  ServerBehaviour behaviour_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool released_ = false;
  bool opened_ = false;
  bool started_ = false;
  bool closed_ = false;
  int openCount_ = 0;
  int closeCount_ = 0;
  int bufferFrames_ = 0;
  SampleSource source_;
};

}  // namespace zorvana::testing
