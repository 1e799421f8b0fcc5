// SPDX-License-Identifier: GPL-2.0-or-later
// Any keys at any timings into the whole game, from any time of day.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <string>

#include "console/keys.h"
#include "fuzz_session.h"
#include "support/key_table.h"

namespace zorvana::fuzzing {
namespace {

// No run may take longer than this in the game's time. The game polls the keyboard
// on every clock tick, so long absences are jumps of the clock (a machine that
// slept); runs cross midnight by starting just before it.
constexpr double kMostVirtualTime_s = 3 * 3600.0;

struct Delay {
  double wait_s = 0.0;
  double jump_s = 0.0;
};

Delay delayFrom(FuzzedDataProvider& input) {
  const auto d = input.ConsumeIntegral<std::uint8_t>();
  if (d < 200) return {d * 0.05, 0.0};          // a player typing
  if (d < 250) return {0.0, (d - 199) * 30.0};  // away for up to 25 minutes
  return {0.0, (d - 249) * 720.0};              // away for up to 72 minutes
}

Key keyFrom(FuzzedDataProvider& input) {
  const auto choice = input.ConsumeIntegralInRange<std::size_t>(0, testing::everyKey().size() + 1);
  if (choice < testing::everyKey().size()) return testing::everyKey()[choice];
  const auto code = input.ConsumeIntegral<std::uint8_t>();
  return choice == testing::everyKey().size() ? Key::plain(static_cast<char>(code)) : Key::extended(code);
}

}  // namespace
}  // namespace zorvana::fuzzing

// libFuzzer calls the target by this name.
// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zorvana;
  FuzzedDataProvider input(data, size);
  // Often a few minutes before midnight, so that runs cross it.
  const double start_s = input.ConsumeBool() ? 86400.0 - input.ConsumeIntegralInRange<int>(1, 600)
                                             : input.ConsumeIntegralInRange<int>(0, 86399);
  testing::ScriptedGame g(start_s);
  g.files.put(kPuzzleFileName, fuzzing::plainPuzzleFile());
  g.withRecords();
  testing::LazyScript script;
  double total_s = 0.0;
  while (input.remaining_bytes() > 0 && total_s < fuzzing::kMostVirtualTime_s) {
    const auto [after_s, jump_s] = fuzzing::delayFrom(input);
    total_s += after_s + jump_s;
    if (jump_s > 0) script.jump(jump_s);
    switch (input.ConsumeIntegralInRange<int>(0, 9)) {
      case 0:
        script.solve(after_s);
        break;
      case 1:
        script.typeAhead({fuzzing::keyFrom(input), fuzzing::keyFrom(input), fuzzing::keyFrom(input)},
                         after_s);
        break;
      default:
        script.pressKey(fuzzing::keyFrom(input), after_s);
    }
  }
  fuzzing::playToEnd(g, script);
  return 0;
}
