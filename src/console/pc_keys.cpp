// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/pc_keys.h"

#include <array>
#include <cstdint>

#include "console/keys.h"

namespace zorvana::keys {
namespace {

// The PC's scan codes of the function keys: plain, with Shift, with Ctrl, with Alt.
struct FunctionCodes {
  std::uint8_t plain, shift, ctrl, alt;
};
constexpr std::array<FunctionCodes, 12> kFunctionCodes = {{
    {scan::kF1, 84, 94, 104},
    {scan::kF2, 85, 95, 105},
    {scan::kF3, 86, 96, 106},
    {scan::kF4, 87, 97, 107},
    {scan::kF5, 88, 98, 108},
    {scan::kF6, 89, 99, 109},
    {scan::kF7, 90, 100, 110},
    {scan::kF8, 91, 101, 111},
    {scan::kF9, 92, 102, 112},
    {scan::kF10, 93, 103, 113},
    {scan::kF11, 135, 137, 139},
    {scan::kF12, 136, 138, 140},
}};

constexpr std::array<std::uint8_t, 10> kEditingCodes = {
    scan::kUp,  scan::kDown,   scan::kLeft,     scan::kRight,  scan::kHome,
    scan::kEnd, scan::kPageUp, scan::kPageDown, scan::kInsert, scan::kDelete,
};

}  // namespace

std::string pcKeyFor(NamedKey key, Held held) {
  const auto index = static_cast<std::size_t>(key);
  if (index < kFunctionCodes.size()) {
    // With more than one held, the PC goes by Alt, then Ctrl, then Shift.
    const FunctionCodes& codes = kFunctionCodes.at(index);
    if (held.alt) return extended(codes.alt);
    if (held.ctrl) return extended(codes.ctrl);
    if (held.shift) return extended(codes.shift);
    return extended(codes.plain);
  }
  // Shift leaves the arrows and the editing keys as they are; with Ctrl or Alt they
  // give the PC codes of their own, none of which the game knows.
  if (held.ctrl || held.alt) return kUnknown;
  return extended(kEditingCodes.at(index - kFunctionCodes.size()));
}

}  // namespace zorvana::keys
