// Any bytes a terminal may send, in any pieces and at any pace, become keys of the
// game's two forms and nothing else, and nothing stays undecided once time passes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "terminal/key_decoder.h"

namespace {

using zorvana::terminal::InputEncoding;
using zorvana::terminal::KeyDecoder;

bool wellFormed(const std::string& key) {
  if (key.size() == 1) return true;          // an ordinary key
  return key.size() == 2 && key[0] == '\0';  // NUL and a scan code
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
  KeyDecoder decoder(zorvana::terminal::commonKeyBindings(), encoding);
  double now_s = 0.0;
  std::size_t i = 1;
  // Pieces: a length (0-15) and a pause before it (0-15 ms), then the bytes.
  while (i < size) {
    const std::size_t length = data[i] & 0x0F;
    now_s += static_cast<double>(data[i] >> 4) / 1000.0;
    ++i;
    const std::size_t take = length < size - i ? length : size - i;
    decoder.feed(std::string(reinterpret_cast<const char*>(data + i), take), now_s);
    i += take;
    drain(decoder, now_s);
  }
  // Long after the last byte every sequence that had begun is decided.
  now_s += 1.0;
  drain(decoder, now_s);
  if (decoder.decisionDue_s().has_value()) std::abort();
  return 0;
}
