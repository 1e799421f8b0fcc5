// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Measures rendered sound the way a listener's instruments would: where it starts
// and stops, its frequency from zero crossings, and its spectrum.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "audio/tone_renderer.h"
#include "console/tone.h"

namespace zorvana::testing {

inline constexpr int kRate_hz = 48000;

// Every tone scheduled at once, then rendered in blocks of the given size until
// `tail_samples` after the last one ends.
std::vector<float> renderTones(std::span<const Tone> tones, int rate_hz = kRate_hz, std::size_t block = 4096,
                               std::int64_t tail_samples = 1000);

struct SoundSpan {
  std::int64_t first = -1;  // first sample that is not silence; -1 when all is silent
  std::int64_t last = -1;   // last such sample
  [[nodiscard]] std::int64_t length() const { return first < 0 ? 0 : last - first + 1; }
};
SoundSpan soundSpan(std::span<const float> samples);

// Frequency from the zero crossings inside [from, to), each placed between its two
// samples by linear interpolation.
double zeroCrossingFrequency_hz(std::span<const float> samples, std::int64_t from, std::int64_t to,
                                int rate_hz = kRate_hz);

// Power of the first `bins` bins of the spectrum of `samples` under a Blackman-Harris
// window; bin k lies at k * rate / samples.size().
std::vector<double> powerSpectrum(std::span<const float> samples, std::size_t bins);

}  // namespace zorvana::testing
