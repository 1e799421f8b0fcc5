// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A folder of its own for each test of the puzzle tool, removed afterwards, and the
// tool run with its output caught.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/puzzle_tool.h"

namespace zorvana::tools {

// The file helpers all work from folder_, which SetUp fills before the test body runs, and run
// leaves what the tool wrote in out_ and err_ until the next run.
class ToolTestFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tk5vorn-tool-XXXXXX").string();
    // mkdtemp writes the unique ending over the X's in place, so pattern holds the real path only
    // after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string path(const std::string& name) const { return (folder_ / name).string(); }

  void put(const std::string& name, const std::string& bytes) const {
    // The temporary stream closes at the end of the statement, so the bytes are in the file on
    // return.
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  std::string bytesOf(const std::string& name) const {
    // A file that cannot be opened reads as empty.
    std::ifstream in(path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::vector<std::string> namesInFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      names.push_back(entry.path().filename().string());
    // A directory iterator promises no order.
    std::sort(names.begin(), names.end());
    return names;
  }

  int run(const std::vector<std::string>& arguments) {
    out_.str({});
    err_.str({});
    return runPuzzleTool(arguments, out_, err_);
  }

  std::filesystem::path folder_;
  std::ostringstream out_;
  std::ostringstream err_;
};

}  // namespace zorvana::tools
