// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/remote_session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

namespace zorvana::host {
namespace {

// Either variable that ssh sets marks the session remote, for the keys and the sound alike.
TEST(RemoteSession, EitherOfTheVariablesSshSetsMakesTheSessionRemote) {
  struct Case {
    const char* name;
    const char* connection;  // nullptr: not set
    const char* client;
    bool remote;
  };
  const Case cases[] = {
      {"at the computer", nullptr, nullptr, false},
      {"ssh", "192.0.2.1 50000 192.0.2.2 22", "192.0.2.1 50000 22", true},
      {"SSH_CONNECTION alone", "192.0.2.1 50000 192.0.2.2 22", nullptr, true},
      {"SSH_CLIENT alone, as some servers set it", nullptr, "192.0.2.1 50000 22", true},
      {"both set but empty", "", "", false},
  };
  for (const Case& c : cases) {
    for (const auto& [name, value] :
         {std::pair{"SSH_CONNECTION", c.connection}, std::pair{"SSH_CLIENT", c.client}}) {
      if (value == nullptr) {
        unsetenv(name);
      } else {
        setenv(name, value, 1);
      }
    }
    EXPECT_EQ(sessionIsRemote(), c.remote) << c.name;
  }
  unsetenv("SSH_CONNECTION");
  unsetenv("SSH_CLIENT");
}

}  // namespace
}  // namespace zorvana::host
