// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Whether the desktop says that a screen reader is running: the accessibility bus's
// ScreenReaderEnabled, which a screen reader such as the desktop's own sets while it
// runs and which the desktop's toolkits read to decide whether to speak.
#include <optional>
#include <string>
#include <string_view>

namespace zorvana::speech {

// Asks the session bus, with a short time limit, without starting any service or
// program: no bus, no accessibility bus or no answer all mean no screen reader.
[[nodiscard]] bool screenReaderRunning();

// The session bus to ask, from DBUS_SESSION_BUS_ADDRESS, or else the user's own bus
// in XDG_RUNTIME_DIR (either may be null). Only local sockets: an address that would
// have the bus library launch a program ("autolaunch:", "launchd:") or reach another
// computer gives nothing.
[[nodiscard]] std::optional<std::string> sessionBusAddress(const char* busAddress, const char* runtimeFolder);

}  // namespace zorvana::speech
