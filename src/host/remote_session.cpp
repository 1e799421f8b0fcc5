// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/remote_session.h"

#include <cstdlib>
#include <initializer_list>

namespace zorvana::host {

bool sessionIsRemote() {
  for (const char* name : {"SSH_CONNECTION", "SSH_CLIENT"}) {
    const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): before any thread
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace zorvana::host
