#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace ventaro {

struct Cell {
  std::uint8_t ch = ' ';     // code page 437
  std::uint8_t attr = 0x07;  // PC attribute: bit 7 blink, bits 4-6 background, bits 0-3 foreground
  bool operator==(const Cell&) const = default;
};

// Four pages of 25 x 80 cells. Rows and columns count from 1. Writes are
// linear: text that runs past column 80 continues on the next row.
class Screen {
 public:
  static constexpr int kPages = 4;
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;
  static constexpr int kCellsPerPage = kRows * kCols;

  // Linear cell index of (row, col) on a page, or -1 when outside the page.
  static int Index(int row, int col) {
    int i = (row - 1) * kCols + (col - 1);
    return (i < 0 || i >= kCellsPerPage) ? -1 : i;
  }

  Cell* CellAt(int page, int index) {
    if (page < 0 || page >= kPages || index < 0 || index >= kCellsPerPage) return nullptr;
    return &cells_[page * kCellsPerPage + index];
  }
  const Cell* CellAt(int page, int index) const {
    if (page < 0 || page >= kPages || index < 0 || index >= kCellsPerPage) return nullptr;
    return &cells_[page * kCellsPerPage + index];
  }
  Cell* CellAt(int page, int row, int col) { return CellAt(page, Index(row, col)); }
  const Cell* CellAt(int page, int row, int col) const { return CellAt(page, Index(row, col)); }

  // Raw code-page-437 bytes of length cells from (row, col) of a page.
  std::string Text(int row, int col, int length, int page = 0) const {
    std::string out;
    int start = Index(row, col);
    for (int i = 0; i < length && start >= 0 && start + i < kCellsPerPage; ++i)
      out.push_back(static_cast<char>(cells_[page * kCellsPerPage + start + i].ch));
    return out;
  }
  std::string RowText(int row, int page = 0) const { return Text(row, 1, kCols, page); }

  std::uint8_t AttrAt(int row, int col, int page = 0) const {
    const Cell* c = CellAt(page, row, col);
    return c ? c->attr : 0;
  }

 private:
  std::array<Cell, kPages * kCellsPerPage> cells_{};
};

}  // namespace ventaro
