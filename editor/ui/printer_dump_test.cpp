/*
 * Dumps areas of a headless screen into a temporary file and compares the bytes with the expected
 * printer stream. Tests draw first, then call Dump, which goes through the overload that opens and
 * closes the file itself, and finally read the result with Bytes. StreamSize and BandStart model
 * the layout, so a change to the header, the indent or the line ends must be repeated there. The
 * last test covers the overload that writes into a file the caller has opened.
 */
#include "editor/ui/printer_dump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "editor/runtime/headless/headless_test_support.h"

namespace pellan {
namespace {

namespace fs = std::filesystem;

// The dump polls for keys; a long wait at the end keeps the script from running out meanwhile.
constexpr const char* kNoKeys = "<wait:86400>";

// Start codes, one blank graphics line without indent, the indented bands and the closing spacing.
// For 640 dots: 5 + 646 + 25 * 661 + 3 = 17179; for 8 dots: 747.
std::size_t StreamSize(int dots, int bands = 25) {
  return 5 + (4 + dots + 2) + bands * (15 + 4 + dots + 2) + 3;
}
// Offset of the first dot byte of band b.
std::size_t BandStart(int dots, int band) { return 5 + (4 + dots + 2) + band * (15 + 4 + dots + 2) + 19; }

class PrinterDumpTest : public testing::Test {
 protected:
  // The process id and test name keep parallel runs apart. Parameterised names contain a slash,
  // which would otherwise be taken as a folder. Removing an old file first lets a test check that
  // none was created.
  void SetUp() override {
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    path_ = (fs::temp_directory_path() /
             ("printer_dump_test_" + std::to_string(::getpid()) + "_" + name + ".PLP"))
                .string();
    fs::remove(path_);
  }
  void TearDown() override { fs::remove(path_); }

