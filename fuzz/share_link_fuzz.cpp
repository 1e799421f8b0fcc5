// SPDX-License-Identifier: GPL-2.0-or-later
// A shared link of any bytes: read back, it gives a series within the limit or
// nothing; and any series made into a link reads back whole.
#include <cstdint>
#include <string>

#include "fuzz_session.h"
#include "tools/share_link.h"

// libFuzzer calls the target by this name.
// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zorvana;
  constexpr std::size_t kMostBytes = 1 << 16;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto series = tools::seriesOfLink("https://s/#series=" + bytes, kMostBytes);
  if (series) fuzzing::require(series->size() <= kMostBytes, "no link gives more than the limit");
  const auto again = tools::seriesOfLink(tools::shareLink("https://s/", bytes, size % 2 == 1), size + 1);
  fuzzing::require(again && *again == bytes, "a series made into a link reads back whole");
  return 0;
}
