#include "analyser/netlist/netlist_file_name.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace korvel {
namespace {

class FindNetlistFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("korvel_names_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "sub");
    std::filesystem::create_directories(folder / "DIR.PSC");
    for (const char* name : {"BIQUAD.PSC", "filter.psc", "both.psc", "BOTH.PSC", "NOEXT",
                             "NOEXT.PSC", ".hidden.psc", "sub/DEEP.PSC",
                             "\xD1\x84\xD0\xB8\xD0\xBB.PSC"}) {  // "фил.PSC"
      std::ofstream(folder / name) << "IN 1\r\n";
    }
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::string In(const std::string& name) const { return folder.string() + "/" + name; }

  std::filesystem::path folder;
};

TEST_F(FindNetlistFileTest, CaseOfLatinLettersAndTheSchematicExtension) {
  struct Case {
    std::string typed;
    std::string found;  // empty: none
  };
  const Case cases[] = {
      {"BIQUAD.PSC", "BIQUAD.PSC"},
      {"biquad.psc", "BIQUAD.PSC"},
      {"Biquad", "BIQUAD.PSC"},
      {"FILTER", "filter.psc"},
      {"both.psc", "both.psc"},  // as typed wins
      {"Both.psc", "BOTH.PSC"},  // else the first in the editor's order
      {"noext", "NOEXT"},        // the name itself before the extension is tried
      {"noext.psc", "NOEXT.PSC"},
      {"sub/deep", "sub/DEEP.PSC"},
      {"SUB/deep", ""},          // the folder is taken as typed
      {".hidden.psc", ".hidden.psc"},
      {".HIDDEN.PSC", ""},       // hidden files only as typed
      {"dir", ""},               // a folder is no netlist
      {"biquad.ps", ""},         // an extension of its own: no ".PSC" added
      {"\xD1\x84\xD0\xB8\xD0\xBB", "\xD1\x84\xD0\xB8\xD0\xBB.PSC"},
      {"\xD0\xA4\xD0\x98\xD0\x9B.psc", ""},  // Cyrillic letters must match exactly
      {"biquad.ps?", ""},
      {"*", ""},
      {"sub/", ""},
      {"missing", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::optional<std::string> found = FindNetlistFile(In(c.typed));
    if (c.found.empty()) {
      EXPECT_FALSE(found.has_value()) << *found;
    } else {
      EXPECT_EQ(found.value_or("(none)"), In(c.found));
    }
  }
  EXPECT_FALSE(FindNetlistFile("").has_value());
}

// A name that is taken by a folder, a FIFO or a device is not said to be missing.
TEST_F(FindNetlistFileTest, EntriesThatAreNoOrdinaryFileAreNamedSo) {
  ASSERT_EQ(::mkfifo(In("PIPE.PSC").c_str(), 0600), 0);
  std::filesystem::create_directories(folder / "FILTER");
  struct Case {
    std::string typed;
    ReadStatus status;
    std::string message;
  };
  const Case cases[] = {
      {In("biquad"), ReadStatus::kOk, ""},
      {In("missing"), ReadStatus::kNotFound, "File not found"},
      {In("dir"), ReadStatus::kNotOrdinary, "Not an ordinary file"},  // DIR.PSC
      {In("DIR.PSC"), ReadStatus::kNotOrdinary, "Not an ordinary file"},
      {In("sub"), ReadStatus::kNotOrdinary, "Not an ordinary file"},
      {In("sub/"), ReadStatus::kNotOrdinary, "Not an ordinary file"},
      {In("pipe"), ReadStatus::kNotOrdinary, "Not an ordinary file"},  // and no wait for a writer
      {"/dev/null", ReadStatus::kNotOrdinary, "Not an ordinary file"},
      {In("filter"), ReadStatus::kOk, ""},  // filter.psc beside the folder FILTER
      {In("*"), ReadStatus::kNotFound, "File not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const NetlistText text = ReadNamedNetlist(c.typed, 200);
    EXPECT_EQ(text.status, c.status);
    EXPECT_EQ(text.message, c.message);
  }
}

}  // namespace
}  // namespace korvel
