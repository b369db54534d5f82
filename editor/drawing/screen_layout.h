#pragma once
// Fixed places on the 640 x 200 screen: the framed drawing area and the status box.

namespace pellan {

// Everything of the schematic is drawn inside this area, clipped to it.
inline constexpr int kDrawingLeft = 1, kDrawingTop = 1, kDrawingRight = 638, kDrawingBottom = 174;
// The frame around it, one pixel outside.
inline constexpr int kFrameRight = 639, kFrameBottom = 175;
// The box around text row 24 (status line and prompts).
inline constexpr int kStatusBoxTop = 179, kStatusBoxBottom = 196;

}  // namespace pellan
