#include "app/main_menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/error_trap.h"
#include "screens/file_actions.h"
#include "console/scripted_console.h"
#include "units/unit_set.h"

namespace ventaro {
namespace {

// Keeps every frame shown, so a message that is gone by the next key read can
// still be found.
class RecordingConsole : public ScriptedConsole {
 public:
  void Present(const Screen& screen, const Cursor& cursor) override {
    ScriptedConsole::Present(screen, cursor);
    frames.push_back(Dump());
  }
  bool EverShown(const std::string& text) const {
    for (const auto& f : frames)
      if (f.find(text) != std::string::npos) return true;
    return false;
  }
  KeyCode ReadKey() override {
    keyFrames.push_back(Dump());
    return ScriptedConsole::ReadKey();
  }
  std::vector<std::string> frames;
  std::vector<std::string> keyFrames;  // what stood on the screen at each key read
};

class MainMenuTest : public ::testing::Test {
 protected:
  MainMenuTest() {
    tui.SetColorScheme(2);
    program.units = BasicSiUnitSet();
    // Every action records its item number and ends with the key given in keyFor (Esc by default).
    auto stub = [this](int item) {
      return [this, item](Program& p) {
        calls.push_back(item);
        auto it = keyFor.find(item);
        p.lastKey = it == keyFor.end() ? keys::kEsc : it->second;
      };
    };
    actions = MenuActions{stub(1), stub(2),  stub(3),  stub(4),  stub(5),  stub(6),  stub(7),
                          stub(8), stub(9),  stub(10), stub(11), stub(12), stub(13), stub(14), stub(15)};
  }

