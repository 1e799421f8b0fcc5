// SPDX-License-Identifier: GPL-2.0-or-later
#include "fake_sound_server.h"

namespace zorvana::testing {

// Plays the sound server for a test, handing out a device whose opening, closing and flow of
// samples the test steers. The opener and the device each hold the server by shared_ptr, so it
// outlives a device dropped after the test has let go of its own pointer. The state they share
// sits in the server under one mutex, and its condition variable wakes both a held-up open and a
// test waiting for the close.
class FakeDevice final : public AudioDevice {
 public:
  explicit FakeDevice(std::shared_ptr<FakeSoundServer> server) : server_(std::move(server)) {}
  ~FakeDevice() override {
    // Taking the lock waits out a pull in progress, so the source is not called once this
    // destructor has returned.
    const std::lock_guard lock(server_->mutex_);
    server_->source_ = nullptr;
    server_->started_ = false;
    server_->closed_ = true;
    ++server_->closeCount_;
    server_->changed_.notify_all();
  }
  FakeDevice(const FakeDevice&) = delete;
  FakeDevice& operator=(const FakeDevice&) = delete;
  [[nodiscard]] int sampleRate_hz() const override { return FakeSoundServer::kRate_hz; }
  [[nodiscard]] int bufferFrames() const override { return server_->bufferFrames(); }
  void start() override {
    const std::lock_guard lock(server_->mutex_);
    server_->started_ = true;
  }

 private:
  std::shared_ptr<FakeSoundServer> server_;
};

class FakeOpener final : public AudioDeviceOpener {
 public:
  explicit FakeOpener(std::shared_ptr<FakeSoundServer> server) : server_(std::move(server)) {}
  std::unique_ptr<AudioDevice> open(SampleSource source, int bufferFrames) override {
    return server_->open(std::move(source), bufferFrames);
  }

 private:
  std::shared_ptr<FakeSoundServer> server_;
};

std::unique_ptr<AudioDeviceOpener> FakeSoundServer::opener() {
  // Throws std::bad_weak_ptr unless a shared_ptr already owns the server.
  return std::make_unique<FakeOpener>(shared_from_this());
}

std::unique_ptr<AudioDevice> FakeSoundServer::open(SampleSource source, int bufferFrames) {
  std::unique_lock lock(mutex_);
  ++openCount_;
  bufferFrames_ = bufferFrames;
  // The count is raised before this wait, so a test can see the open under way, and the mutex is
  // free meanwhile. A release that came first lets it straight through.
  if (behaviour_ == ServerBehaviour::Hangs) changed_.wait(lock, [this] { return released_; });
  if (behaviour_ == ServerBehaviour::HasNoDevice) {
    // No device follows whose end would set this, and a waitUntilClosed after a failed first open
    // would run to its limit.
    closed_ = true;
    changed_.notify_all();
    return nullptr;
  }
  source_ = std::move(source);
  opened_ = true;
  closed_ = false;
  return std::make_unique<FakeDevice>(shared_from_this());
}

void FakeSoundServer::release() {
  const std::lock_guard lock(mutex_);
  released_ = true;
  changed_.notify_all();
}

bool FakeSoundServer::waitUntilClosed(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, limit, [this] { return closed_; });
}

void FakeSoundServer::pull(std::span<float> samples) {
  const std::lock_guard lock(mutex_);
  // Before the start and after the close, the samples keep what the caller put in them.
  if (started_ && source_) source_(samples);
}

int FakeSoundServer::bufferFrames() const {
  const std::lock_guard lock(mutex_);
  return bufferFrames_;
}

bool FakeSoundServer::started() const {
  const std::lock_guard lock(mutex_);
  return started_;
}

bool FakeSoundServer::closed() const {
  const std::lock_guard lock(mutex_);
  return closed_;
}

bool FakeSoundServer::opened() const {
  const std::lock_guard lock(mutex_);
  return opened_;
}

}  // namespace zorvana::testing

namespace zorvana::testing {

int FakeSoundServer::openCount() const {
  const std::lock_guard lock(mutex_);
  return openCount_;
}

int FakeSoundServer::closeCount() const {
  const std::lock_guard lock(mutex_);
  return closeCount_;
}

void FakeSoundServer::setBehaviour(ServerBehaviour behaviour) {
  const std::lock_guard lock(mutex_);
  behaviour_ = behaviour;
}

}  // namespace zorvana::testing
