#include "tui/big_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "console/scripted_console.h"
#include "tui/big_font.h"

namespace ventaro {
namespace {

struct Canvas {
  Canvas() {
    // A marker in every cell shows which cells were written, blanks included.
    for (int row = 1; row <= 25; ++row) tui.WriteTextAttr(std::string(80, '.'), 0, row, 1, 0x07);
  }

  // First and last column written on rows row..row + 4, or {0, 0} for none.
  std::pair<int, int> Extent(int row) const {
    int first = 0, last = 0;
    for (int r = row; r < row + 5; ++r)
      for (int col = 1; col <= 80; ++col)
        if (tui.screen().Text(r, col, 1) != ".") {
          if (first == 0 || col < first) first = col;
          last = std::max(last, col);
        }
    return {first, last};
  }

  std::string Cells(int row, int col, int length) const { return tui.screen().Text(row, col, length); }
  void WriteBigText(std::string_view text, int row, int col) { ventaro::WriteBigText(tui, text, 0, row, col, 0x07); }

  ScriptedConsole console;
  Tui tui{console};
};

TEST(BigTextTest, WordsTakeTheSumOfTheirGlyphWidths) {
  struct Case {
    const char* text;
    int col, first, last;
    int returned;  // the last column used, written or only advanced over
  };
  const Case cases[] = {
      {"Fluid", 30, 30, 45, 45},        // 4 + 2 + 4 + 2 + 4
      {"Description", 20, 20, 59, 59},  // 40
      {"Pipe", 30, 30, 43, 43},
      {"Device", 30, 30, 51, 51},
      {"Save", 40, 40, 55, 55},
      {"Drive", 45, 45, 62, 62},
      {" ", 10, 10, 12, 12},
      {"&", 10, 10, 10, 10},
      {"MW*/", 10, 10, 29, 29},
      {"_", 10, 0, 0, 10},
      {"[]^`{|}~\x80\xFF", 10, 0, 0, 19},
      {"MMM", 70, 70, 79, 5},  // the third M went on at column 1, five rows lower
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Canvas fresh;
    EXPECT_EQ(WriteBigText(fresh.tui, c.text, 0, 18, c.col, 0x70), c.returned);
    EXPECT_EQ(fresh.Extent(18), std::make_pair(c.first, c.last));
  }
}

TEST(BigTextTest, CharactersWithoutGlyphAdvanceOneColumn) {
  Canvas c;
  c.WriteBigText("I_I[I", 2, 10);
  EXPECT_EQ(c.Cells(2, 10, 9), "\xCB .\xCB .\xCB .");
  for (int row = 2; row <= 6; ++row) {
    EXPECT_EQ(c.Cells(row, 12, 1), ".") << row;
    EXPECT_EQ(c.Cells(row, 15, 1), ".") << row;
  }
}

TEST(BigTextTest, GlyphsAreCellExact) {
  struct Case {
    char ch;
    std::array<const char*, 5> rows;
  };
  const Case cases[] = {
      {'M', {"\xC9\xBB\xC9\xBB ", "\xBA\xC8\xBC\xBA ", "\xBA  \xBA ", "\xCA  \xCA ", "     "}},
      {'!', {"\xDD ", "\xDD ", "\xDD ", "  ", "\xF8 "}},
      {'Q', {"\xC9\xCD\xBB ", "\xBA \xBA ", "\xBA\xC9\xBC ", "\xC8\xBC\xFD ", "    "}},
      {'+', {"    ", " \xDC  ", "\xDF\xDB\xDF ", "    ", "    "}},
      {'<', {"   ", " / ", "<  ", " \\ ", "   "}},
      {'K', {"\xCB\xC9\xB5 ", "\xCC\xB9  ", "\xBA\xC8\xBB ", "\xCA \xCA ", "    "}},
      {'g', {"    ", "\xC9\xCD\xCB ", "\xBA \xBA ", "\xC8\xCD\xB9 ", "\xD4\xCD\xBC "}},
      {'j', {" \xF8 ", " \xB7 ", " \xBA ", "\xB7\xBA ", "\xC8\xBC "}},
      {'k', {"\xD2\xC9\xB8 ", "\xCC\xB9  ", "\xBA\xC8\xBB ", "\xCA \xCA ", "    "}},
      {'c', {"    ", "\xC9\xCD\xB8 ", "\xBA   ", "\xC8\xCD\xBE ", "    "}},
      {'t', {"    ", "\xD5\xCB\xB8 ", " \xBA  ", " \xCA  ", "    "}},
      {'x', {"    ", "\xB7 \xD6 ", "\xCC\xCE\xB9 ", "\xBD \xD3 ", "    "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ch);
    Canvas fresh;
    WriteBigText(fresh.tui, std::string(1, c.ch), 0, 7, 20, 0x1E);
    for (int r = 0; r < 5; ++r) {
      const int width = static_cast<int>(std::string(c.rows[r]).size());
      EXPECT_EQ(fresh.Cells(7 + r, 20, width + 1), std::string(c.rows[r]) + ".") << r;
      for (int col = 20; col < 20 + width; ++col) EXPECT_EQ(fresh.tui.screen().AttrAt(7 + r, col), 0x1E);
    }
  }
}

TEST(BigFontTest, CoversExactlyItsTwoRanges) {
  for (int ch = 0; ch < 256; ++ch) {
    const BigGlyph* glyph = FindBigGlyph(static_cast<unsigned char>(ch));
    const bool expected = (ch >= 0x20 && ch <= 0x5A) || (ch >= 0x61 && ch <= 0x7A);
    ASSERT_EQ(glyph != nullptr, expected) << ch;
    if (!glyph) continue;
    ASSERT_GE(glyph->width, 1) << ch;
    ASSERT_LE(glyph->width, 5) << ch;
    for (const char* row : glyph->rows) EXPECT_EQ(std::string(row).size(), static_cast<std::size_t>(glyph->width)) << ch;
  }
}

TEST(BigTextTest, ContinuesFiveRowsLowerPastColumn77) {
  // M at 70..74, M at 75..79, then column 80 > 77: the third M starts at row 6, column 1.
  Canvas c;
  c.WriteBigText("MMM", 1, 70);
  EXPECT_EQ(c.Cells(1, 70, 11), "\xC9\xBB\xC9\xBB \xC9\xBB\xC9\xBB .");
  EXPECT_EQ(c.Cells(6, 1, 6), "\xC9\xBB\xC9\xBB .");
  EXPECT_EQ(c.Extent(1), std::make_pair(70, 79));

  // A glyph at column 77 is cut at the screen edge, not run into the next row.
  Canvas fresh;
  fresh.WriteBigText("MA", 1, 77);
  EXPECT_EQ(fresh.Cells(1, 77, 4), "\xC9\xBB\xC9\xBB");
  for (int row = 2; row <= 5; ++row) EXPECT_EQ(fresh.Cells(row, 1, 1), ".") << row;
  EXPECT_EQ(fresh.Cells(6, 1, 4), "\xC9\xCD\xBB ");
  EXPECT_EQ(fresh.Extent(1), std::make_pair(77, 80));

  // Rows below the screen and bad pages are not written.
  Canvas low;
  WriteBigText(low.tui, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 0, 23, 1, 0x07);
  EXPECT_EQ(low.Cells(23, 1, 5), "\xCB  \xCB ");
  EXPECT_EQ(low.Cells(25, 76, 5), "\xBA\xC9\xBB\xBA ");
  WriteBigText(low.tui, "W", 4, 1, 1, 0x07);
  WriteBigText(low.tui, "W", -1, 1, 1, 0x07);
  EXPECT_EQ(low.Cells(1, 1, 5), ".....");
}

}  // namespace
}  // namespace ventaro
