/*
 * Runs the column picker on a scripted console and checks the cells, attributes, key and selection
 * that come out of it. A test queues its keys first and then calls Run, and the picker ends either
 * on an ending key or because the script has run dry. The second way stops it with the list still
 * up, so console.Text and console.frame() show the list as the user would see it. The box and the
 * view belong to the fixture, so view.first carries over between calls of Run inside one test.
 */
#include "tui/column_picker.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/scripted_console.h"

namespace ventaro {
namespace {

// Each name is 12 characters long for counts up to 9999, and the column positions in the tests
// rest on that width. %04d sets a minimum width only, but the buffer holds even a ten-digit
// number: 4 + 10 + 4 characters and the terminator make 19.
std::vector<std::string> Names(int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "FILE%04d.CAS", i);
    names.push_back(buf);
  }
  return names;
}

class ColumnPickerTest : public ::testing::Test {
 protected:
  ColumnPickerTest() { tui.SetColorScheme(2); }

  struct Result {
    bool returned = false;
    // Stays -1 when the picker does not return. 0 could not mark that case, because PgDn ends the
    // picker with key 0.
    KeyCode key = -1;
    int selection = 0;
  };

  // The picker changes r.selection in place. When the keys run out, ScriptExhausted leaves the
  // picker while it waits for input, so key keeps its -1 and the last frame stays readable. A test
  // that expects a return has to queue an ending key.
  Result Run(const std::vector<std::string>& items, int selection) {
    Result r;
    r.selection = selection;
    try {
      r.key = ColumnPicker(tui, box, view, r.selection, items);
      r.returned = true;
    } catch (const ScriptExhausted&) {
    }
    return r;
  }

  // The file box: rows 5 to 22, columns 5 to 75 (16 rows, 67 usable columns).
  ColumnPickerBox box{0, 5, 5, 22, 75, 0x07, 2, 0x07, 0x70};
  ColumnPickerView view;
  // Declared before tui, which is built from it: members are constructed in this order.
  ScriptedConsole console;
  Tui tui{console};
};

TEST_F(ColumnPickerTest, LaysOutOnlyTheColumnsTheListNeeds) {
  // 5 columns of 12 fit, 3 are needed: gap (67 mod 39) / 3 = 9, columns at 7, 28, 49.
  EXPECT_FALSE(Run(Names(40), 1).returned);
  EXPECT_EQ(console.Text(6, 7, 12), "FILE0001.CAS");
  EXPECT_EQ(console.Text(21, 7, 12), "FILE0016.CAS");
  EXPECT_EQ(console.Text(6, 28, 12), "FILE0017.CAS");
  EXPECT_EQ(console.Text(6, 49, 12), "FILE0033.CAS");
  // Items run down a column before the next one starts. Number 40 is the eighth of the column that
  // begins with 33, so it stands in row 6 + 7 = 13.
  EXPECT_EQ(console.Text(13, 49, 12), "FILE0040.CAS");
  EXPECT_EQ(console.Text(14, 49, 12), std::string(12, ' '));
  // The third column ends at 49 + 11 = 60, and the cells from there to the frame at 75 stay blank.
  EXPECT_EQ(console.Text(6, 61, 14), std::string(14, ' '));
  EXPECT_EQ(console.Text(5, 5, 1), "\xC9");
  EXPECT_EQ(console.Text(22, 75, 1), "\xBC");
  // The bar covers exactly the item width.
  const Screen& f = console.frame();
  EXPECT_EQ(f.AttrAt(6, 6), 0x07);
  EXPECT_EQ(f.AttrAt(6, 7), 0x70);
  EXPECT_EQ(f.AttrAt(6, 18), 0x70);
  EXPECT_EQ(f.AttrAt(6, 19), 0x07);
  EXPECT_EQ(f.AttrAt(7, 7), 0x07);
}

TEST_F(ColumnPickerTest, ItemWidthFollowsTheLongestText) {
  // Width 3: 67 / 4 = 16 columns fit, 2 needed; gap (67 mod 8) / 2 = 1.
  std::vector<std::string> items(20, "a");
  items[4] = "abc";
  console.Press(keys::kDown);
  EXPECT_FALSE(Run(items, 1).returned);
  // The text is padded to the item width of 3 in cells 7 to 9; the blank in cell 10 is the gap.
  EXPECT_EQ(console.Text(6, 7, 4), "a   ");
  EXPECT_EQ(console.Text(6, 11, 3), "a  ");  // item 17 at 7 + 3 + 1
  EXPECT_EQ(console.Text(10, 7, 3), "abc");
  EXPECT_EQ(console.frame().AttrAt(7, 9), 0x70);  // item 2, padded cells in the bar
  EXPECT_EQ(console.frame().AttrAt(7, 10), 0x07);
}

