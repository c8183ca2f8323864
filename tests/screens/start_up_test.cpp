/*
 * Runs the start-up screens and the unit set box with scripted keys, then compares the presented
 * frame, cell by cell, with the expected texts and attributes. Keys are queued before a screen
 * runs, and a screen that still wants a key when the queue is empty makes Run return false.
 * Several tests use that on purpose, because the frame is then left as it looked while waiting.
 * The color scheme lives in the shared screen state, so each test sets or clears it before
 * drawing.
 */
#include <gtest/gtest.h>

#include <string>

#include "screens/actions.h"
#include "fixtures/app_fixture.h"
#include "files/unit_set_box.h"

namespace ventaro {
namespace {

class StartUpTest : public AppFixture {
 protected:
  StartUpTest() { tui.state() = ScreenState{}; }  // before any scheme is chosen
};

TEST_F(StartUpTest, BannerTextsAndEscKeepsPositiveMonochrome) {
  console.Press(keys::kEsc);
  ASSERT_TRUE(Run([&] { ChooseColorScheme(program); }));
  // Esc as the first key leaves without a redraw, so the banner is presented just once.
  EXPECT_EQ(console.presents(), 1);
  EXPECT_EQ(At(5, 26, 29), "P r o g r a m   V E N T A R O");
  EXPECT_EQ(At(6, 26, 29), "Release 1.02   September 1990");
  EXPECT_NE(At(7, 26, 31).find("1990"), std::string::npos);
  EXPECT_EQ(At(11, 24, 33), "If you want colors,  press      C");
  EXPECT_EQ(At(12, 24, 33), "Positive monochrome, press      P");
  EXPECT_EQ(At(13, 24, 33), "Negative monochrome, press      N");
  EXPECT_EQ(At(15, 24, 33), "When ready,          press  <Esc>");
  EXPECT_EQ(At(3, 23, 1), "\xC9");
  EXPECT_EQ(At(17, 7, 1), "\xC9");
  EXPECT_EQ(At(1, 1, 1), "\xC9");
  EXPECT_EQ(console.frame().AttrAt(5, 26), 0x70);  // inside the banner box
  EXPECT_EQ(console.frame().AttrAt(19, 10), 0x70);
  EXPECT_EQ(console.frame().AttrAt(11, 24), 0x07);
  EXPECT_FALSE(console.frameCursor().visible);

  const ScreenState& st = tui.state();
  // No scheme had been chosen, and Esc alone settles on scheme 2.
  EXPECT_EQ(st.colorScheme, 2);
  EXPECT_EQ(st.normalAttr, 0x07);
  EXPECT_EQ(st.inverseAttr, 0x70);
  EXPECT_EQ(st.cursorEndLine, 7);
  EXPECT_EQ(st.videoSegment, -18432);
  EXPECT_EQ(tui.OutputAttr(), 0x07);
}

TEST_F(StartUpTest, SchemeChoices) {
  // draws counts the banners presented: the first one plus one for each key before Esc. "CN" gives
  // 3, and so does "Cx", because an unknown key redraws too even though the scheme stays at 1.
  struct Case {
    const char* keys;
    int scheme, normal, inverse, draws;
  };
  const Case cases[] = {
      {"c", 1, 0x1E, 0x71, 2}, {"C", 1, 0x1E, 0x71, 2}, {"p", 2, 0x07, 0x70, 2},
      {"n", 3, 0x70, 0x07, 2}, {"CN", 3, 0x70, 0x07, 3}, {"Cx", 1, 0x1E, 0x71, 3},  // other keys change nothing
      {"NP", 2, 0x07, 0x70, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Cleared for each case, since a scheme already in force would survive into the next one.
    tui.state() = ScreenState{};
    // The console's count runs on through all the cases, so only the difference belongs to this
    // one.
    const int before = console.presents();
    console.Type(c.keys);
    console.Press(keys::kEsc);
    ASSERT_TRUE(Run([&] { ChooseColorScheme(program); }));
    EXPECT_EQ(console.presents() - before, c.draws);
    EXPECT_EQ(tui.state().colorScheme, c.scheme);
    EXPECT_EQ(tui.state().normalAttr, c.normal);
    EXPECT_EQ(tui.state().inverseAttr, c.inverse);
    EXPECT_EQ(tui.OutputAttr(), c.normal);
    // The last banner was drawn in the scheme in force.
    EXPECT_EQ(console.frame().AttrAt(10, 40), c.normal);
    EXPECT_EQ(console.frame().AttrAt(1, 1), c.normal);
    EXPECT_EQ(console.frame().AttrAt(6, 30), c.inverse);
  }
}

TEST_F(StartUpTest, ColorsFromTheMenuKeepsTheScheme) {
  // With a scheme already set, Esc keeps it instead of falling back to 2 as it does from a cleared
  // state.
  tui.SetColorScheme(3);
  console.Press(keys::kEsc);
  ASSERT_TRUE(Run([&] { ChooseColorScheme(program); }));
  EXPECT_EQ(tui.state().colorScheme, 3);
  EXPECT_EQ(console.frame().AttrAt(10, 40), 0x70);
}

TEST_F(StartUpTest, UnitExplanationAndDedication) {
  tui.SetColorScheme(1);
  // Emptied first, so that the comparison with the basic SI set below shows that StartUp itself
  // filled it in.
  program.units = UnitSet{};
  // No key is queued, so the run stops at the popup and the frame can be examined with it still
  // up.
  EXPECT_FALSE(Run([&] { StartUp(program); }));
  // First screen: the dedication popup over the explanation.
  EXPECT_EQ(program.units, BasicSiUnitSet());
  EXPECT_EQ(At(14, 32, 15), "Field Engineers");
  EXPECT_EQ(At(20, 30, 17), "[ press any key ]");
  EXPECT_EQ(At(8, 19, 1), "\xC9");
  EXPECT_EQ(At(13, 29, 1), "\xDA");
  EXPECT_EQ(console.frame().AttrAt(12, 30), 0x71);  // popup attribute
  EXPECT_EQ(At(3, 22, 37), "VENTARO Release 1.02 (September 1990)");
  EXPECT_EQ(At(6, 5, 26), "Actual unit file: BASIC-SI");
  EXPECT_EQ(At(23, 5, 22), "of units is supported.");
  EXPECT_EQ(At(25, 30, 17), "[ Press any key ]");

  // After one key the popup is gone and the explanation complete.
  console.Press('y');
  tui.SetColorScheme(1);  // the first run stopped inside the popup
  EXPECT_FALSE(Run([&] { StartUp(program); }));
  const char* lines[][2] = {
      {"6", "These are the basic SI units which"}, {"10", "1. Loading a 'unit file' from disk."},
      {"12", "2. Picking a new mix of units."},    {"16", "they may be made with a text editor."},
  };
  // Each entry holds a row and its text; all start at column 40, and the text's own length sets
  // how many cells are read.
  for (auto& l : lines) EXPECT_EQ(At(std::stoi(l[0]), 40, static_cast<int>(std::string(l[1]).size())), l[1]);
  EXPECT_EQ(At(18, 5, 70), "Case files are saved with the units last used. They do not require new");
  EXPECT_EQ(At(8, 5, 27), "Flow ................. kg/s");
  EXPECT_EQ(At(15, 5, 28), "Temperature .......... deg C");
  // The same cell held the popup's 0x71 above; the normal attribute here shows that the popup no
  // longer covers it.
  EXPECT_EQ(console.frame().AttrAt(12, 30), 0x1E);
  EXPECT_EQ(tui.state().normalAttr, 0x1E);
}

TEST_F(StartUpTest, StartUpWaitsForTwoKeys) {
  tui.SetColorScheme(2);
  // One key closes the popup and the other leaves the explanation. Both must be used up, with none
  // left for the next screen.
  console.Press({'a', 'b'});
  EXPECT_TRUE(Run([&] { StartUp(program); }));
  EXPECT_EQ(console.KeysLeft(), 0u);
}

TEST_F(StartUpTest, UnitSetBoxShowsUnitsAndRestoresScreen) {
  tui.SetColorScheme(2);
  tui.OpenScreen("Unit picking routine");
  UnitSet units = BasicSiUnitSet();
  // The name and density unit differ from the basic set, so the box texts checked below can only
  // come from the set passed in.
  units.name = "MINE";
  units.densityUnit = "m3/kg";
  tui.Present();
  // A copy taken after Present, to compare with the screen once the box has closed.
  const Screen before = console.frame();

  struct Case {
    KeyCode key;
    int result;
  };
  // Esc, Enter and letters come back as their character codes, while a cursor key such as Down
  // gives 0.
  for (const Case c : {Case{keys::kEsc, 27}, Case{keys::kDown, 0}, Case{'a', 'a'}, Case{keys::kEnter, 13}}) {
    console.Press(c.key);
    // No case expects -1, so a result that was never assigned fails the check.
    int result = -1;
    ASSERT_TRUE(Run([&] { result = UnitSetBox(tui, units); }));
    EXPECT_EQ(result, c.result);
    // Presented again so that the frame shows the screen as the box left it.
    tui.Present();
    EXPECT_EQ(console.frame().Text(1, 1, Screen::kCellsPerPage), before.Text(1, 1, Screen::kCellsPerPage));
  }

  // The box as it waits for its key.
  EXPECT_FALSE(Run([&] { UnitSetBox(tui, units); }));
  EXPECT_EQ(At(6, 5, 22), "Actual unit file: MINE");
  EXPECT_EQ(At(10, 5, 25), "Differential press.... Pa");
  EXPECT_EQ(At(13, 5, 28), "Density or sp.v. ..... m3/kg");
  EXPECT_EQ(At(14, 5, 27), "Viscosity ............ Pa.s");
  EXPECT_EQ(At(17, 8, 17), "[ Press any key ]");
  EXPECT_EQ(At(5, 3, 1), "\xC9");
  EXPECT_EQ(At(17, 36, 1), "\xBC");
  EXPECT_EQ(console.frame().AttrAt(8, 5), 0x70);
}

}  // namespace
}  // namespace ventaro
