// What the idle editor costs the window: the frames it would present while it blinks its
// cursor, counted over a stretch of virtual time, and how much of the window each one draws.
#include <gtest/gtest.h>

#include "editor/drawing/redraw.h"
#include "editor/drawing/view.h"
#include "editor/runtime/headless/headless_backend.h"
#include "editor/runtime/headless/headless_test_support.h"
#include "editor/runtime/screen_image.h"
#include "editor/runtime/sdl/scaled_picture.h"
#include "editor/shell/command_key.h"

namespace pellan {
namespace {

// The headless backend, presenting as the window does: when the screen's version moved, the
// changed part of the scaled picture.
class FrameCountingBackend : public HeadlessBackend {
 public:
  FrameCountingBackend(KeyScript script, int width, int height) : HeadlessBackend(std::move(script)) {
    picture_.Resize(width, height);
  }
  bool KeyAvailable(const Screen& screen) override {
    Show(screen);
    return HeadlessBackend::KeyAvailable(screen);
  }
  void WaitTicks(int ticks, const Screen& screen) override {
    Show(screen);
    HeadlessBackend::WaitTicks(ticks, screen);
  }
  void StartCounting() { frames = 0, area = 0; }
  long frames = 0, area = 0;

 private:
  void Show(const Screen& screen) {
    if (screen.Version() == shown_) return;
    shown_ = screen.Version();
    const WindowRect drawn = picture_.Update(RenderScreenRgb(screen));
    if (drawn.Empty()) return;
    ++frames;
    area += static_cast<long>(drawn.width) * drawn.height;
  }
  ScaledPicture picture_;
  std::uint64_t shown_ = ~std::uint64_t{0};
};

TEST(IdleFramesTest, TheBlinkingCursorCostsFewSmallFrames) {
  constexpr int kWidth = 1280, kHeight = 960;
  constexpr double kIdleSeconds = 20;
  const Font font = LoadTestFont();
  Screen screen(font);
  FrameCountingBackend backend(ParseTestScript("<wait:20>a"), kWidth, kHeight);
  Runtime runtime(backend, screen);
  Editor editor(runtime);
  screen.SetScreenMode(2);
  DrawFrame(editor);
  SetView(editor);
  backend.KeyAvailable(screen);  // the first frame: the whole window
  backend.StartCounting();

  GetCommandKey(editor);

  ASSERT_EQ(editor.state.keyText, "a");
  // The cross is drawn and wiped every 2 ticks of 1/18.2 s: about 9 changes a second, each a
  // frame, and nothing else.
  const double blinkChanges = kIdleSeconds * 18.2 / 2;
  EXPECT_GE(backend.frames, blinkChanges * 0.9);
  EXPECT_LE(backend.frames, blinkChanges + 4);
  // Each frame is the cross's box, not the window.
  const double meanShare = static_cast<double>(backend.area) / backend.frames / (kWidth * kHeight);
  ::testing::Test::RecordProperty("frames", static_cast<int>(backend.frames));
  ::testing::Test::RecordProperty("pixelsPerFrame", static_cast<int>(backend.area / backend.frames));
  EXPECT_LT(meanShare, 0.01) << backend.area / backend.frames << " pixels a frame";
}

}  // namespace
}  // namespace pellan
