// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/file_access.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "support/distinct_words.h"
#include "tools/tool_test_folder.h"

namespace {

// Run once, right after the next read of a file gives bytes: the moment at which an
// editor saving the file again would change it under the reader.
std::function<void()> afterNextRead;

}  // namespace

// Every read of this test program passes through here, to the system's own.
extern "C" ssize_t read(int descriptor, void* buffer, size_t count) {
  const auto got = static_cast<ssize_t>(::syscall(SYS_read, descriptor, buffer, count));
  if (got > 0 && afterNextRead) {
    const std::function<void()> change = std::move(afterNextRead);
    afterNextRead = nullptr;
    change();
  }
  return got;
}

namespace zorvana::tools {
namespace {

using FileAccessTest = ToolTestFolder;

// Lines of one length, each text's answers its own.
std::string puzzleLines(int count, int firstWord) {
  std::string text;
  for (int n = firstWord; n < firstWord + count; ++n) text += testing::distinctWord(n) + "  a clue\n";
  return text;
}

// A text saved again in place while the tool reads it (an editor, a copy over it)
// would give the start of the old one and the rest of the new: it is refused.
TEST_F(FileAccessTest, ATextSavedAgainWhileItIsReadIsRefused) {
  const std::string old = puzzleLines(20000, 0);  // 280,000 bytes: read in several blocks
  struct Case {
    const char* what;
    std::string saved;
  };
  const Case cases[] = {{"a shorter text", puzzleLines(5000, 100000)},
                        {"a longer text", puzzleLines(30000, 100000)},
                        {"a text of the same size", puzzleLines(20000, 100000)}};
  for (const Case& c : cases) {
    put("series.txt", old);
    afterNextRead = [&] {
      const int descriptor = ::open(path("series.txt").c_str(), O_WRONLY | O_TRUNC);
      ASSERT_GE(descriptor, 0);
      EXPECT_EQ(::write(descriptor, c.saved.data(), c.saved.size()), static_cast<ssize_t>(c.saved.size()));
      ::close(descriptor);
    };
    try {
      const std::string got = readWholeFile(path("series.txt"));
      ADD_FAILURE() << c.what << ": read " << got.size() << " bytes, "
                    << (got == old || got == c.saved ? "one whole text" : "a mixture");
    } catch (const FileAccessError& refusal) {
      EXPECT_EQ(std::string(refusal.what()),
                path("series.txt") + ": changed while it was read; try again once it has been saved")
          << c.what;
    }
  }
  afterNextRead = nullptr;
  put("series.txt", old);
  EXPECT_EQ(readWholeFile(path("series.txt")), old) << "a text left alone is read whole";
}

}  // namespace
}  // namespace zorvana::tools
