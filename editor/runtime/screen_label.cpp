// Screen::DrawLabel: a line of text in the 8 x 8 font at any pixel position.
#include "editor/runtime/screen.h"

namespace pellan {

void Screen::DrawLabel(int x, int y, std::string_view text, bool vertical) {
  constexpr int kCell = 8;
  const int length = static_cast<int>(text.size());
  RequireOnPlane(x, y);
  RequireOnPlane(x + kCell * length, y + kCell * length);
  // Top-left corner of the text as it reads, before any turn.
  const int along0 = (vertical ? y : x) - kCell * length / 2;
  for (int i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    for (int row = 0; row < kCell; ++row) {
      const std::uint8_t bits = font_.Row(c, row);
      for (int column = 0; column < kCell; ++column) {
        if ((bits & (0x80 >> column)) == 0) continue;
        const int along = along0 + kCell * i + column;
        // Turned clockwise, the letters' tops face +x and the text runs down the screen.
        if (vertical) {
          PlotClipped(x + kCell - 1 - row, along, 1);
        } else {
          PlotClipped(along, y + row, 1);
        }
      }
    }
  }
  Touch();
}

}  // namespace pellan
