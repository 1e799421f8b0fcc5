// SPDX-License-Identifier: GPL-2.0-or-later
// Any bytes a terminal may send, in any pieces and at any pace, locally or over a
// remote link, become keys of the game's two forms and nothing else, the wait for
// the rest of a sequence never grows past its longest, and nothing stays undecided
// once time passes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "terminal/key_decoder.h"

namespace {

using zorvana::terminal::InputEncoding;
using zorvana::terminal::KeyDecoder;
using zorvana::terminal::Link;

// An ordinary key or an extended one, never a tap; and never the character NUL, which
// the PC gives only as the first half of an extended key.
bool wellFormed(zorvana::Key key) {
  if (key.isExtended()) return true;
  return key.isCharacter() && key.character() != '\0';
}

void drain(KeyDecoder& decoder, double now_s) {
  while (auto key = decoder.next(now_s)) {
    if (!wellFormed(*key)) std::abort();
  }
}

}  // namespace

// libFuzzer calls the target by this name.
// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const InputEncoding encoding = (data[0] & 1) != 0 ? InputEncoding::Utf8 : InputEncoding::Bytes;
  const Link link = (data[0] & 2) != 0 ? Link::Remote : Link::Local;
  // Pauses of 0-15 ms, or of 0-150 ms as over a slow link.
  const double pauseStep_s = (data[0] & 4) != 0 ? 0.010 : 0.001;
  KeyDecoder decoder(zorvana::terminal::commonKeyBindings(), encoding, link);
  double now_s = 0.0;
  std::size_t i = 1;
  // Pieces: a length (0-15) and a pause before it, then the bytes.
  while (i < size) {
    const std::size_t length = data[i] & 0x0F;
    now_s += static_cast<double>(data[i] >> 4) * pauseStep_s;
    ++i;
    const std::size_t take = length < size - i ? length : size - i;
    decoder.feed(std::string(reinterpret_cast<const char*>(data + i), take), now_s);
    i += take;
    drain(decoder, now_s);
    if (decoder.escapeDelay_s() > zorvana::terminal::kLongestEscapeDelay_s) std::abort();
  }
  // Long after the last byte every sequence that had begun is decided.
  now_s += 1.0;
  drain(decoder, now_s);
  if (decoder.decisionDue_s().has_value()) std::abort();
  return 0;
}
