// The end screen as it is left on the terminal after the full-screen mode.
#include <gtest/gtest.h>

#include "console/terminal_console.h"

namespace ventaro {
namespace {

TEST(TerminalText, CellsInPcColoursBecomeTheTerminalsColourSequences) {
  Screen screen;
  for (int col = 1; col <= Screen::kCols; ++col) *screen.CellAt(0, 1, col) = Cell{' ', 0x1E};
  *screen.CellAt(0, 1, 1) = Cell{0xC9, 0x1E};  // yellow on blue: PC blue 1 is the terminal's 4
  *screen.CellAt(0, 2, 1) = Cell{'A', 0x74};   // red on light grey: PC red 4 is the terminal's 1
  *screen.CellAt(0, 2, 2) = Cell{'B', 0x74};   // the same colours again: no new sequence
  const std::string text = ScreenAsTerminalText(screen);
  EXPECT_TRUE(text.starts_with("\033[0m\033[H\033[2J\033[1;1H\033[0;1;33;44m\u2554   ")) << text.substr(0, 40);
  EXPECT_NE(text.find("\033[2;1H\033[0;31;47mAB\033[0;37;40m "), std::string::npos);
  EXPECT_TRUE(text.ends_with("\033[0m\033[24;1H"));
  // Every row is placed on its own, so nothing depends on the terminal's wrapping.
  for (int row = 1; row <= Screen::kRows; ++row)
    EXPECT_NE(text.find("\033[" + std::to_string(row) + ";1H"), std::string::npos) << row;
}

// The refusal before the start names the size found and the ways to 25 rows,
// each line within the 80 columns it asks for.
TEST(TerminalText, ATerminalTooSmallIsToldHowToGet25Rows) {
  struct Case {
    int cols, rows;
    const char* found;
  };
  for (const Case& k : {Case{80, 24, "(it is 80 x 24)"}, Case{70, 20, "(it is 70 x 20)"},
                        Case{0, 0, "(its size is unknown)"}}) {
    const std::string text = TerminalConsole::TerminalSizeAdvice(k.cols, k.rows);
    EXPECT_TRUE(text.starts_with(std::string("the terminal must be at least 80 x 25 ") + k.found)) << text;
    for (const char* way : {"resize -s 25 80", "tmux resize-window -x 80 -y 25", "tmux set status off", ":height 25"})
      EXPECT_NE(text.find(way), std::string::npos) << way;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      EXPECT_LE(end - start + (start == 0 ? 9 : 0), 80u) << text.substr(start, end - start);  // "ventaro: "
    EXPECT_LE(text.size() - start, 80u);
  }
}

}  // namespace
}  // namespace ventaro
