#include "audio/device_tone_sink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <thread>
#include <vector>

#include "console/keys.h"
#include "fake_sound_server.h"
#include "sound_measure.h"
#include "support/scripted_game.h"

namespace zorvana::testing {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The sink's own thread opens the device; this is how long a test lets it take.
bool waitForStatus(const DeviceToneSink& sink, SoundStatus wanted) {
  const auto limit = Clock::now() + std::chrono::seconds(5);
  while (sink.status() != wanted) {
    if (Clock::now() > limit) return false;
    std::this_thread::sleep_for(milliseconds(1));
  }
  return true;
}

TEST(DeviceToneSink, PlaysTheTonesThatComeOnceTheDeviceIsOpen) {
  auto server = std::make_shared<FakeSoundServer>(ServerBehaviour::Hangs);
  std::vector<float> samples(std::size_t{100} * FakeSoundServer::kBufferFrames);
  {
    DeviceToneSink sink(server->opener());
    EXPECT_EQ(sink.status(), SoundStatus::Opening);
    sink.play(Tone{2500, 0.0, 3 * kTickSeconds, false});  // too early: it would only sound late
    server->release();
    ASSERT_TRUE(waitForStatus(sink, SoundStatus::Playing));
    EXPECT_TRUE(server->started());
    EXPECT_TRUE(sink.isAudible());

    sink.play(Tone{1000, 10.0, 2 * kTickSeconds, false});
    sink.play(Tone{2000, 10.0 + 2 * kTickSeconds, 2 * kTickSeconds, false});
    for (std::size_t at = 0; at < samples.size(); at += FakeSoundServer::kBufferFrames) {
      server->pull(std::span<float>(samples).subspan(at, FakeSoundServer::kBufferFrames));
    }
  }
  EXPECT_TRUE(server->closed());

  const SoundSpan span = soundSpan(samples);
  // The first buffer takes the tones; they start a lead-in of two buffers and 20 ms later.
  EXPECT_EQ(span.first, 2 * FakeSoundServer::kBufferFrames + 960);
  const auto tick_samples = static_cast<std::int64_t>(std::llround(2 * kTickSeconds * kRate_hz));
  EXPECT_NEAR(static_cast<double>(span.length()), 4 * kTickSeconds * kRate_hz, 1.0);
  EXPECT_NEAR(zeroCrossingFrequency_hz(samples, span.first, span.first + tick_samples), 1000, 1.0);
  EXPECT_NEAR(zeroCrossingFrequency_hz(samples, span.first + tick_samples, span.last + 1), 2000, 2.0);
}

TEST(DeviceToneSink, WithoutADeviceTheTonesPassInSilence) {
  auto server = std::make_shared<FakeSoundServer>(ServerBehaviour::HasNoDevice);
  DeviceToneSink sink(server->opener());
  ASSERT_TRUE(waitForStatus(sink, SoundStatus::Silent));
  sink.play(Tone{1000, 0.0, kTickSeconds, false});
  EXPECT_FALSE(server->opened());
  // So the terminal rings its bell for the warning beep instead.
  EXPECT_FALSE(sink.isAudible());
}

TEST(DeviceToneSink, AHungSoundServerHoldsUpNeitherTheTitleScreenNorTheEnd) {
  auto server = std::make_shared<FakeSoundServer>(ServerBehaviour::Hangs);
  ScriptedGame g;
  g.withPuzzles({{"HOLAS", "hello"}}).withRecords();
  // A wrong key on the title screen beeps; then the first puzzle starts with its tones.
  g.backend.press("x");
  g.startFirstPuzzle();
  std::optional<Clock::time_point> titleShown;
  g.backend.onPresent = [&](const TextScreen&) {
    if (!titleShown) titleShown = Clock::now();
  };

  const auto started = Clock::now();
  auto sink = std::make_unique<DeviceToneSink>(server->opener());
  g.backend.toneSink = sink.get();
  g.run();
  const auto played = Clock::now();
  sink.reset();
  const auto closed = Clock::now();

  ASSERT_TRUE(titleShown.has_value());
  // Against a server that hangs for good: the game sees none of it.
  EXPECT_LT(*titleShown - started, milliseconds(250));
  EXPECT_LT(played - started, milliseconds(1000));
  EXPECT_LT(closed - played, milliseconds(250));
  ASSERT_GE(g.backend.tones().size(), 2U);  // handed to the sink while it was still opening
  EXPECT_TRUE(g.backend.tones().front().isBeep);

  // The server wakes up long after the game has gone: the device is closed unused.
  server->release();
  EXPECT_TRUE(server->waitUntilClosed(std::chrono::seconds(5)));
  EXPECT_FALSE(server->started());
}

}  // namespace
}  // namespace zorvana::testing
