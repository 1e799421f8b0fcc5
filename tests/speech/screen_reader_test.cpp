// SPDX-License-Identifier: GPL-2.0-or-later
// Which session bus the game asks whether a screen reader runs: only a local socket,
// never an address that would have the bus library start a program.
#include "speech/screen_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zorvana::speech {
namespace {

TEST(SessionBusAddress, OnlyLocalSocketsAreAsked) {
  struct Case {
    const char* busAddress;
    const char* runtimeFolder;
    std::optional<std::string> asked;
  };
  const std::vector<Case> cases = {
      {"unix:path=/run/user/1000/bus", "/run/user/1000", "unix:path=/run/user/1000/bus"},
      {"unix:abstract=/tmp/dbus-x,guid=1", nullptr, "unix:abstract=/tmp/dbus-x,guid=1"},
      {"unix:path=/a;unix:path=/b", nullptr, "unix:path=/a;unix:path=/b"},
      // Each of these would run a program or reach another computer.
      {"autolaunch:", "/run/user/1000", std::nullopt},
      {"unix:path=/a;autolaunch:", nullptr, std::nullopt},
      {"launchd:env=DBUS_LAUNCHD_SESSION_BUS_SOCKET", nullptr, std::nullopt},
      {"tcp:host=192.0.2.1,port=1234", nullptr, std::nullopt},
      {"unixexec:path=/bin/sh", nullptr, std::nullopt},
      // No address given: the user's own bus, its path escaped as an address wants.
      {nullptr, "/run/user/1000", "unix:path=/run/user/1000/bus"},
      {"", "/tmp/my runtime,x", "unix:path=/tmp/my%20runtime%2cx/bus"},
      {nullptr, nullptr, std::nullopt},
      {nullptr, "relative/folder", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.busAddress == nullptr ? "(no address)" : c.busAddress);
    EXPECT_EQ(sessionBusAddress(c.busAddress, c.runtimeFolder), c.asked);
  }
}

}  // namespace
}  // namespace zorvana::speech
