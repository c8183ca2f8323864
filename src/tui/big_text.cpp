/*
 * Draws a string as block letters by copying each glyph's cells into a screen page, moving right
 * by the glyph's width and starting a new band five rows lower once past column 77.
 */
#include "tui/big_text.h"

#include "tui/big_font.h"

namespace ventaro {

int WriteBigText(Tui& tui, std::string_view text, int page, int row, int col, int attr) {
  Screen& screen = tui.screen();
  for (char c : text) {
    const BigGlyph* glyph = FindBigGlyph(static_cast<unsigned char>(c));
    if (glyph == nullptr) {
      // No glyph: the cell keeps what it showed, but one column is still used up.
      ++col;
    } else {
      for (int r = 0; r < 5; ++r) {
        for (int x = 0; x < glyph->width; ++x) {
          // Clip at the screen edge instead of running on into the next row.
          if (col + x < 1 || col + x > Screen::kCols) continue;
          if (Cell* cell = screen.CellAt(page, row + r, col + x)) {
            cell->ch = static_cast<std::uint8_t>(glyph->rows[r][x]);
            cell->attr = static_cast<std::uint8_t>(attr);
          }
        }
      }
      col += glyph->width;
    }
    if (col > 77) {
      col = 1;
      row += 5;
    }
  }
  return col - 1;
}

}  // namespace ventaro
