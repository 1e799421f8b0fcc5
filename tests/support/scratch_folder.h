// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A folder of one test's own under the system's temporary folder, named from
// `prefix`; empty when none can be made.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace zorvana::test {

inline std::filesystem::path makeScratchFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

}  // namespace zorvana::test
