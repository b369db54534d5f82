/*
 * Checks the mode table row by row, then the two modes a real screen object can report. The first
 * part needs no screen; the second switches one headless screen from graphics to text.
 */
#include "editor/ui/video_info.h"

#include <gtest/gtest.h>

#include "editor/runtime/headless/headless_test_support.h"

namespace pellan {
namespace {

// The cases fill these five numbers by position, so their order matters.
struct ModeCase {
  int mode, columns, segment, pixelWidth, bitsPerPixel;
};

class VideoModeTableTest : public testing::TestWithParam<ModeCase> {};

TEST_P(VideoModeTableTest, FollowsTheAdapterTable) {
  const ModeCase& c = GetParam();
  const VideoState video = VideoStateOfMode(c.mode, c.columns);
  EXPECT_EQ(video.mode, c.mode);
  EXPECT_EQ(video.columns, c.columns);
  EXPECT_EQ(video.textSegment, c.segment);
  EXPECT_EQ(video.pixelWidth, c.pixelWidth);
  EXPECT_EQ(video.bitsPerPixel, c.bitsPerPixel);
}

// Modes 7 and 19 lie outside the known ranges and keep segment 0. Modes 13 and 16 have a segment,
// yet their pixel width and depth stay 0.
INSTANTIATE_TEST_SUITE_P(Modes, VideoModeTableTest,
                         testing::Values(ModeCase{0, 40, 0xB800, 0, 0}, ModeCase{3, 80, 0xB800, 0, 0},
                                         ModeCase{4, 40, 0xB800, 320, 2}, ModeCase{5, 40, 0xB800, 320, 2},
                                         ModeCase{6, 80, 0xB800, 640, 1}, ModeCase{7, 80, 0, 0, 0},
                                         ModeCase{13, 40, 0xA000, 0, 0}, ModeCase{16, 80, 0xA000, 0, 0},
                                         ModeCase{19, 40, 0, 0, 0}));

TEST(VideoInfoTest, GraphicsScreenIsModeSixAndTextScreenModeThree) {
  HeadlessRig rig;
  VideoState video = VideoInfo(rig.screen);
  EXPECT_EQ(video.mode, 6);
  EXPECT_EQ(video.columns, 80);
  EXPECT_EQ(video.pixelWidth, 640);
  EXPECT_EQ(video.bitsPerPixel, 1);
  EXPECT_TRUE(IsGraphicsMode(video));
  rig.screen.SetScreenMode(0);
  // The state is returned by value, so it must be asked for again after the mode change.
  video = VideoInfo(rig.screen);
  EXPECT_EQ(video.mode, 3);
  EXPECT_EQ(video.columns, 80);
  EXPECT_EQ(video.textSegment, 0xB800);
  EXPECT_TRUE(IsTextMode(video));
}

}  // namespace
}  // namespace pellan