TEST_F(ColumnPickerTest, KeysMoveTheSelection) {
  struct Case {
    const char* what;
    int start;
    std::vector<KeyCode> keys;
    int expected;
  };
  // A column holds 16 items, so Left and Right change the selection by 16: from 20 to 4 or 36. A
  // step beyond the list stops at its end first (5 - 16 gives 1, 35 + 16 gives 40), and wraps only
  // when it starts on that end. Up and Down pass from one column into the next, as 17 to 16 shows.
  const Case cases[] = {
      {"home", 25, {keys::kHome}, 1},
      {"end", 3, {keys::kEnd}, 40},
      {"up wraps", 1, {keys::kUp}, 40},
      {"up", 17, {keys::kUp}, 16},
      {"down wraps", 40, {keys::kDown}, 1},
      {"down", 16, {keys::kDown}, 17},
      {"left wraps", 1, {keys::kLeft}, 40},
      {"left clamps", 5, {keys::kLeft}, 1},
      {"left", 20, {keys::kLeft}, 4},
      {"right", 20, {keys::kRight}, 36},
      {"right in last column clamps", 35, {keys::kRight}, 40},
      {"right on last wraps", 40, {keys::kRight}, 1},
      {"start below range", 0, {}, 1},
      {"start above range", 99, {}, 40},
      {"others ignored", 7, {keys::kF5, keys::kIns, keys::kPgUp, keys::kTab, 'x', ' ', keys::kBackspace}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (KeyCode k : c.keys) console.Press(k);
    console.Press(keys::kEnter);
    Result r = Run(Names(40), c.start);
    ASSERT_TRUE(r.returned);
    EXPECT_EQ(r.key, keys::kEnter);
    EXPECT_EQ(r.selection, c.expected);
    // An empty queue proves that the ignored keys were read, and lets the next case start without
    // leftovers on the shared console.
    EXPECT_EQ(console.KeysLeft(), 0u);
  }
  EXPECT_EQ(console.bells(), 0);
  EXPECT_TRUE(console.tones().empty());
}

TEST_F(ColumnPickerTest, EndingKeys) {
  struct Case {
    KeyCode pressed, returned;
  };
  // PgDn comes back as 0 and not as its key code. The Down before it counts in all three cases:
  // even Esc hands back the moved selection, so a caller has to tell a cancel by the key.
  for (Case c : {Case{keys::kEnter, 13}, Case{keys::kEsc, 27}, Case{keys::kPgDn, 0}}) {
    console.Press({keys::kDown, c.pressed});
    Result r = Run(Names(40), 3);
    ASSERT_TRUE(r.returned);
    EXPECT_EQ(r.key, c.returned);
    EXPECT_EQ(r.selection, 4);
  }
}

TEST_F(ColumnPickerTest, PagesByWholeColumnsAndKeepsTheView) {
  // 90 names, 5 columns of 16 (gap 1, columns at 7, 20, 33, 46, 59): 80 on a page.
  const std::vector<std::string> names = Names(90);
  EXPECT_FALSE(Run(names, 80).returned);
  EXPECT_EQ(console.Text(21, 59, 12), "FILE0080.CAS");
  EXPECT_EQ(console.Text(6, 59, 12), "FILE0065.CAS");
  EXPECT_EQ(view.first, 1);

  console.Press({keys::kDown, keys::kEnter});
  Result r = Run(names, 80);
  ASSERT_TRUE(r.returned);
  EXPECT_EQ(r.selection, 81);
  // Item 81 opens the sixth column, so the view moves on by one column of 16, and 17 + 4 * 16 = 81
  // heads the fifth column shown. That column now holds only 10 names, and the rows below them
  // must lose the names of the former page.
  EXPECT_EQ(view.first, 17);
  EXPECT_EQ(console.Text(6, 7, 12), "FILE0017.CAS");
  EXPECT_EQ(console.Text(6, 59, 12), "FILE0081.CAS");
  EXPECT_EQ(console.Text(15, 59, 12), "FILE0090.CAS");
  EXPECT_EQ(console.Text(16, 59, 12), std::string(12, ' '));
  EXPECT_EQ(console.Text(21, 59, 12), std::string(12, ' '));
  EXPECT_EQ(console.frame().AttrAt(6, 59), 0x70);

  // The next call starts from the same view.
  EXPECT_FALSE(Run(names, 20).returned);
  EXPECT_EQ(console.Text(6, 7, 12), "FILE0017.CAS");
  EXPECT_EQ(console.frame().AttrAt(9, 7), 0x70);

  // Moving before the view shifts it back one column.
  console.Press(keys::kLeft);  // 20 -> 4
  // Items 20 and 4 both stand in row 9 of the first column under their own view, so the bar cell
  // alone would not show the shift; view.first and the name do.
  EXPECT_FALSE(Run(names, 20).returned);
  EXPECT_EQ(view.first, 1);
  EXPECT_EQ(console.Text(6, 7, 12), "FILE0001.CAS");
  EXPECT_EQ(console.frame().AttrAt(9, 7), 0x70);

  // End jumps to the last page; a list that fits resets the view.
  console.Press({keys::kEnd, keys::kEnter});
  ASSERT_TRUE(Run(names, 1).returned);
  EXPECT_EQ(view.first, 17);
  // With first left at 17 by the longer list, the first 16 of these 40 names would be hidden.
  EXPECT_FALSE(Run(Names(40), 1).returned);
  EXPECT_EQ(view.first, 1);
  EXPECT_EQ(console.Text(6, 7, 12), "FILE0001.CAS");
}

TEST_F(ColumnPickerTest, FrameStyleZeroBlanksOneCellInside) {
  // The x cells show what the picker writes: with style 0, the cells where the frame would be keep
  // their x, and the area inside them is blanked in textAttr.
  for (int row = 1; row <= 25; ++row) tui.WriteText(std::string(80, 'x'), 0, row, 1);
  box.frameStyle = 0;
  box.textAttr = 0x1E;
  EXPECT_FALSE(Run(Names(3), 1).returned);
  EXPECT_EQ(console.Text(5, 5, 71), std::string(71, 'x'));
  EXPECT_EQ(console.Text(22, 5, 71), std::string(71, 'x'));
  EXPECT_EQ(console.Text(6, 5, 2), "x ");
  EXPECT_EQ(console.Text(21, 74, 2), " x");
  EXPECT_EQ(console.frame().AttrAt(6, 6), 0x1E);
  EXPECT_EQ(console.frame().AttrAt(21, 74), 0x1E);
  EXPECT_EQ(console.Text(6, 7, 12), "FILE0001.CAS");
}

TEST_F(ColumnPickerTest, F1ShowsPickboxHelpAndKeepsTheSelection) {
  console.Press({keys::kF1, keys::kDown, keys::kEnter});  // Down closes the help
  Result r = Run(Names(40), 5);
  ASSERT_TRUE(r.returned);
  EXPECT_EQ(r.selection, 5);
  // Row 12 lies under the help box, so finding the name there shows that closing the help put the
  // list back.
  EXPECT_EQ(tui.screen().Text(12, 7, 12), "FILE0007.CAS");
  EXPECT_EQ(tui.screen().AttrAt(10, 7), 0x70);

  // With no key left to close it, the help is still up when the script ends.
  console.Press(keys::kF1);
  EXPECT_FALSE(Run(Names(40), 5).returned);
  EXPECT_EQ(console.Text(12, 16, 23), "Keys for pickbox steps:");
}

// Keys typed before the list is up are the user's next moves, not noise: all
// of them are acted on, in order (the scripted console drops queued keys on
// a discard, as the terminal does).
TEST_F(ColumnPickerTest, KeepsKeysTypedAheadAndActsOnThemInOrder) {
  console.Press({keys::kDown, keys::kDown, keys::kRight, keys::kUp, keys::kEnter, 'x'});
  const Result r = Run(Names(40), 1);
  ASSERT_TRUE(r.returned);
  EXPECT_EQ(r.key, keys::kEnter);
  // Traced: 1, 2, 3, then Right adds 16 for 19 and Up gives 18. If the queue were dropped at the
  // start, the Enter would be lost too and Run would not report a return.
  EXPECT_EQ(r.selection, 18);
  EXPECT_EQ(console.KeysLeft(), 1u);  // the key after Enter is the next screen's
}

}  // namespace
}  // namespace ventaro
