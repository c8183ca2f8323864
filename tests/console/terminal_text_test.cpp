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

}  // namespace
}  // namespace ventaro