  DumpReport Dump(HeadlessRig& rig, int x1, int y1, int x2, int y2, int openMode = kDumpCreate) {
    return PrintScreenArea(rig.runtime, x1, y1, x2, y2, path_, openMode);
  }
  // Binary mode keeps the carriage returns and control bytes as they were written.
  std::string Bytes() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::string path_;
};

TEST_F(PrinterDumpTest, EditorAreaIsHeaderTwentyTwoBandsThreeBlankBandsAndClosing) {
  HeadlessRig rig(kNoKeys);
  EXPECT_EQ(Dump(rig, 0, 0, 639, 175).outcome, DumpOutcome::kWritten);
  const std::string bytes = Bytes();
  ASSERT_EQ(bytes.size(), StreamSize(640));
  ASSERT_EQ(bytes.size(), 17179u);
  // The dot count goes low byte first: 640 = 2 * 256 + 128.
  const std::string lineStart{27, 'L', static_cast<char>(128), 2};
  EXPECT_EQ(bytes.substr(0, 9), (std::string{27, '@', 27, '3', 24} + lineStart));
  EXPECT_EQ(bytes.substr(9, 640), std::string(640, '\0'));
  EXPECT_EQ(bytes.substr(649, 2), "\r\n");
  for (int band = 0; band < 25; ++band) {
    // Going back 19 bytes from the dots gives the start of the band, with its indent. Bands 22 to
    // 24 are blank but have the same frame, since 176 rows fill only 22.
    const std::size_t start = BandStart(640, band) - 19;
    EXPECT_EQ(bytes.substr(start, 19), std::string(15, ' ') + lineStart) << band;
    EXPECT_EQ(bytes.substr(start + 19 + 640, 2), "\r\n") << band;
  }
  EXPECT_EQ(bytes.substr(bytes.size() - 3), (std::string{27, '3', 36}));
}

TEST_F(PrinterDumpTest, DotsAreTheScreenPixelsTopRowInTheHighBit) {
  HeadlessRig rig(kNoKeys);
  rig.screen.PlotPixel(0, 0, 1);      // band 0, column 0, top dot
  rig.screen.PlotPixel(9, 7, 1);      // band 0, column 9, bottom dot
  rig.screen.PlotPixel(17, 8, 1);     // band 1, column 17
  rig.screen.PlotPixel(639, 175, 1);  // band 21, the last column
  rig.screen.PlotPixel(100, 176, 1);  // below the area
  rig.screen.LineOrBox(300, 16, 300, 23, 1);  // a full column: 255
  ASSERT_EQ(Dump(rig, 0, 0, 639, 175).outcome, DumpOutcome::kWritten);
  const std::string bytes = Bytes();
  ASSERT_EQ(bytes.size(), StreamSize(640));
  // Row y belongs to band y / 8, at bit 7 - y % 8: row 175 is band 21, bit 0. Blank bands are
  // compared too, so the pixel on row 176 would show up in band 22 if it leaked in.
  std::string expected[25];
  for (std::string& band : expected) band = std::string(640, '\0');
  expected[0][0] = static_cast<char>(0x80);
  expected[0][9] = 0x01;
  expected[1][17] = static_cast<char>(0x80);
  expected[2][300] = static_cast<char>(0xFF);
  expected[21][639] = 0x01;
  for (int band = 0; band < 25; ++band) {
    EXPECT_EQ(bytes.substr(BandStart(640, band), 640), expected[band]) << "band " << band;
  }
}

TEST_F(PrinterDumpTest, SwappedCornersDumpTheSame) {
  HeadlessRig rig(kNoKeys);
  // The drawing is off the centre of the area, so a dump mirrored by the swapped corners would
  // differ.
  rig.screen.LineOrBox(10, 10, 600, 170, 1);
  ASSERT_EQ(Dump(rig, 0, 0, 639, 175).outcome, DumpOutcome::kWritten);
  const std::string straight = Bytes();
  ASSERT_EQ(Dump(rig, 639, 175, 0, 0).outcome, DumpOutcome::kWritten);
  EXPECT_EQ(Bytes(), straight);
}

struct AreaCase {
  int x1, y1, x2, y2;
  int dots;
};

class PrinterDumpAreaTest : public PrinterDumpTest, public testing::WithParamInterface<AreaCase> {};

TEST_P(PrinterDumpAreaTest, WidensToWholeBytesAndCutsAtTheEdge) {
  const AreaCase& c = GetParam();
  HeadlessRig rig(kNoKeys);
  ASSERT_EQ(Dump(rig, c.x1, c.y1, c.x2, c.y2).outcome, DumpOutcome::kWritten);
  const std::string bytes = Bytes();
  // The size confirms the width only: blank bands are as long as drawn ones, so the area's height
  // does not change it.
  EXPECT_EQ(bytes.size(), StreamSize(c.dots));
  EXPECT_EQ(bytes.substr(5, 4), (std::string{27, 'L', static_cast<char>(c.dots % 256),
                                              static_cast<char>(c.dots / 256)}));
}

INSTANTIATE_TEST_SUITE_P(
    Areas, PrinterDumpAreaTest,
    testing::Values(AreaCase{0, 0, 99, 7, 104},     // 100 wide: 104; 8 rows: still 25 bands
                    AreaCase{600, 0, 649, 7, 40},   // cut at the right edge
                    AreaCase{-20, -5, 9, 3, 16},    // negative corners raised to 0, widened
                    AreaCase{0, 0, 15, 9, 16},      // 10 rows: two bands
                    AreaCase{0, 190, 15, 199, 16},  // 10 rows at the bottom edge: one band
                    AreaCase{632, 0, 645, 7, 8}));  // 8 left at the edge

TEST_F(PrinterDumpTest, ControlCodesTwentySixAndTenAreReplaced) {
  HeadlessRig rig(kNoKeys);
  for (int y : {3, 4, 6}) rig.screen.PlotPixel(5, y, 1);  // 16 + 8 + 2 = 26
  for (int y : {4, 6}) rig.screen.PlotPixel(6, y, 1);     // 8 + 2 = 10
  for (int y : {3, 5, 6}) rig.screen.PlotPixel(7, y, 1);  // 16 + 4 + 2 = 22, unchanged
  ASSERT_EQ(Dump(rig, 0, 0, 15, 7).outcome, DumpOutcome::kWritten);
  const std::string bytes = Bytes();
  // Columns 5 to 7 in one piece: 26 became 27, 10 became 8, and 22 shows that other values pass
  // through.
  EXPECT_EQ(bytes.substr(BandStart(16, 0) + 5, 3), (std::string{27, 8, 22}));
}

TEST_F(PrinterDumpTest, EscStopsTheDumpWithoutTheClosingSpacing) {
  HeadlessRig rig("<Esc>");
  EXPECT_EQ(Dump(rig, 0, 0, 639, 175).outcome, DumpOutcome::kStopped);
  // Esc is seen at the first column of band 0. That band is still being collected in memory, so
  // only the header of 651 bytes has reached the file.
  EXPECT_EQ(Bytes().size(), 5u + 4 + 640 + 2);
}

// Keys are polled once per 16 columns, one key each time, so x and y are consumed at columns 0 and
// 16 of the first band.
TEST_F(PrinterDumpTest, OtherKeysAreReadAndIgnored) {
  HeadlessRig rig(std::string("xy") + kNoKeys);
  EXPECT_EQ(Dump(rig, 0, 0, 639, 175).outcome, DumpOutcome::kWritten);
  EXPECT_EQ(Bytes().size(), StreamSize(640));
  EXPECT_FALSE(rig.runtime.KeyAvailable());
}

// Two streams of 747 bytes make 1494; creating the file again drops both and leaves one.
TEST_F(PrinterDumpTest, AppendModeAddsASecondStream) {
  HeadlessRig rig(kNoKeys);
  ASSERT_EQ(Dump(rig, 0, 0, 7, 7).outcome, DumpOutcome::kWritten);
  ASSERT_EQ(Dump(rig, 0, 0, 7, 7, kDumpAppend).outcome, DumpOutcome::kWritten);
  EXPECT_EQ(Bytes().size(), 2 * StreamSize(8));
  ASSERT_EQ(Dump(rig, 0, 0, 7, 7, kDumpCreate).outcome, DumpOutcome::kWritten);
  EXPECT_EQ(Bytes().size(), StreamSize(8));
}

TEST_F(PrinterDumpTest, NothingIsOpenedForTextModeTheScreenDeviceOrAnAreaOffTheScreen) {
  HeadlessRig rig(kNoKeys);
  EXPECT_EQ(PrintScreenArea(rig.runtime, 0, 0, 639, 175, "scrn:", kDumpCreate).outcome,
            DumpOutcome::kNotWritten);
  // Clipping leaves x from 700 to 639 here and from 0 to -1 in the next case, so neither has any
  // width.
  EXPECT_EQ(Dump(rig, 700, 0, 800, 10).outcome, DumpOutcome::kNotWritten);
  EXPECT_EQ(Dump(rig, -50, -50, -1, -1).outcome, DumpOutcome::kNotWritten);
  // 4 pixels at the edge: widening to 8 would leave the screen, and 8 less leaves nothing.
  EXPECT_EQ(Dump(rig, 636, 0, 645, 7).outcome, DumpOutcome::kNotWritten);
  // Text mode comes last, because it would refuse the areas above before their corners were looked
  // at.
  rig.screen.SetScreenMode(0);
  EXPECT_EQ(Dump(rig, 0, 0, 639, 175).outcome, DumpOutcome::kNotWritten);
  EXPECT_FALSE(fs::exists(path_));
}

// The folder is missing, so opening fails before any dump starts. Only the presence of a message
// is checked, not its wording.
TEST_F(PrinterDumpTest, AFileThatCannotBeCreatedIsReported) {
  HeadlessRig rig(kNoKeys);
  const DumpReport report =
      PrintScreenArea(rig.runtime, 0, 0, 639, 175, "/nonexistent-folder/X.PLP", kDumpCreate);
  EXPECT_EQ(report.outcome, DumpOutcome::kFileError);
  EXPECT_FALSE(report.error.empty());
}

TEST_F(PrinterDumpTest, WritesIntoAnOpenFile) {
  HeadlessRig rig(kNoKeys);
  TextFile file;
  ASSERT_TRUE(file.Open(path_, 'O'));
  ASSERT_TRUE(file.WriteBytes("head"));
  // The stream follows the 4 bytes already written, and the file is still open afterwards for the
  // caller to close.
  EXPECT_EQ(PrintScreenArea(rig.runtime, 0, 0, 7, 7, file).outcome, DumpOutcome::kWritten);
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(Bytes().size(), 4 + StreamSize(8));
}

}  // namespace
}  // namespace pellan
