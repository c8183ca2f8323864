// The banner with the colour scheme choice, and the unit explanation screen
// with the dedication shown once at start.
#include "screens/actions.h"
#include "files/unit_set_box.h"
#include "release.h"

#include <string>

namespace ventaro {

namespace {

// Without PC BIOS data bytes: a colour adapter at B800h (as a 16-bit value)
// and the cursor scan lines of a colour adapter.
constexpr std::int16_t kColourVideoSegment = -18432;
constexpr std::int16_t kColourCursorEndLine = 7;

void DrawBanner(Tui& tui) {
  ScreenState& st = tui.state();
  tui.ClearScreen();
  tui.DrawBox(st.normalAttr, 2, st.normalAttr, 0, 1, 1, 25, 80);

  tui.DrawBox(st.inverseAttr, 2, st.inverseAttr, 0, 3, 23, 9, 57);
  tui.WriteText("P r o g r a m   V E N T A R O", 0, 5, 26);
  tui.WriteText(std::string("Release ") + kRelease + "   September 1990", 0, 6, 26);
  tui.WriteText("Written by VENTARO team, 1990", 0, 7, 26);

  tui.WriteText("If you want colors,  press      C", 0, 11, 24);
  tui.WriteText("Positive momochrome, press      P", 0, 12, 24);
  tui.WriteText("Negative monochrome, press      N", 0, 13, 24);
  tui.WriteText("When ready,          press  <Esc>", 0, 15, 24);

  tui.DrawBox(st.inverseAttr, 2, st.inverseAttr, 0, 17, 7, 22, 72);
  tui.WriteText("Ventaro Instrument Software", 0, 19, 10);
  tui.WriteText("Postbox 1990, 1 Meter Lane, Gauge Town", 0, 20, 10);
}

KeyCode UpperCase(KeyCode key) { return (key >= 'a' && key <= 'z') ? static_cast<KeyCode>(key - 32) : key; }

}  // namespace

void ChooseColorScheme(Program& program) {
  Tui& tui = program.tui;
  ScreenState& st = tui.state();
  tui.ShowCursor(false);
  st.cursorEndLine = kColourCursorEndLine;
  st.videoSegment = kColourVideoSegment;
  if (st.colorScheme == 0) {
    tui.SetColorScheme(2);
    st.colorScheme = 2;
  }
  for (;;) {
    DrawBanner(tui);
    KeyCode key = UpperCase(tui.ReadKey());
    int scheme = key == 'C' ? 1 : key == 'P' ? 2 : key == 'N' ? 3 : 0;
    if (scheme != 0) {
      tui.SetColorScheme(scheme);
      st.colorScheme = static_cast<std::int16_t>(scheme);
    }
    tui.SetOutputColorFromNormal();
    if (key == keys::kEsc) return;
  }
}

void StartUp(Program& program) {
  Tui& tui = program.tui;
  const int normal = tui.state().normalAttr;
  tui.DrawBox(normal, 2, normal, 0, 1, 1, 25, 80);

  program.units = BasicSiUnitSet();
  ShowUnitSet(tui, program.units);

  tui.DrawBox(normal, 2, normal, 0, 2, 8, 4, 73);
  tui.WriteText(std::string("VENTARO Release ") + kRelease + " (September 1990)", 0, 3, 22);

  static constexpr struct {
    int row;
    const char* text;
  } kExplanation[] = {
      {6, "These are the basic SI units which"},   {7, "the program uses internally. You can"},
      {8, "select your own units in two ways:"},   {10, "1. Loading a 'unit file' from disk."},
      {12, "2. Picking a new mix of units."},      {14, "Unit files may be saved on disk from"},
      {15, "the program, after picking them, or"}, {16, "they may be made with a text editor."},
  };
  for (const auto& line : kExplanation) tui.WriteText(line.text, 0, line.row, 40);

  tui.WriteText("Case files are saved with the units last used. They do not require new", 0, 18, 5);
  tui.WriteText("unit selection after loading unless you want to change the units.", 0, 19, 5);
  tui.WriteText("You may change units whenever you want during your work. The variables", 0, 21, 5);
  tui.WriteText("will appear expressed in the new units but otherwise unchanged. Any mix", 0, 22, 5);
  tui.WriteText("of units is supported.", 0, 23, 5);
  tui.WriteText("[ Press any key ]", 0, 25, 30);

  PopupHandle handle = tui.OpenPopup(8, 19, 20, 60);
  const int popup = tui.state().normalAttr;
  tui.DrawBox(popup, 2, popup, 0, 8, 19, 20, 60);
  tui.DrawBox(popup, 1, popup, 0, 13, 29, 15, 50);
  tui.WriteText("This program is dedicated to the", 0, 10, 22);
  tui.WriteText("people who measure what flows:", 0, 11, 22);
  tui.WriteText("Field Engineers", 0, 14, 32);
  tui.WriteText("with thanks for every careful", 0, 17, 22);
  tui.WriteText("calibration and every honest check.", 0, 18, 22);
  tui.WriteText("[ press any key ]", 0, 20, 30);
  tui.ReadKey();
  tui.ClosePopup(8, 19, 20, 60, handle);
  tui.ReadKey();
}

}  // namespace ventaro
