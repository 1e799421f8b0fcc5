// SPDX-License-Identifier: GPL-2.0-or-later
#include "sound_measure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zorvana::testing {

// Renders tones to samples, and reads from samples where the sound lies, how fast it swings and
// how its power spreads over frequency. The functions share no state and pass positions as sample
// indices, so a span found by one can bound the frequency count of another. Rendering schedules
// the whole run first, because the buffer's length comes from the scheduled end.
std::vector<float> renderTones(std::span<const Tone> tones, int rate_hz, std::size_t block,
                               std::int64_t tail_samples) {
  ToneRenderer renderer(rate_hz);
  for (const Tone& tone : tones) renderer.schedule(tone);
  std::vector<float> samples(static_cast<std::size_t>(renderer.scheduledEnd() + tail_samples));
  // The block must be above 0 or the loop never advances. The last one is cut to fit: 10000
  // samples in blocks of 4096 go as 4096, 4096 and 1808.
  for (std::size_t at = 0; at < samples.size(); at += block) {
    renderer.render(std::span<float>(samples).subspan(at, std::min(block, samples.size() - at)));
  }
  return samples;
}

SoundSpan soundSpan(std::span<const float> samples) {
  SoundSpan span;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Silence between two sounds still counts in the span: 0, 0.5, 0, -0.5, 0 gives first 1, last
    // 3.
    if (samples[i] == 0.0F) continue;
    if (span.first < 0) span.first = static_cast<std::int64_t>(i);
    span.last = static_cast<std::int64_t>(i);
  }
  return span;
}

double zeroCrossingFrequency_hz(std::span<const float> samples, std::int64_t from, std::int64_t to,
                                int rate_hz) {
  std::vector<double> crossings;
  for (auto i = from; i + 1 < to; ++i) {
    const double a = samples[static_cast<std::size_t>(i)];
    const double b = samples[static_cast<std::size_t>(i + 1)];
    // A sample of exactly 0 counts once, on the way in, since a zero `a` fails both tests.
    if ((a < 0.0 && b >= 0.0) || (a > 0.0 && b <= 0.0)) {
      crossings.push_back(static_cast<double>(i) + a / (a - b));
    }
  }
  if (crossings.size() < 2) return 0.0;
  const double halfPeriods = static_cast<double>(crossings.size() - 1);
  // Crossings lie half a period apart: 24 samples at 48000 Hz are 0.0005 s, so 0.5 / 0.0005 gives
  // 1000 Hz.
  return halfPeriods / 2.0 / ((crossings.back() - crossings.front()) / rate_hz);
}

std::vector<double> powerSpectrum(std::span<const float> samples, std::size_t bins) {
  const auto size = static_cast<double>(samples.size());
  std::vector<double> windowed(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double x = 2.0 * std::numbers::pi * static_cast<double>(i) / size;
    const double window =
        0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
    windowed[i] = samples[i] * window;
  }
  // One Goertzel filter per bin: slow, but short and plainly right.
  std::vector<double> power(std::min(bins, samples.size() / 2));
  for (std::size_t k = 0; k < power.size(); ++k) {
    const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * static_cast<double>(k) / size);
    double s1 = 0.0;
    double s2 = 0.0;
    for (const double x : windowed) {
      const double s0 = x + coefficient * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    // The squared magnitude, not scaled by the sample count, so powers compare directly only
    // between runs of equal length.
    power[k] = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
  }
  return power;
}

}  // namespace zorvana::testing
