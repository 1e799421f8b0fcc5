#include "audio/device_tone_sink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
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

constexpr std::int64_t kBuffer = FakeSoundServer::kBufferFrames;
// A run of tones after silence starts two buffers and 20 ms after the buffer that takes it.
constexpr std::int64_t kLeadIn = 2 * kBuffer + 960;

// The sink's own thread opens and closes the device; this is how long a test lets it take.
bool eventually(const std::function<bool()>& done) {
  const auto limit = Clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (Clock::now() > limit) return false;
    std::this_thread::sleep_for(milliseconds(1));
  }
  return true;
}

// As the sound card would ask for them, one buffer at a time.
std::vector<float> pullBuffers(FakeSoundServer& server, std::int64_t count) {
  std::vector<float> samples(static_cast<std::size_t>(count * kBuffer));
  for (std::size_t at = 0; at < samples.size(); at += kBuffer) {
    server.pull(std::span<float>(samples).subspan(at, kBuffer));
  }
  return samples;
}

std::int64_t samplesOf(double ticks) {
  return std::llround(ticks * kTickSeconds * kRate_hz);
}

void expectTwoTones(const std::vector<float>& samples, std::int64_t first_hz, std::int64_t second_hz) {
  const SoundSpan span = soundSpan(samples);
  EXPECT_EQ(span.first, kLeadIn);
  EXPECT_NEAR(static_cast<double>(span.length()), static_cast<double>(samplesOf(4)), 1.0);
  const std::int64_t half = span.first + samplesOf(2);
  EXPECT_NEAR(zeroCrossingFrequency_hz(samples, span.first, half), static_cast<double>(first_hz), 2.0);
  EXPECT_NEAR(zeroCrossingFrequency_hz(samples, half, span.last + 1), static_cast<double>(second_hz), 2.0);
}

TEST(DeviceToneSink, TheDeviceOpensAtTheFirstToneClosesAfterTheSilenceAndOpensAgain) {
  auto server = std::make_shared<FakeSoundServer>(ServerBehaviour::Opens);
  DeviceToneSink sink(server->opener());
  EXPECT_EQ(sink.status(), SoundStatus::Closed);
  EXPECT_EQ(server->openCount(), 0);

  sink.play(Tone{1000, 10.0, 2 * kTickSeconds, false});
  sink.play(Tone{2000, 10.0 + 2 * kTickSeconds, 2 * kTickSeconds, false});
  ASSERT_TRUE(eventually([&] { return sink.status() == SoundStatus::Playing; }));
  EXPECT_EQ(server->openCount(), 1);
  expectTwoTones(pullBuffers(*server, 40), 1000, 2000);

  // Three seconds of silence after the tones, less a buffer: still open.
  const std::int64_t toneEnd = kLeadIn + samplesOf(4);
  const std::int64_t closeAt = toneEnd + std::int64_t{3} * kRate_hz;
  pullBuffers(*server, closeAt / kBuffer - 40 - 1);
  EXPECT_EQ(server->closeCount(), 0);
  EXPECT_EQ(sink.status(), SoundStatus::Playing);
  pullBuffers(*server, 2);

  // A tone that comes just as the device closes sounds once, on the device opened for it.
  sink.play(Tone{1500, 20.0, 2 * kTickSeconds, false});
  sink.play(Tone{3000, 20.0 + 2 * kTickSeconds, 2 * kTickSeconds, false});
  ASSERT_TRUE(eventually([&] { return server->closeCount() == 1; }));
  EXPECT_TRUE(sink.isAudible()) << "closed for the silence, the device opens again for the next tone";
  ASSERT_TRUE(eventually([&] { return server->openCount() == 2 && server->started(); }));
  expectTwoTones(pullBuffers(*server, 40), 1500, 3000);
}

TEST(DeviceToneSink, TonesThatComeWhileTheDeviceOpensAreEachPlayedOnceInTurn) {
  auto server = std::make_shared<FakeSoundServer>(ServerBehaviour::Hangs);
  DeviceToneSink sink(server->opener());
  sink.play(Tone{1000, 5.0, 2 * kTickSeconds, false});
  ASSERT_TRUE(eventually([&] { return server->openCount() == 1; }));
  EXPECT_EQ(sink.status(), SoundStatus::Opening);
  sink.play(Tone{2000, 5.0 + 2 * kTickSeconds, 2 * kTickSeconds, false});
  server->release();
  ASSERT_TRUE(eventually([&] { return sink.status() == SoundStatus::Playing; }));
  expectTwoTones(pullBuffers(*server, 40), 1000, 2000);
  EXPECT_EQ(server->openCount(), 1);
}

TEST(DeviceToneSink, WithoutADeviceTheTonesPassInSilenceAndItIsAskedAgainOnlyAfterAPause) {
  auto server = std::make_shared<FakeSoundServer>(ServerBehaviour::HasNoDevice);
  DeviceToneSink sink(server->opener(), SoundTimings{.retryPause_s = 30.0});
  sink.play(Tone{800, 100.0, 0.25, true});
  ASSERT_TRUE(eventually([&] { return sink.status() == SoundStatus::Silent; }));
  // A flash's two tones every 15 seconds and a burst of refused keys: not one more try.
  for (int i = 0; i < 200; ++i) sink.play(Tone{2500, 100.0 + 0.1 * i, 3 * kTickSeconds, false});
  std::this_thread::sleep_for(milliseconds(20));
  EXPECT_EQ(server->openCount(), 1);
  EXPECT_EQ(sink.status(), SoundStatus::Silent);
  // So the terminal rings its bell for the warning beep instead.
  EXPECT_FALSE(sink.isAudible());

  // Half a minute later a sound card has been plugged in: the next tone finds it.
  server->setBehaviour(ServerBehaviour::Opens);
  sink.play(Tone{1000, 130.0, 2 * kTickSeconds, false});
  sink.play(Tone{2000, 130.0 + 2 * kTickSeconds, 2 * kTickSeconds, false});
  ASSERT_TRUE(eventually([&] { return sink.status() == SoundStatus::Playing; }));
  EXPECT_EQ(server->openCount(), 2);
  expectTwoTones(pullBuffers(*server, 40), 1000, 2000);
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
  ASSERT_TRUE(eventually([&] { return server->openCount() == 1; }));
  const auto closing = Clock::now();
  sink.reset();
  const auto closed = Clock::now();

  ASSERT_TRUE(titleShown.has_value());
  // Against a server that hangs for good: the game sees none of it.
  EXPECT_LT(*titleShown - started, milliseconds(250));
  EXPECT_LT(played - started, milliseconds(1000));
  EXPECT_LT(closed - closing, milliseconds(250));
  ASSERT_GE(g.backend.tones().size(), 2U);  // handed to the sink while it was still opening
  EXPECT_TRUE(g.backend.tones().front().isBeep);

  // The server wakes up long after the game has gone: the device is closed unused.
  server->release();
  EXPECT_TRUE(server->waitUntilClosed(std::chrono::seconds(5)));
  EXPECT_FALSE(server->started());
  EXPECT_EQ(server->openCount(), 1);
}

}  // namespace
}  // namespace zorvana::testing
