/*
 * Keeps a folder named after the running test, emptied and recreated on construction and deleted
 * on destruction, with Write and Read moving bytes unaltered through names resolved inside it.
 */
#pragma once
// Tests only: a fresh folder for the files a test writes and reads, removed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace pellan {

class ScratchFolder {
 public:
  ScratchFolder() {
    // Null outside a running test, so construct the object in a test body or fixture, not as a
    // global.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("pellan_" + std::string(test->test_suite_name()) + "_" + test->name());
    // A run that died before its destructor may have left files here.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  ~ScratchFolder() {
    // The error_code overload reports failure without throwing, which would end the program from a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  std::string Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }

  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path folder_;
};

}  // namespace pellan
