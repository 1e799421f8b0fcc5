// SPDX-License-Identifier: GPL-2.0-or-later
// A file written beside its name and then put in its place: the old file or the new
// one, never half of either, and nothing left beside it.
#include "host/file_writer.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zorvana::host {
namespace {

namespace fs = std::filesystem;

class FileWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test::makeScratchFolder("tk5vorn-writer");
    ASSERT_FALSE(folder_.empty());
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string path(const std::string& name) const { return (folder_ / name).string(); }
  static std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  int entries() const { return static_cast<int>(std::distance(fs::directory_iterator(folder_), {})); }

  // Writes `bytes` beside `name` and places it as `place` does; the error of the step that failed.
  int writeBeside(const std::string& name, const std::string& bytes, int (FileBeside::*place)()) const {
    FileBeside file(path(name));
    int error = file.made();
    if (error == 0) error = file.write(bytes);
    if (error == 0) error = file.setPermissions(0640);
    if (error == 0) error = file.finish();
    if (error == 0) error = (file.*place)();
    return error;
  }

 private:
  fs::path folder_;
};

TEST_F(FileWriterTest, AReplacingWriteTakesTheNameWithItsPermissionsAndLeavesNothingBeside) {
  std::ofstream(path("series.rnd")) << "old bytes";
  EXPECT_EQ(writeBeside("series.rnd", "new", &FileBeside::replaceTarget), 0);
  EXPECT_EQ(contents(path("series.rnd")), "new");
  EXPECT_EQ(fs::status(path("series.rnd")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(entries(), 1);
}

TEST_F(FileWriterTest, AWriteToAFreeNameKeepsAFileThatIsAlreadyThere) {
  EXPECT_EQ(writeBeside("moves.rec", "first", &FileBeside::takeFreeTarget), 0);
  EXPECT_EQ(writeBeside("moves.rec", "second", &FileBeside::takeFreeTarget), 0);
  EXPECT_EQ(contents(path("moves.rec")), "first");
  EXPECT_EQ(entries(), 1);
}

TEST_F(FileWriterTest, AFolderThatIsNotThereIsTheErrorOfMakingTheFileBeside) {
  const FileBeside file(path("missing/moves.rec"));
  EXPECT_EQ(file.made(), ENOENT);
  EXPECT_EQ(entries(), 0);
}

}  // namespace
}  // namespace zorvana::host