  // Runs the menu loop until it returns (true) or the keys run out (false).
  bool RunMenu() {
    try {
      RunMainMenu(program, actions);
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }

  // The main-menu item under the bar in the last frame, 0 when none.
  int Highlighted() {
    int found = 0;
    for (int item = 1; item <= 15; ++item)
      if (console.frame().AttrAt(5 + item, 10) == tui.state().inverseAttr) found = found ? -1 : item;
    return found;
  }

  RecordingConsole console;
  Tui tui{console};
  Program program{tui};
  MenuActions actions;
  std::map<int, KeyCode> keyFor;
  std::vector<int> calls;
};

TEST_F(MainMenuTest, EscThenOtherKeyReturnsToMenuOnFluid) {
  program.menuSelection = 7;
  console.Press({keys::kEsc, 'x'});
  EXPECT_FALSE(RunMenu());
  EXPECT_TRUE(console.EverShown(" Press <Esc> to terminate, any other to continue "));
  EXPECT_EQ(Highlighted(), 4) << console.Dump();
  EXPECT_NE(console.Row(3).find("Main Selection"), std::string::npos);
  EXPECT_TRUE(calls.empty());
}

// The question stands until it is answered, however long that takes, and
// names unsaved work: the case differs from what was last loaded or saved.
TEST_F(MainMenuTest, EscQuestionStaysUpAndNamesUnsavedWork) {
  const std::string question = " Press <Esc> to terminate, any other to continue ";
  const std::string unsaved = " The case is not saved. ";
  struct Case {
    const char* what;
    std::function<void(Program&)> before;
    bool warned;
  } cases[] = {
      {"nothing entered", [](Program&) {}, false},
      {"only other display units", [](Program& p) { p.units.pressureUnit = "bar"; p.units.pressureFactor = 1E5f; },
       false},
      {"a description typed", [](Program& p) { p.caseRecord.caseHeader = "FT-201"; }, true},
      {"saved since", [](Program& p) { p.caseRecord.caseHeader = "FT-201"; NoteCaseSaved(p); }, false},
      {"changed after the save",
       [](Program& p) {
         p.caseRecord.caseHeader = "FT-201";
         NoteCaseSaved(p);
         p.caseRecord.pipeDiameter = 0.1f;
       },
       true},
      {"display units changed after the save",
       [](Program& p) {
         NoteCaseSaved(p);
         p.units.pressureUnit = "bar";
         p.units.pressureFactor = 1E5f;
       },
       true},  // the case file holds its units
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Program& p = program;
    p.caseRecord = CaseRecord{};
    p.units = BasicSiUnitSet();
    p.caseTextAtSave.reset();
    c.before(p);
    console.keyFrames.clear();
    console.Press({keys::kEsc});
    const std::uint32_t before = console.Ticks();
    console.Press({'x'});
    try {
      RunMainMenu(p, actions);
    } catch (const ScriptExhausted&) {
    }
    // Key reads: the menu, the question, the menu again.
    ASSERT_EQ(console.keyFrames.size(), 3u);
    const std::string& asked = console.keyFrames[1];
    EXPECT_NE(asked.find(question), std::string::npos) << asked;
    EXPECT_EQ(asked.find(unsaved) != std::string::npos, c.warned) << asked;
    EXPECT_LT(console.Ticks() - before, 18u);  // no timed wait: it waits for the key
    EXPECT_EQ(console.keyFrames[2].find(question), std::string::npos);  // gone once answered
    EXPECT_EQ(p.menuSelection, 4);
  }
}

TEST_F(MainMenuTest, EscEscEndsWithEndScreen) {
  console.Press({keys::kEsc, keys::kEsc});
  int status = -1;
  ASSERT_NO_THROW(status = RunMainMenu(program, actions));
  EXPECT_EQ(status, 0);
  const Screen& f = console.frame();
  EXPECT_EQ(console.Text(18, 23, 36), "Program VENTARO normally terminated.");
  EXPECT_EQ(console.Text(20, 23, 36), "Remember to back up your data files!");
  EXPECT_EQ(console.Text(16, 10, 1), "\xC9");
  EXPECT_EQ(console.Text(22, 70, 1), "\xBC");
  EXPECT_EQ(f.AttrAt(16, 10), 0x70);
  EXPECT_EQ(f.AttrAt(19, 40), 0x70);  // inverse fill
  EXPECT_EQ(f.AttrAt(18, 23), 0x70);  // the texts take the box's attribute
  EXPECT_EQ(console.Row(1), std::string(80, ' '));
  EXPECT_EQ(console.Row(25), std::string(80, ' '));
  EXPECT_FALSE(console.frameCursor().visible);
}

TEST_F(MainMenuTest, HighlightAfterEachItem) {
  struct Case {
    int item;
    std::map<int, KeyCode> keys;
    std::vector<int> calls;
    int highlight;
  };
  const KeyCode pg = keys::kPgDn;
  const Case cases[] = {
      {1, {}, {1}, 2},
      {2, {}, {2}, 2},                               // load cancelled
      {2, {{2, keys::kEnter}}, {2, 7}, 2},           // loaded: straight into Compute
      {2, {{2, keys::kEnter}, {7, pg}, {8, 99}}, {2, 7, 8, 9}, 3},
      {3, {}, {3}, 3},
      {3, {{3, pg}, {4, pg}, {5, pg}, {6, pg}, {7, pg}, {8, pg}, {9, pg}}, {3, 4, 5, 6, 7, 8, 9}, 3},
      {4, {{4, keys::kEnter}}, {4, 5}, 4},           // the fluid screens chain on any key but Esc
      {5, {{5, pg}}, {5, 6}, 5},
      {5, {{5, keys::kEnter}}, {5}, 5},              // only PgDn goes on
      {7, {{7, pg}}, {7, 8}, 7},                     // Save case left with Esc: no printing
      {8, {{8, 99}}, {8, 9}, 3},                     // Skip still prints
      {8, {{8, keys::kEnter}}, {8, 9}, 3},
      {9, {}, {9}, 3},
      {10, {}, {10}, 10},
      {11, {}, {11}, 11},                            // file selection cancelled
      {11, {{11, keys::kEnter}}, {11}, 3},
      {12, {}, {12}, 12},
      {13, {}, {13}, 3},
      {14, {}, {14}, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("item " + std::to_string(c.item));
    calls.clear();
    keyFor = c.keys;
    program.menuSelection = static_cast<std::int16_t>(c.item);
    console.Press(keys::kEnter);
    EXPECT_FALSE(RunMenu());
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(Highlighted(), c.highlight) << console.Dump();
  }
}

TEST_F(MainMenuTest, HotkeyChoosesItem) {
  console.Type("q");  // Drive/dir
  EXPECT_FALSE(RunMenu());
  EXPECT_EQ(calls, std::vector<int>{1});
  EXPECT_EQ(Highlighted(), 2);
}

TEST_F(MainMenuTest, ArmedTrapShowsMessageAndReturnsToMenu) {
  const std::pair<int, const char*> cases[] = {
      {trap::kPrinterTimeout, "Look after your printer"}, {trap::kPrinterOutOfPaper, "Look after your printer"},
      {trap::kPrinterFault, "Look after your printer"},   {trap::kPrinterUnavailable, "Look after your printer"},
      {trap::kDiskFull, "Disk full"},                     {trap::kDiskNotReady, "Disk trouble"},
      {trap::kDiskMedia, "Disk trouble"},
  };
  for (const auto& [code, text] : cases) {
    SCOPED_TRACE(code);
    console.frames.clear();
    calls.clear();
    program.trapArmed = true;
    program.menuSelection = 3;
    keyFor = {{3, keys::kPgDn}};
    // The fluid screen fails inside a popup: the popup attribute must not stay in force.
    const int failing = code;
    actions.fluid = [&, failing](Program& p) {
      calls.push_back(4);
      p.tui.OpenPopup(10, 10, 12, 40);
      throw TrapError(failing, "test");
    };
    console.Press(keys::kEnter);
    EXPECT_FALSE(RunMenu());
    EXPECT_TRUE(console.EverShown(std::string(" ") + text + " "));
    EXPECT_EQ(calls, (std::vector<int>{3, 4}));
    EXPECT_EQ(Highlighted(), 3);  // the highlight as it stood
    EXPECT_EQ(tui.state().normalAttr, 0x07);
    EXPECT_EQ(console.frame().AttrAt(7, 10), 0x07);  // "Load case", not highlighted
    EXPECT_TRUE(program.trapArmed);
  }
}

TEST_F(MainMenuTest, ErrorsTheTrapDoesNotHandleEndTheLoop) {
  struct Case {
    bool armed;
    int code;
  };
  for (const Case c : {Case{false, trap::kDiskFull}, Case{false, 53}, Case{true, 53}, Case{true, 2}}) {
    SCOPED_TRACE(std::to_string(c.armed) + " " + std::to_string(c.code));
    program.trapArmed = c.armed;
    program.menuSelection = 13;
    actions.saveUnits = [&](Program&) { throw TrapError(c.code, "test"); };
    console.Press(keys::kEnter);
    try {
      RunMainMenu(program, actions);
      ADD_FAILURE() << "returned";
    } catch (const TrapError& e) {
      EXPECT_EQ(e.code(), c.code);
    }
    EXPECT_FALSE(program.trapArmed);
  }
}

TEST_F(MainMenuTest, FatalErrorText) {
  EXPECT_EQ(FatalErrorText(53), "VENTARO run-time: error no.  53");
  EXPECT_EQ(FatalErrorText(-1), "VENTARO run-time: error no. -1");
}

class RunProgramTest : public MainMenuTest {
 protected:
  int Run() {
    return RunProgram(program, actions, [this] { restoredBeforeReport = errors.str().empty(); ++restores; },
                      errors);
  }
  std::ostringstream errors;
  int restores = 0;
  bool restoredBeforeReport = false;
};

TEST_F(RunProgramTest, StartsWithBannerAndStartUpThenMenuOnItemOne) {
  program.menuSelection = 9;
  program.displayValues[5] = 1.5f;
  // Start-up screens take two keys; then Esc Esc ends.
  console.Press({'a', 'b', keys::kEsc, keys::kEsc});
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(calls, std::vector<int>{14});  // the banner (Colors) first
  EXPECT_EQ(program.displayValues[5], 0.0f);
  EXPECT_EQ(program.units.name, "BASIC-SI");
  EXPECT_EQ(restores, 0);
  EXPECT_TRUE(errors.str().empty());
  // The menu came up on "Drive/dir".
  bool sawMenuOnItemOne = false;
  for (const auto& f : console.frames)
    if (f.find("Main Selection") != std::string::npos && f.find("Drive selection.") != std::string::npos)
      sawMenuOnItemOne = true;
  EXPECT_TRUE(sawMenuOnItemOne);
}

TEST_F(RunProgramTest, FatalErrorRestoresTerminalThenReports) {
  actions.driveDirectory = [](Program&) { throw TrapError(53, "test"); };
  console.Press({'a', 'b', keys::kEnter});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(restores, 1);
  EXPECT_TRUE(restoredBeforeReport);
  EXPECT_EQ(errors.str(), "VENTARO run-time: error no.  53\n");
}

TEST_F(RunProgramTest, OtherExceptionIsFatalWithItsMessage) {
  actions.driveDirectory = [](Program&) { throw std::runtime_error("bad thing"); };
  console.Press({'a', 'b', keys::kEnter});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(restores, 1);
  EXPECT_EQ(errors.str(), "VENTARO run-time: internal error: bad thing\n");
}

}  // namespace
}  // namespace ventaro
