/*
 * Looks up segment, pixel width and depth by mode number, and reduces the live screen to one of
 * two rows of that table.
 */
#include "editor/ui/video_info.h"

namespace pellan {

VideoState VideoStateOfMode(int mode, int columns) {
  VideoState video;
  video.mode = mode;
  video.columns = columns;
  if (mode >= 0 && mode <= 6) video.textSegment = kColourTextSegment;
  if (mode >= 13 && mode <= 16) video.textSegment = kVgaSegment;
  if (mode == 4 || mode == 5) {
    video.pixelWidth = 320;
    video.bitsPerPixel = 2;
  } else if (mode == 6) {
    video.pixelWidth = 640;
    video.bitsPerPixel = 1;
  }
  return video;
}

VideoState VideoInfo(const Screen& screen) {
  // Screen mode 0 is text; any other value is reported as mode 6.
  const int mode = screen.Mode() == 0 ? 3 : 6;
  return VideoStateOfMode(mode, Screen::kTextColumns);
}

}  // namespace pellan
