#include "editor/runtime/rescue_image.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace pellan {
namespace {

namespace fs = std::filesystem;

std::string FileBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class RescueImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) / ("rescue_image_" + std::to_string(getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(RescueImageTest, ReplacesAnOlderFileWithTheLatestImage) {
  const fs::path target = folder_ / "A.SAV";
  // The old text is longer than the new, so a write without truncation would leave its tail behind
  // and fail the comparison.
  std::ofstream(target) << "an older and much longer rescue file than the new one";
  PublishRescueImage({target.string(), "first", "saved", "failed"});
  PublishRescueImage({target.string(), "second\r\n", "saved", "failed"});
  EXPECT_TRUE(WriteRescueImage("test"));
  EXPECT_EQ(FileBytes(target), "second\r\n");
}

TEST_F(RescueImageTest, AFifoOrAFolderByThatNameIsRefusedWithoutWaiting) {
  const fs::path fifo = folder_ / "F.SAV";
  // Nobody opens the FIFO for reading, so a blocking open for writing would hang here; the
  // non-blocking one fails at once.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  PublishRescueImage({fifo.string(), "bytes", "saved", "failed"});
  EXPECT_FALSE(WriteRescueImage("test"));  // returns: no reader holds it up
  PublishRescueImage({folder_.string(), "bytes", "saved", "failed"});
  EXPECT_FALSE(WriteRescueImage("test"));
}

// A rescue that cannot be written whole (a full disk; here the limit on a file's size, which
// holds for root too) leaves an older rescue file as it was, and no temporary beside it.
TEST_F(RescueImageTest, AFailedWriteLeavesTheOlderFileWhole) {
  const fs::path target = folder_ / "BIG.SAV";
  const std::string older = "an older rescue file\r\n";
  std::ofstream(target) << older;
  PublishRescueImage({target.string(), std::string(64 * 1024, 'x'), "saved", "failed"});
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  const rlimit small{4096, limit.rlim_max};
  const sighandler_t previous = signal(SIGXFSZ, SIG_IGN);  // the write fails instead
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = WriteRescueImage("test");
  setrlimit(RLIMIT_FSIZE, &limit);
  signal(SIGXFSZ, previous);
  EXPECT_FALSE(written);
  EXPECT_EQ(FileBytes(target), older);
  EXPECT_FALSE(fs::exists(target.string() + ".~sv"));
}

}  // namespace
}  // namespace pellan
