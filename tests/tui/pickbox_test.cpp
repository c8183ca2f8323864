#include "tui/pickbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/scripted_console.h"

namespace ventaro {
namespace {

using L = PickboxList;

std::string Fit(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

class PickboxTest : public ::testing::Test {
 protected:
  PickboxTest() { tui.SetColorScheme(2); }

  struct Result {
    bool returned = false;
    KeyCode key = 0;
    std::int16_t selection = 0;
    std::string name;
  };

  Result Run(PickboxList list, std::int16_t selection) {
    Result r;
    r.selection = selection;
    try {
      r.key = Pickbox(tui, list, r.selection, r.name);
      r.returned = true;
    } catch (const ScriptExhausted&) {
    }
    return r;
  }

  // Read from the state at the time of the call, so the tests follow the colour scheme and hold no
  // attribute numbers of their own.
  int Normal() { return tui.state().normalAttr; }
  int Inverse() { return tui.state().inverseAttr; }

  ScriptedConsole console;
  Tui tui{console};
};

TEST_F(PickboxTest, TablesHoldTheirItemsInTheirBoxes) {
  struct Row {
    PickboxList list;
    int count, top, left, bottom, right;
    const char* first;
    const char* last;
  };
  const Row rows[] = {
      {L::kMainMenu, 15, 5, 7, 21, 27, "Drive/dir", "Steam tables"},
      {L::kFluids, 5, 5, 8, 11, 30, "Water", "Gas"},
      {L::kMaterials, 8, 5, 8, 14, 27, "Carbon Steel", "Own input"},
      {L::kPipeTypes, 4, 5, 31, 10, 53, "General pipe", "ASME standard"},
      {L::kAsaSchedules, 2, 10, 31, 13, 53, "Sch 40", "Sch 80"},
      {L::kAsaSizes, 12, 5, 57, 18, 70, " 2 IN", "24 IN"},
      {L::kDinPressures, 3, 10, 31, 14, 53, "ND 25", "ND 64"},
      {L::kDinSizes, 10, 5, 57, 16, 70, "NW  50", "NW 500"},
      {L::kDevices, 9, 5, 29, 15, 51, "Flange taps", "Venturi C"},
      {L::kSaveNamed, 4, 5, 38, 10, 58, "Skip", "Save this"},
      {L::kSaveUnnamed, 3, 5, 38, 9, 58, "Skip", "New name"},
      {L::kDriveDirectory, 8, 11, 10, 20, 35, "Change drive", "DOS shell"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.list));
    const PickboxDef& def = PickboxTable(row.list);
    ASSERT_EQ(static_cast<int>(def.items.size()), row.count);
    EXPECT_EQ(def.top, row.top);
    EXPECT_EQ(def.left, row.left);
    EXPECT_EQ(def.bottom, row.bottom);
    EXPECT_EQ(def.right, row.right);
    EXPECT_EQ(def.bottom - def.top - 1, row.count);
    EXPECT_EQ(def.items.front().name, row.first);
    EXPECT_EQ(def.items.back().name, row.last);
  }
  // The ASME lists are longer than their boxes and scroll.
  EXPECT_EQ(PickboxTable(L::kAsmeSizes).items.size(), 33u);
  EXPECT_EQ(PickboxTable(L::kAsmeSizes).items.front().name, "1/2 IN");
  EXPECT_EQ(PickboxTable(L::kAsmeSizes).items.back().name, "48 IN");
  EXPECT_EQ(PickboxTable(L::kAsmeSizes).items[10].description, "Outside diameter 5.563 in");
  EXPECT_EQ(PickboxTable(L::kAsmeSchedules).items.size(), 17u);
  EXPECT_EQ(PickboxTable(L::kSaveUnnamed).items[2].description, PickboxTable(L::kSaveNamed).items[2].description);
  EXPECT_EQ(PickboxTable(L::kMainMenu).items[10].description, "Load an existing  unit file");
  EXPECT_TRUE(PickboxTable(static_cast<PickboxList>(0)).items.empty());
  EXPECT_TRUE(PickboxTable(static_cast<PickboxList>(kPickboxCount + 1)).items.empty());
}

TEST_F(PickboxTest, HotkeyLettersChooseByPosition) {
  struct Case {
    PickboxList list;
    const char* typed;
    std::int16_t selection;
    const char* name;
    KeyCode key;
  };
  const Case cases[] = {
      {L::kFluids, "w", 2, "Liquid", 'W'},
      {L::kFluids, "W", 2, "Liquid", 'W'},
      {L::kFluids, "t", 5, "Gas", 'T'},
      {L::kMainMenu, "s", 12, "Pick units", 'S'},
      {L::kMainMenu, "d", 13, "Save units", 'D'},
      {L::kDriveDirectory, "i", 8, "DOS shell", 'I'},
      // Beyond the item count: ignored, then Enter takes the highlighted item.
      {L::kFluids, "Y\r", 1, "Water", keys::kEnter},
      {L::kMainMenu, "hm\r", 1, "Drive/dir", keys::kEnter},
      {L::kMainMenu, "g", 15, "Steam tables", 'G'},
      // Digits and other characters are not hotkeys.
      {L::kFluids, "2.\r", 1, "Water", keys::kEnter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    console.Type(c.typed);
    Result r = Run(c.list, 1);
    ASSERT_TRUE(r.returned);
    EXPECT_EQ(r.key, c.key);
    EXPECT_EQ(r.selection, c.selection);
    EXPECT_EQ(r.name, c.name);
    EXPECT_EQ(console.KeysLeft(), 0u);
  }
  EXPECT_EQ(console.bells(), 0);
  EXPECT_TRUE(console.tones().empty());
}

TEST_F(PickboxTest, LetterShowsTheChoiceForOneSecond) {
  console.Type("r");  // item 4 of the fluid types
  std::uint32_t before = console.Ticks();
  Result r = Run(L::kFluids, 1);
  ASSERT_TRUE(r.returned);
  EXPECT_EQ(r.name, "Air");
  EXPECT_EQ(console.Ticks() - before, 18u);
  // The frame seen during the wait already shows the new bar and description.
  EXPECT_EQ(console.frame().AttrAt(9, 10), Inverse());
  EXPECT_EQ(console.frame().AttrAt(6, 10), Normal());
  EXPECT_EQ(console.Text(4, 10, 42), "  Dry or humid air, without condensation  ");
}

TEST_F(PickboxTest, MovesWrapAndJump) {
  struct Case {
    const char* what;
    std::int16_t start;
    std::vector<KeyCode> keys;
    std::int16_t expected;
  };
  const Case cases[] = {
      {"up from first", 1, {keys::kUp}, 15},
      {"backspace from first", 1, {keys::kBackspace}, 15},
      {"down from last", 15, {keys::kDown}, 1},
      {"up", 7, {keys::kUp, keys::kUp}, 5},
      {"down", 7, {keys::kDown}, 8},
      {"home", 9, {keys::kHome}, 1},
      {"left", 9, {keys::kLeft}, 1},
      {"end", 3, {keys::kEnd}, 15},
      {"right", 3, {keys::kRight}, 15},
      {"zero counts as one", 0, {keys::kDown}, 2},
      {"others ignored", 4, {keys::kF5, keys::kIns, keys::kPgUp, keys::kTab}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (KeyCode k : c.keys) console.Press(k);
    console.Press(keys::kEnter);
    Result r = Run(L::kMainMenu, c.start);
    ASSERT_TRUE(r.returned);
    EXPECT_EQ(r.key, keys::kEnter);
    EXPECT_EQ(r.selection, c.expected);
    EXPECT_EQ(r.name, PickboxTable(L::kMainMenu).items[c.expected - 1].name);
  }
  EXPECT_EQ(console.bells(), 0);
}

TEST_F(PickboxTest, EscAndPgDnEndWithTheHighlightedItem) {
  console.Press(keys::kEsc);
  Result r = Run(L::kDevices, 3);
  ASSERT_TRUE(r.returned);
  EXPECT_EQ(r.key, keys::kEsc);
  EXPECT_EQ(r.selection, 3);
  EXPECT_EQ(r.name, "Radius taps");

  console.Press({keys::kDown, keys::kPgDn});
  r = Run(L::kDevices, 3);
  ASSERT_TRUE(r.returned);
  EXPECT_EQ(r.key, keys::kPgDn);
  EXPECT_EQ(r.selection, 4);
  EXPECT_EQ(r.name, "ISA nozzle");
}

TEST_F(PickboxTest, DrawsItemsInTheirFieldsAndTheDescriptionLine) {
  console.Press(keys::kDown);  // to item 2, then the script runs out
  EXPECT_FALSE(Run(L::kFluids, 1).returned);
  const Screen& f = console.frame();
  // Field of 30 - 8 - 3 = 19 cells from column 10, inside the frame at 8 and 30.
  EXPECT_EQ(console.Text(6, 8, 23), "\xBA  Q. Water           \xBA");
  EXPECT_EQ(console.Text(7, 8, 23), "\xBA  W. Liquid          \xBA");
  EXPECT_EQ(console.Text(5, 8, 2), "\xC9\xCD");
  EXPECT_EQ(console.Text(11, 29, 2), "\xCD\xBC");
  for (int col = 10; col <= 28; ++col) {
    EXPECT_EQ(f.AttrAt(7, col), Inverse()) << col;
    EXPECT_EQ(f.AttrAt(6, col), Normal()) << col;
  }
  EXPECT_EQ(f.AttrAt(7, 9), Normal());
  EXPECT_EQ(f.AttrAt(7, 29), Normal());
  // Description line: 60 cells from column 10, in the inverse attribute.
  EXPECT_EQ(console.Text(4, 10, 60), "  Any Newtonian liquid" + std::string(38, ' '));
  EXPECT_EQ(f.AttrAt(4, 10), Inverse());
  EXPECT_EQ(f.AttrAt(4, 69), Inverse());
  EXPECT_NE(f.AttrAt(4, 70), Inverse());
}

TEST_F(PickboxTest, EveryItemFitsItsField) {
  // The longest names fill their field exactly; nothing may touch the blank
  // column before the right frame or the frame itself.
  for (int number = 1; number <= kPickboxCount; ++number) {
    SCOPED_TRACE(number);
    const PickboxList list = static_cast<PickboxList>(number);
    const PickboxDef& def = PickboxTable(list);
    const int n = static_cast<int>(def.items.size());
    const int rows = std::min(n, def.bottom - def.top - 1);
    for (int start = 1; start <= n; ++start) {
      console.Press(keys::kEsc);
      std::int16_t selection = static_cast<std::int16_t>(start);
      std::string name;
      Pickbox(tui, list, selection, name);
      const Screen& s = tui.screen();
      // A list that scrolls shows the item chosen on the lowest row it needs.
      for (int i = 1; i <= rows; ++i) {
        EXPECT_EQ(s.Text(def.top + i, def.right - 1, 2), " \xBA");
        EXPECT_EQ(s.AttrAt(def.top + i, def.right - 1), Normal());
        EXPECT_EQ(s.AttrAt(def.top + i, def.right - 2), i == std::min(start, rows) ? Inverse() : Normal());
      }
      std::string line = s.Text(4, 10, 60);
      EXPECT_EQ(line.substr(2, def.items[start - 1].description.size()), def.items[start - 1].description);
    }
  }
}

// The 33 ASME sizes in a box of 14 rows: the rows follow the highlight, the
// letters name the rows shown, Left and Right go a page, arrows in the frame
// say what lies beyond.
TEST_F(PickboxTest, ALongListScrollsAndPages) {
  const PickboxDef& def = PickboxTable(L::kAsmeSizes);
  ASSERT_EQ(def.bottom - def.top - 1, 14);
  auto row = [&](int r) { return console.Text(def.top + r, def.left + 2, 12); };
  auto marks = [&] { return console.Text(def.top, def.right - 2, 1) + console.Text(def.bottom, def.right - 2, 1); };

  EXPECT_FALSE(Run(L::kAsmeSizes, 1).returned);
  EXPECT_EQ(row(1), " Q. 1/2 IN  ");
  EXPECT_EQ(row(4), " R. 1 1/4 IN");
  EXPECT_EQ(row(14), " F. 10 IN   ");
  EXPECT_EQ(marks(), "\xCD\x19");

  struct Case {
    const char* what;
    std::int16_t start;
    std::vector<KeyCode> keys;
    std::int16_t expected;
    const char* firstRow;  // what the top row shows at the end
    const char* marks;
  };
  const Case cases[] = {
      {"down past the last row scrolls one", 14, {keys::kDown}, 15, " Q. 3/4 IN  ", "\x18\x19"},
      {"end shows the last page", 1, {keys::kEnd}, 33, " Q. 22 IN   ", "\x18\xCD"},
      {"up from the first wraps to the last", 1, {keys::kUp}, 33, " Q. 22 IN   ", "\x18\xCD"},
      {"down from the last wraps to the first", 33, {keys::kDown}, 1, " Q. 1/2 IN  ", "\xCD\x19"},
      {"right goes a page", 1, {keys::kRight}, 15, " Q. 12 IN   ", "\x18\x19"},
      {"right twice stops at the end", 1, {keys::kRight, keys::kRight}, 29, " Q. 22 IN   ", "\x18\xCD"},
      {"left goes a page back", 33, {keys::kLeft}, 19, " Q. 2 IN    ", "\x18\x19"},
      {"home", 30, {keys::kHome}, 1, " Q. 1/2 IN  ", "\xCD\x19"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (KeyCode k : c.keys) console.Press(k);
    console.Press(keys::kEnter);
    Result r = Run(L::kAsmeSizes, c.start);
    ASSERT_TRUE(r.returned);
    EXPECT_EQ(r.selection, c.expected);
    EXPECT_EQ(r.name, def.items[static_cast<std::size_t>(c.expected - 1)].name);
    EXPECT_EQ(row(1), c.firstRow);
    EXPECT_EQ(marks(), c.marks);
    // The one highlighted row is the chosen item's.
    for (int i = 1; i <= 14; ++i) {
      const bool chosen = row(i).substr(4) == Fit(def.items[static_cast<std::size_t>(c.expected - 1)].name, 8);
      EXPECT_EQ(console.frame().AttrAt(def.top + i, def.left + 2), chosen ? Inverse() : Normal()) << i;
    }
  }

  // A letter takes the item on its row of those shown.
  console.Press(keys::kEnd);
  console.Type("w");
  Result r = Run(L::kAsmeSizes, 1);
  ASSERT_TRUE(r.returned);
  EXPECT_EQ(r.key, 'W');
  EXPECT_EQ(r.name, "24 IN");  // the second row of the last page
  // The description is the item's, also when it came into view by scrolling.
  EXPECT_EQ(console.Text(4, 10, 28), "  Outside diameter 24.000 in");
}

TEST_F(PickboxTest, MainMenuScreen) {
  EXPECT_FALSE(Run(L::kMainMenu, 4).returned);
  EXPECT_EQ(console.Text(3, 10, 31), "Program VENTARO: Main Selection");
  // Advice box rows 5 to 21, columns 30 to 72, lines from column 33.
  EXPECT_EQ(console.Text(5, 30, 1), "\xC9");
  EXPECT_EQ(console.Text(21, 72, 1), "\xBC");
  EXPECT_EQ(console.Text(6, 33, 36), "You may input a new case manually or");
  EXPECT_EQ(console.Text(10, 33, 38), "file, the program computes the missing");
  EXPECT_EQ(console.Text(12, 31, 41), std::string(41, ' '));
  EXPECT_EQ(console.Text(16, 33, 25), "Step forward with <PgDn>.");
  EXPECT_EQ(console.Text(18, 31, 41), std::string(41, ' '));
  EXPECT_EQ(console.Text(19, 33, 31), "Press <Esc> to end the program.");
  // The menu itself, item 4 highlighted with its description.
  EXPECT_EQ(console.Text(6, 7, 21), "\xBA  Q. Drive/dir     \xBA");
  EXPECT_EQ(console.Text(19, 9, 17), " F. Colors       ");
  EXPECT_EQ(console.Text(20, 9, 17), " G. Steam tables ");
  EXPECT_EQ(console.Text(9, 9, 10), " R. Fluid ");
  EXPECT_EQ(console.frame().AttrAt(9, 9), Inverse());
  EXPECT_EQ(console.Text(4, 10, 53), "  Input fluid properties and working inlet conditions");
}

TEST_F(PickboxTest, F1ShowsSelectionHelpAndItsKeyIsConsumed) {
  // The key that closes the help is not a hotkey, and the help leaves no trace.
  console.Press(keys::kF1);
  console.Type("w\r");
  Result r = Run(L::kFluids, 1);
  ASSERT_TRUE(r.returned);
  EXPECT_EQ(r.key, keys::kEnter);
  EXPECT_EQ(r.selection, 1);
  EXPECT_EQ(tui.screen().RowText(12), std::string(80, ' '));

  console.Press(keys::kF1);
  EXPECT_FALSE(Run(L::kFluids, 1).returned);
  EXPECT_EQ(console.Text(12, 16, 25), "Keys for selection steps:");
}

}  // namespace
}  // namespace ventaro
