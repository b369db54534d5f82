#include "editor/runtime/file_safety.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace pellan {
namespace {

namespace fs = std::filesystem;

class FileSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(testing::TempDir()) / ("file_safety_test_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    oldMask_ = umask(022);
  }
  void TearDown() override {
    umask(oldMask_);
    fs::remove_all(folder_);
  }
  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
  std::string Contents(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static mode_t ModeOf(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
  }
  fs::path folder_;
  mode_t oldMask_ = 0;
};

// While the new contents are written, the temporary already has the permissions the file will
// have, so a private file's new contents are never readable by others; the umask cannot widen
// or narrow a replaced file's permissions.
TEST_F(FileSafetyTest, TheTemporaryHasTheFinalPermissionsBeforeAByteIsWritten) {
  const struct {
    const char* name;
    std::optional<mode_t> oldMode;  // none: a new file
    mode_t expected;
  } cases[] = {
      {"PRIVATE.PSC", 0600, 0600},
      {"GROUP.PSC", 0640, 0640},
      {"OPEN.PSC", 0666, 0666},  // wider than the umask lets a new file be
      {"NEW.PSC", std::nullopt, 0644},
  };
  for (const auto& c : cases) {
    const std::string target = PathOf(c.name);
    if (c.oldMode) {
      std::ofstream(target) << "old";
      ASSERT_EQ(chmod(target.c_str(), *c.oldMode), 0);
    }
    std::optional<mode_t> modeWhileWriting;
    std::string error;
    ASSERT_TRUE(ReplaceFile(
        target,
        [&](TextFile& file) {
          modeWhileWriting = ModeOf(target + ".~sv");
          return file.WriteLine("new");
        },
        error))
        << c.name << ": " << error;
    EXPECT_EQ(modeWhileWriting, c.expected) << c.name;
    EXPECT_EQ(ModeOf(target), c.expected) << c.name;
    EXPECT_EQ(Contents(c.name), "new\r\n") << c.name;
    EXPECT_FALSE(fs::exists(target + ".~sv")) << c.name;
  }
}

// A temporary left by a run that died while saving is replaced, also when it is a link: the
// file the link names is not written.
TEST_F(FileSafetyTest, ALeftoverTemporaryIsReplacedWithoutWritingWhereItPoints) {
  std::ofstream(PathOf("BYSTANDER")) << "untouched";
  std::ofstream(PathOf("A.PSC.~sv")) << "half a file";
  fs::create_symlink(PathOf("BYSTANDER"), PathOf("B.PSC.~sv"));
  for (const char* name : {"A.PSC", "B.PSC"}) {
    std::string error;
    EXPECT_TRUE(ReplaceFile(PathOf(name), [](TextFile& file) { return file.WriteLine("x"); },
                            error))
        << name << ": " << error;
    EXPECT_EQ(Contents(name), "x\r\n") << name;
    EXPECT_FALSE(fs::exists(fs::symlink_status(PathOf(std::string(name) + ".~sv")))) << name;
  }
  EXPECT_EQ(Contents("BYSTANDER"), "untouched");
}

}  // namespace
}  // namespace pellan
