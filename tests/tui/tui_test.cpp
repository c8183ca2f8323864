#include "tui/tui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/scripted_console.h"

namespace ventaro {
namespace {

// Every cell of every page, characters and attributes.
bool SameCells(const Screen& a, const Screen& b) {
  // Going through the hidden pages as well catches a write that lands on the wrong page, which a
  // look at page 0 would miss.
  for (int page = 0; page < Screen::kPages; ++page)
    for (int i = 0; i < Screen::kCellsPerPage; ++i)
      if (!(*a.CellAt(page, i) == *b.CellAt(page, i))) return false;
  return true;
}

class TuiTest : public ::testing::Test {
 protected:
  TuiTest() { tui.SetColorScheme(2); }

  ScriptedConsole console;
  Tui tui{console};
};

TEST_F(TuiTest, WriteTextKeepsAttributesAndWrapsToNextRow) {
  // Three cells from column 79 are 79 and 80 of row 2 and column 1 of row 3. WriteText changes
  // characters only, so A, B and C take on 0x1E, while D lands in a cell that still has 0x07.
  tui.SetAttributes(0, 2, 79, 0x1E, 3);
  tui.WriteText("ABCD", 0, 2, 79);
  EXPECT_EQ(tui.screen().Text(2, 79, 2), "AB");
  EXPECT_EQ(tui.screen().Text(3, 1, 2), "CD");
  EXPECT_EQ(tui.screen().AttrAt(2, 79), 0x1E);
  EXPECT_EQ(tui.screen().AttrAt(3, 1), 0x1E);
  EXPECT_EQ(tui.screen().AttrAt(3, 2), 0x07);  // not touched by SetAttributes
  // The last cell of the page ends the write.
  tui.WriteText("XYZ", 0, 25, 80);
  // Behind row 25, column 80 there is no row to wrap to: X is written, Y and Z are dropped.
  EXPECT_EQ(tui.screen().Text(25, 80, 1), "X");
}

TEST_F(TuiTest, PageOutsideRangeDoesNothing) {
  const Screen before = tui.screen();
  // The valid pages are 0 to 3; these are the nearest numbers outside on both sides.
  for (int page : {-1, 4}) {
    tui.WriteText("X", page, 1, 1);
    tui.WriteTextAttr("X", page, 1, 1, 0x70);
    tui.SetAttributes(page, 1, 1, 0x70, 5);
  }
  // An empty text and a count of 0 change no cell either, not even the attribute at the start
  // position.
  tui.WriteTextAttr("", 0, 1, 1, 0x70);
  tui.SetAttributes(0, 1, 1, 0x70, 0);
  EXPECT_TRUE(SameCells(tui.screen(), before));
  tui.WriteTextAttr("Q", 3, 1, 1, 0x70);
  // The page is the last argument when reading, and page 0 is read when it is left out.
  EXPECT_EQ(tui.screen().Text(1, 1, 1, 3), "Q");
  EXPECT_EQ(tui.screen().AttrAt(1, 1, 3), 0x70);
  EXPECT_EQ(tui.screen().Text(1, 1, 1, 0), " ");
}

TEST_F(TuiTest, DrawBoxStylesAndSwappedCorners) {
  // The first attribute fills the inside, the second belongs to the frame; then follow the page,
  // top, left, bottom and right. The two attributes differ here so that a mix-up would show.
  tui.DrawBox(0x07, 2, 0x70, 0, 2, 3, 5, 8);
  EXPECT_EQ(tui.screen().Text(2, 3, 6), "\xC9\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(tui.screen().Text(3, 3, 6), "\xBA    \xBA");
  EXPECT_EQ(tui.screen().Text(5, 3, 6), "\xC8\xCD\xCD\xCD\xCD\xBC");
  EXPECT_EQ(tui.screen().AttrAt(2, 3), 0x70);
  EXPECT_EQ(tui.screen().AttrAt(3, 3), 0x70);
  EXPECT_EQ(tui.screen().AttrAt(3, 4), 0x07);
  const Screen straight = tui.screen();

  // It shares the console but has a screen of its own, so the box with swapped corners is compared
  // with the straight one cell by cell.
  Tui other(console);
  other.DrawBox(0x07, 2, 0x70, 0, 5, 8, 2, 3);
  EXPECT_TRUE(SameCells(other.screen(), straight));

  struct Case {
    int style;
    const char* top;
    const char* middle;
    const char* bottom;
  };
  // Styles 1 to 4 select line characters. 7 is itself used as the character of the whole frame,
  // and of 0x141 the low byte 0x41 is left, which is the letter A.
  const Case cases[] = {
      {1, "\xDA\xC4\xBF", "\xB3 \xB3", "\xC0\xC4\xD9"},
      {3, "\xD5\xCD\xB8", "\xB3 \xB3", "\xD4\xCD\xBE"},
      {4, "\xD6\xC4\xB7", "\xBA \xBA", "\xD3\xC4\xBD"},
      {7, "\x07\x07\x07", "\x07 \x07", "\x07\x07\x07"},
      {0x141, "AAA", "A A", "AAA"},  // only the low byte counts
  };
  for (const Case& c : cases) {
    Tui t(console);
    // Three rows by three columns is the smallest box that has corners, edges and an inside.
    t.DrawBox(0x07, c.style, 0x07, 0, 10, 10, 12, 12);
    EXPECT_EQ(t.screen().Text(10, 10, 3), c.top) << c.style;
    EXPECT_EQ(t.screen().Text(11, 10, 3), c.middle) << c.style;
    EXPECT_EQ(t.screen().Text(12, 10, 3), c.bottom) << c.style;
  }
}

TEST_F(TuiTest, BoxWithTopEqualToBottomIsOnlyItsTopLine) {
  tui.WriteText("xxxxx", 0, 11, 1);
  tui.DrawBox(0x07, 1, 0x07, 0, 10, 1, 10, 5);
  // Top and bottom share row 10, and the box must not spill into row 11.
  EXPECT_EQ(tui.screen().Text(10, 1, 5), "\xDA\xC4\xC4\xC4\xBF");
  EXPECT_EQ(tui.screen().Text(11, 1, 5), "xxxxx");
}

TEST_F(TuiTest, NestedPopupsRestoreScreenExactly) {
  tui.SetColorScheme(1);
  tui.OpenScreen("Pipe input");
  // Row 18, column 20 is covered by both popups, and 0x4F differs from the attributes they use, so
  // the attribute has to come back along with the letters.
  tui.WriteTextAttr("under", 0, 18, 20, 0x4F);
  const Screen before = tui.screen();

  PopupHandle help = tui.OpenPopup(10, 10, 22, 70);
  EXPECT_EQ(tui.state().normalAttr, 0x71);
  tui.DrawBox(tui.state().inverseAttr, 2, tui.state().inverseAttr, 0, 10, 10, 22, 70);
  tui.WriteText("help", 0, 12, 16);
  const Screen withHelp = tui.screen();

  // This popup is one column wider than the help on both sides, so its handle keeps cells of the
  // help and of the screen under it. Popups have to be closed in reverse order: if the help were
  // closed first, closing this one would write the saved help cells back.
  PopupHandle message = tui.OpenPopup(16, 9, 20, 71);
  tui.DrawBox(0x71, 2, 0x71, 0, 16, 9, 20, 71);
  tui.ClosePopup(16, 9, 20, 71, message);
  // The help popup had set normalAttr to 0x71, but closing the inner popup gives back the scheme's
  // 0x1E. Code that goes on writing in the outer popup cannot count on the popup attribute still
  // being set.
  EXPECT_EQ(tui.state().normalAttr, 0x1E);
  EXPECT_TRUE(SameCells(tui.screen(), withHelp));

  tui.ClosePopup(10, 10, 22, 70, help);
  EXPECT_TRUE(SameCells(tui.screen(), before));
  EXPECT_EQ(tui.state().inverseAttr, 0x71);
}

TEST_F(TuiTest, ColorSchemesAndOutputColour) {
  struct Case {
    int scheme, normal, inverse, popup;
  };
  for (const Case& c : {Case{1, 0x1E, 0x71, 0x71}, Case{2, 0x07, 0x70, 0x70}, Case{3, 0x70, 0x07, 0x07}}) {
    tui.SetColorScheme(c.scheme);
    EXPECT_EQ(tui.state().colorScheme, c.scheme);
    EXPECT_EQ(tui.state().normalAttr, c.normal);
    EXPECT_EQ(tui.state().inverseAttr, c.inverse);
    EXPECT_EQ(tui.PopupAttr(), c.popup);
    EXPECT_EQ(tui.SchemeNormalAttr(), c.normal);
    EXPECT_EQ(tui.OutputAttr(), c.normal);
  }
  // A blinking attribute keeps its blink in the output colour.
  tui.state().normalAttr = 0x9E;
  tui.SetOutputColorFromNormal();
  EXPECT_EQ(tui.OutputAttr(), 0x9E);

  tui.SetColorScheme(1);
  tui.ClearScreen();
  EXPECT_EQ(tui.screen().AttrAt(25, 80), 0x1E);
  tui.MoveCursor(5, 79);
  tui.WriteAtCursor("abc");
  // The a and b take columns 79 and 80 and the c wraps to column 1 of row 6, so the cursor ends
  // behind it at column 2.
  EXPECT_EQ(tui.screen().Text(5, 79, 3), "abc");
  EXPECT_EQ(tui.screen().AttrAt(6, 1), 0x1E);
  EXPECT_EQ(tui.cursor().row, 6);
  EXPECT_EQ(tui.cursor().col, 2);
}

TEST_F(TuiTest, OpenScreenTitleLine) {
  std::string caseName;
  tui.SetCaseFileName(&caseName);
  EXPECT_EQ(tui.OpenScreen("Case description"), "Program VENTARO: Case description.   Case file: none");
  tui.Present();
  EXPECT_EQ(console.Text(3, 10, 52), "Program VENTARO: Case description.   Case file: none");
  EXPECT_EQ(console.Text(25, 34, 12), "[ F1: Help ]");
  EXPECT_EQ(console.Text(1, 1, 2), "\xC9\xCD");
  EXPECT_EQ(console.Text(24, 80, 1), "\xBA");
  EXPECT_FALSE(console.frameCursor().visible);

  caseName = "PLANT7";
  EXPECT_EQ(tui.OpenScreen("Pipe input"), "Program VENTARO: Pipe input.   Case file: PLANT7.CAS");
  EXPECT_EQ(tui.OpenScreen("Units from METRIC.UNI"), "Program VENTARO: Units from METRIC.UNI");
}

TEST_F(TuiTest, ShowValueAndFieldLabel) {
  tui.WriteText(std::string(20, 'x'), 0, 7, 45);
  tui.ShowValue(123.4567f, 3, 4);
  EXPECT_EQ(tui.screen().Text(7, 45, 20), " 123.5" + std::string(9, ' ') + "xxxxx");
  tui.ShowValue(-98765.4f, 3, 9);
  // Nine digits are asked for, but the float nearest to -98765.4 would then read -98765.3984. The
  // digits beyond a float's precision are not shown.
  EXPECT_EQ(tui.screen().Text(7, 45, 9), "-98765.4 ");
  // Here the last number is the screen row itself, not a line number as in ShowValue.
  tui.ShowFieldLabel("Pipe diameter", "mm", 6);
  EXPECT_EQ(tui.screen().Text(6, 10, 13), "Pipe diameter");
  EXPECT_EQ(tui.screen().Text(6, 36, 2), "mm");
}

TEST_F(TuiTest, ShowMessageColumnBeepAndWait) {
  struct Case {
    int length, column;
  };
  // The text gets a blank on each side and is centred: 40 - (20 + 2) / 2 = 29. Halves go to the
  // even column, so length 21 gives 28.5 and column 28, while length 3 gives 37.5 and column 38.
  for (const Case& c : {Case{20, 29}, Case{21, 28}, Case{3, 38}, Case{0, 39}}) {
    ScriptedConsole con;
    Tui t(con);
    t.SetColorScheme(1);
    const Screen before = t.screen();
    con.Type("k");
    const std::uint32_t start = con.Ticks();
    const std::string text(c.length, 'M');
    t.ShowMessage(text);
    EXPECT_EQ(con.Text(18, c.column, c.length + 2), " " + text + " ") << c.length;
    EXPECT_EQ(con.frame().AttrAt(18, c.column), 0x71);
    EXPECT_EQ(con.Text(18, c.column - 1, 1), " ");  // the popup's blank fill
    EXPECT_EQ(con.Text(16, 9, 1), "\xC9");
    EXPECT_EQ(con.tones(), (std::vector<int>{3500, 4000}));
    // Three ticks of beep, then the wait of 18 ticks.
    EXPECT_EQ(con.Ticks() - start, 21u);
    // The message goes away by itself after the wait, and a key typed meanwhile is left for the
    // next reader.
    EXPECT_EQ(con.KeysLeft(), 1u);
    EXPECT_TRUE(SameCells(t.screen(), before));
    EXPECT_EQ(t.state().normalAttr, 0x1E);
  }
}

TEST_F(TuiTest, WaitSecondsPresentsAndWaits) {
  struct Case {
    int seconds;
    std::uint32_t ticks;
  };
  // A second is 18.2 ticks and fractions are cut: 3 seconds give 54.6 and wait 54, 5 seconds give
  // exactly 91.
  for (const Case& c : {Case{1, 18}, Case{3, 54}, Case{5, 91}, Case{10, 182}}) {
    const std::uint32_t start = console.Ticks();
    const int presents = console.presents();
    tui.WaitSeconds(c.seconds);
    EXPECT_EQ(console.Ticks() - start, c.ticks) << c.seconds;
    EXPECT_GT(console.presents(), presents);
  }
}

TEST_F(TuiTest, AskContinueTakesOnlyYOrN) {
  struct Case {
    const char* keys;
    bool answer;
    std::size_t left;
  };
  // \x1b is Esc and \r is Enter. Neither they nor the x answer the question; the first y or n in
  // either case does, and what follows it stays in the queue.
  const Case cases[] = {{"y", true, 0}, {"\x1b\rxn", false, 0}, {"Nyy", false, 2}, {"\x1bY", true, 0}};
  for (const Case& c : cases) {
    ScriptedConsole con;
    Tui t(con);
    t.SetColorScheme(2);
    const Screen before = t.screen();
    con.Type(c.keys);
    EXPECT_EQ(t.AskContinue("Too high Beta"), c.answer) << c.keys;
    EXPECT_EQ(con.KeysLeft(), c.left);
    // The bell rings once for the question, not again for the keys that are ignored.
    EXPECT_EQ(con.bells(), 1);
    EXPECT_EQ(con.Text(21, 32, 13), "Too high Beta");
    EXPECT_EQ(con.Text(22, 62, 14), "Continue Y/N ?");
    EXPECT_EQ(con.frameCursor().row, 22);
    // The prompt ends at column 62 + 13 = 75, and the cursor waits one blank behind it.
    EXPECT_EQ(con.frameCursor().col, 77);
    EXPECT_TRUE(con.frameCursor().visible);
    EXPECT_TRUE(SameCells(t.screen(), before));
  }
  // Esc and Enter alone never answer.
  console.Press({keys::kEsc, keys::kEnter});
  EXPECT_THROW(tui.AskContinue("x"), ScriptExhausted);
}

TEST_F(TuiTest, KeyHelpTextsAndKeyConsumed) {
  struct Case {
    KeyHelpKind kind;
    int row;
    const char* text;
  };
  const Case cases[] = {
      {KeyHelpKind::kInputSteps, 12, "Keys for input steps:"},
      {KeyHelpKind::kInputSteps, 15, "<Right>, <Left>, <Home>, <End>, <Bksp>"},
      {KeyHelpKind::kInputSteps, 19, "Continue with <PgDn>"},
      {KeyHelpKind::kSelectionSteps, 15, "or press a listed <Letter>"},
      {KeyHelpKind::kSelectionSteps, 17, "Confirm and continue with <Enter> or <PgDn>"},
      {KeyHelpKind::kPickboxSteps, 12, "Keys for pickbox steps:"},
      {KeyHelpKind::kPickboxSteps, 15, "a long list pages with <Left>, <Right>"},
      {KeyHelpKind::kPickboxSteps, 16, ""},
      {KeyHelpKind::kPickboxSteps, 20, "Return to Main menu (or end) with <Esc>"},
      {KeyHelpKind::kInputSteps, 14, "Input with legal alphanumeric keys and"},
      {KeyHelpKind::kCalculationSteps, 13, "<F2>: compute the full scale flow"},
      {KeyHelpKind::kCalculationSteps, 14, "<F3>: compute the full scale diff.press."},
      {KeyHelpKind::kCalculationSteps, 15, "<F4>: compute beta and the bores"},
      {KeyHelpKind::kCalculationSteps, 20, "Return to Main menu (or end) with <Esc>"},
  };
  for (const Case& c : cases) {
    ScriptedConsole con;
    Tui t(con);
    t.SetColorScheme(1);
    con.Type("ab");
    t.ShowKeyHelp(c.kind);
    EXPECT_EQ(con.KeysLeft(), 1u);
    std::string shown = con.Text(c.row, 16, 54);
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_EQ(shown, c.text) << c.row;
    EXPECT_EQ(con.Text(22, 31, 17), "[ Press any key ]");
    EXPECT_EQ(con.frame().AttrAt(11, 11), 0x71);  // the help box is in the inverse attribute
    EXPECT_EQ(t.screen().RowText(12), std::string(80, ' '));
  }
}

TEST(WrapHelpText, BreaksBetweenWordsAndInsideOverlongOnes) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"", 10, {}},
      {"   ", 10, {}},
      {"abc def", 7, {"abc def"}},       // exactly the width
      {"abc defg", 7, {"abc", "defg"}},  // one over: the word moves down
      {"  a   b  ", 10, {"a b"}},        // runs of blanks count as one
      {"abcdefghij k", 4, {"abcd", "efgh", "ij k"}},
      {"xy abcdefgh", 4, {"xy", "abcd", "efgh"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapHelpText(c.text, c.width), c.rows) << c.text;
}

TEST(LineHelp, LabelWithoutItsBlanksThenTheText) {
  EXPECT_EQ(LineHelp("Inlet temperature ", "the steam."), "Inlet temperature: the steam.");
  EXPECT_EQ(LineHelp("Roughness", nullptr), "");
  EXPECT_EQ(LineHelp("Roughness", ""), "");
}

// The line's help stands above the keys, which stay on their rows; a text
// longer than the box takes is cut at its rows; closing restores the screen.
TEST_F(TuiTest, KeyHelpWithTheHelpOfTheLine) {
  const std::string word(50, 'w');
  struct Case {
    std::string help;
    int top;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"Roughness: of the wall.", 8, {"Roughness: of the wall."}},
      {word + " " + word, 7, {word, word}},
      {word + " " + word + " " + word + " " + word, 6, {word, word, word}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.help.substr(0, 20));
    ScriptedConsole con;
    Tui t(con);
    t.SetColorScheme(1);
    const Screen before = t.screen();
    con.Press('x');
    t.ShowKeyHelp(KeyHelpKind::kInputSteps, c.help);
    EXPECT_TRUE(SameCells(t.screen(), before));
    // The last frame presented is the box.
    EXPECT_EQ(con.Text(c.top, 10, 1), "\xC9");
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_EQ(con.Text(c.top + 2 + static_cast<int>(i), 13, static_cast<int>(c.rows[i].size())), c.rows[i]);
    EXPECT_EQ(con.Text(11, 13, 55), std::string(55, ' '));
    EXPECT_EQ(con.Text(12, 16, 21), "Keys for input steps:");
    EXPECT_EQ(con.Text(20, 16, 39), "Return to Main menu (or end) with <Esc>");
  }
}

TEST_F(TuiTest, ReadLineEchoesAndEdits) {
  tui.MoveCursor(10, 5);
  console.Type("ab\bcdefg");
  console.Press({keys::kF1, keys::kEnter});
  // The backspace removes the b, and c, d and e fill up the four places. The f, the g and F1 are
  // then ignored, and Enter ends the input.
  EXPECT_EQ(tui.ReadLine(4), "acde");
  // The fifth cell stays blank, so the refused f was not echoed either.
  EXPECT_EQ(tui.screen().Text(10, 5, 5), "acde ");
}

}  // namespace
}  // namespace ventaro
