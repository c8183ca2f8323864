/*
 * Drives the number and text field editors with queued keys and compares what they show, which key
 * they return and what they store. The value goes in and comes out through the same variable, and
 * the scripted console keeps the last frame shown, so a field can still be inspected after the
 * call as it stood when the exit key was awaited. Two further tests cover numbers too large for a
 * float, one at the typing stage and one in ReadBackNumber, where an edited number is converted to
 * the internal unit.
 */
#include "tui/field_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "console/scripted_console.h"
#include "tui/tui.h"

namespace ventaro {
namespace {

// Shown in the cells of a field that hold no text, which tells them apart from blanks that belong
// to the text.
constexpr char kFill = '\xB0';

class FieldEditorTest : public ::testing::Test {
 protected:
  FieldEditorTest() { tui.SetColorScheme(1); }

  // The 13 cells of numeric line 2 (row 6) as last shown.
  std::string NumberField() const { return console.Text(6, 45, 13); }
  // resize also cuts, so an expected text longer than the width would be shortened silently.
  static std::string Filled(std::string text, std::size_t width = 13) {
    text.resize(width, kFill);
    return text;
  }

  ScriptedConsole console;
  Tui tui{console};
};

TEST_F(FieldEditorTest, ShowsValueWithFillCellsAndEnterKeepsIt) {
  float value = 0.5f;
  console.Press(keys::kEnter);
  EXPECT_EQ(EditNumber(tui, value, 2), keys::kEnter);
  EXPECT_EQ(value, 0.5f);
  // The blank stands in the place of a sign, and the zero before the point is left out. The text
  // takes cells 45 to 47, which puts the cursor at 48.
  EXPECT_EQ(NumberField(), Filled(" .5"));
  EXPECT_EQ(console.frame().AttrAt(6, 45), 0x1E);  // written in the output colour
  EXPECT_EQ(console.frameCursor().col, 48);         // behind the text
  EXPECT_EQ(console.frameCursor().row, 6);
  EXPECT_TRUE(console.frameCursor().visible);
  EXPECT_EQ(console.frameCursor().shape, CursorShape::kUnderline);
  // The frame was taken while the editor waited with the cursor on; on return the editor has
  // switched it off.
  EXPECT_FALSE(tui.cursor().visible);
}

TEST_F(FieldEditorTest, EmptiedFieldReadsTypedExponent) {
  float value = 0.5f;
  // Del removes the character at the cursor, and the cursor starts behind the text, so Home has to
  // come first. The three Dels then take the blank, the point and the 5.
  console.Press(keys::kHome);
  console.Press({keys::kDel, keys::kDel, keys::kDel});
  console.Type("2e3");
  console.Press(keys::kF5);  // present the field before leaving
  console.Press(keys::kEnter);
  // F5 ends the edit as Enter does, which is why the Enter stays in the queue.
  EXPECT_EQ(EditNumber(tui, value, 2), keys::kF5);
  EXPECT_EQ(NumberField(), Filled("2E3"));
  EXPECT_EQ(value, 2000.0f);
  EXPECT_EQ(console.KeysLeft(), 1u);
}

TEST_F(FieldEditorTest, EditingKeysOnNumbers) {
  struct Case {
    const char* name;
    float initial;
    std::vector<KeyCode> keys;
    std::string field;  // the field shown at the exit key
    float result;
  };
  using namespace keys;
  // The cursor starts behind the text in overwrite mode. In the first case Left puts it on the 3
  // and Backspace turns the 2 into a fill cell; the number is read up to that cell, so the result
  // is 1 and not 13. After Ins the same keys close the gap and give 13. Typing at the first cell
  // replaces the sign blank: "-" makes -123 of 123, and 8 makes 87 of 7.
  const Case cases[] = {
      // Overwrite Backspace after the "2" of "123" leaves a fill cell inside the text.
      {"overwrite backspace", 123, {kLeft, kBackspace, kEnter}, Filled(" 1\xB0" "3"), 1},
      {"insert backspace", 123, {kIns, kLeft, kBackspace, kEnter}, Filled(" 13"), 13},
      {"backspace at first cell", 5, {kHome, kBackspace, kEnter}, Filled(" 5"), 5},
      {"insert in middle", 123, {kIns, kHome, kRight, '9', kEnter}, Filled(" 9123"), 9123},
      {"overwrite at home", 123, {kHome, '-', kEnter}, Filled("-123"), -123},
      {"end after home", 45, {kHome, kEnd, '6', kEnter}, Filled(" 456"), 456},
      {"del in middle", 1234, {kHome, kRight, kDel, kEnter}, Filled(" 234"), 234},
      {"left stops at 1", 7, {kLeft, kLeft, kLeft, kLeft, '8', kEnter}, Filled("87"), 87},
      {"sign only reads 0", 7, {kHome, '-', kDel, kEnter}, Filled("-"), 0},
      {"rounded to 6 digits", 0, {kHome, '1', '.', '2', '3', '4', '5', '6', '7', kEnter},
       Filled("1.234567"), 1.23457f},
      {"leading blank kept", 0, {kHome, kRight, '5', kEnter}, Filled(" 5"), 5},
  };
  for (const Case& c : cases) {
    // A console and Tui for each case keep queued keys, tones and editing state from reaching the
    // next one.
    ScriptedConsole con;
    Tui t(con);
    t.SetColorScheme(2);
    for (KeyCode k : c.keys) con.Press(k);
    float value = c.initial;
    EXPECT_EQ(EditNumber(t, value, 2), kEnter) << c.name;
    EXPECT_EQ(con.Text(6, 45, 13), c.field) << c.name;
    EXPECT_EQ(value, c.result) << c.name;
    // Backspace at the first cell and Left beyond it have no effect, but they are legal keys and
    // do not beep.
    EXPECT_EQ(con.tones().size(), 0u) << c.name;
  }
}

TEST_F(FieldEditorTest, FullFieldInsertDropsLastCellAndLastCellOverwrites) {
  float value = -1.23457E-05f;  // "-1.23457E-05" is 12 cells; one digit fills the field
  console.Press({keys::kEnd, '1'});
  // The cursor stays on cell 13: each digit replaces it.
  console.Type("23");
  console.Press(keys::kF1);
  EXPECT_EQ(EditNumber(tui, value, 2), keys::kF1);
  // The digits 1, 2 and 3 all went into cell 13, at column 45 + 12 = 57, so only the 3 is left.
  EXPECT_EQ(NumberField(), "-1.23457E-053");
  EXPECT_EQ(console.frameCursor().col, 57);

  value = 0;
  console.Press(keys::kHome);
  console.Type("1234567890123");
  console.Press({keys::kIns, keys::kHome, '9', keys::kPgDn});
  EXPECT_EQ(EditNumber(tui, value, 2), keys::kPgDn);
  // Inserting into a full field shifts the text one cell to the right, and its last digit falls
  // off. The value is then rounded to six digits: 9123456789012 reads as 9.12346E12.
  EXPECT_EQ(NumberField(), "9123456789012");
  EXPECT_EQ(value, 9.12346E12f);
  // The half block marks insert mode; in overwrite mode the cursor is an underline.
  EXPECT_EQ(console.frameCursor().shape, CursorShape::kHalfBlock);
}

TEST_F(FieldEditorTest, ExitKeysStoreTheValue) {
  for (KeyCode exit : {keys::kEsc, keys::kUp, keys::kDown, keys::kPgDn, keys::kF1, keys::kF10}) {
    float value = 3;
    // 3 is shown as a blank and a digit, so two Backspaces empty the field and 42 starts at its
    // first cell.
    console.Press({keys::kBackspace, keys::kBackspace});
    console.Type("42");
    console.Press(exit);
    EXPECT_EQ(EditNumber(tui, value, 2), exit);
    // Esc is no cancel here: it stores the edited number like the other exit keys.
    EXPECT_EQ(value, 42.0f) << exit;
  }
}

TEST_F(FieldEditorTest, OtherKeysBeepAndChangeNothing) {
  float value = 12;
  // A decimal comma is no decimal point: it beeps and is not taken, so
  // "50,5" cannot pass unnoticed as 505.
  console.Type("x, ");
  console.Press({keys::kPgUp, keys::kTab, keys::kEnter});
  EXPECT_EQ(EditNumber(tui, value, 2), keys::kEnter);
  EXPECT_EQ(value, 12.0f);
  EXPECT_EQ(NumberField(), Filled(" 12"));
  // The characters x, comma and blank, then PgUp and Tab, make five refused keys. The blank is
  // refused although the field itself shows one before a positive number.
  EXPECT_EQ(console.tones().size(), 10u);  // five two-tone beeps
}

TEST_F(FieldEditorTest, NumberBeyondFloatRangeIsRefused) {
  for (const char* typed : {"1E99", "-4E38"}) {
    ScriptedConsole con;
    Tui t(con);
    t.SetColorScheme(2);
    float value = 7.5f;
    // Both texts are at least as long as the " 7.5" they overwrite from the first cell, so no old
    // digit is read along with them.
    con.Press(keys::kHome);
    con.Type(typed);
    con.Press(keys::kEnter);
    // The key does not tell of the refusal: Enter comes back as usual, and the variable keeps its
    // old value.
    EXPECT_EQ(EditNumber(t, value, 2), keys::kEnter);
    EXPECT_EQ(value, 7.5f) << typed;
    EXPECT_EQ(con.Text(18, 31, 18), " Number too large ");
    EXPECT_EQ(con.tones().size(), 2u);
  }
  // The largest 32-bit magnitude still fits.
  float value = 0;
  console.Press(keys::kHome);
  console.Type("3.40282E38");
  console.Press(keys::kEnter);
  EditNumber(tui, value, 2);
  EXPECT_EQ(value, 3.40282E38f);
}

// The edited number is in the display unit, the stored one in the internal unit. 1E8 / 6894.757 =
// 14503.77 is shown as 14503.8, and converting that back would move the value by the display's
// rounding. An edit equal to the number shown therefore leaves the stored value alone, while
// 14503.7 differs from it and is converted.
TEST_F(FieldEditorTest, ReadBackKeepsAValueLeftAsShownAndRefusesAnOverflow) {
  UnitSet psi = BasicSiUnitSet();
  psi.pressureUnit = "psi";
  psi.pressureFactor = 6.894757E+3f;
  struct Case {
    float stored;
    float edited;
    float want;
    bool tooLarge;
  } cases[] = {
      {1E8f, 14503.8f, 1E8f, false},       // as shown: the stored value, not 1.0000018E8
      {1E8f, 14503.7f, 14503.7f * 6.894757E+3f, false},  // typed: converted
      {1E8f, 3E38f, 1E8f, true},           // overflows only in the conversion
      {1E8f, 0, 0, false},
  };
  for (const Case& c : cases) {
    ScriptedConsole con;
    Tui t(con);
    float internal = c.stored;
    ReadBackNumber(t, psi, QuantityKind::kPressure, internal, c.edited);
    EXPECT_EQ(internal, c.want) << c.edited;
    EXPECT_EQ(con.tones().empty(), !c.tooLarge) << c.edited;
  }
}

TEST_F(FieldEditorTest, TextFieldStartsOnLastCellWhenFull) {
  std::string text = "ABCD";
  console.Press(keys::kEnter);
  EXPECT_EQ(EditText(tui, text, 4, 3), keys::kEnter);
  EXPECT_EQ(console.Text(9, 45, 4), "ABCD");
  // Four letters fill the four cells, so there is no cell behind the text and the cursor rests on
  // the D at 45 + 3 = 48. The next letter typed replaces it.
  EXPECT_EQ(console.frameCursor().col, 48);
  EXPECT_EQ(console.frameCursor().row, 9);
  EXPECT_EQ(text, "ABCD");

  console.Type("Z");
  console.Press(keys::kEsc);
  EXPECT_EQ(EditText(tui, text, 4, 3), keys::kEsc);
  EXPECT_EQ(text, "ABCZ");
}

TEST_F(FieldEditorTest, TextFieldReturnsNoFillCells) {
  // Overwrite-mode Backspace leaves a fill cell inside the text; it shows, but
  // is no part of what the field returns.
  std::string text = "ABCD";
  console.Press({keys::kLeft, keys::kBackspace, keys::kEnter});
  EXPECT_EQ(EditText(tui, text, 6, 1), keys::kEnter);
  // The literal is split because D is a hex digit and would be read as part of the escape before
  // it.
  EXPECT_EQ(console.Text(7, 45, 6), "AB\xB0" "D\xB0\xB0");
  // Text closes up over the fill cell, whereas a number is read only as far as it.
  EXPECT_EQ(text, "ABD");
}

TEST_F(FieldEditorTest, TextFieldTakesLettersAndCutsLongText) {
  std::string text = "LONG TEXT";
  console.Press(keys::kEnd);
  console.Type("xy");
  console.Press(keys::kEnter);
  EXPECT_EQ(EditText(tui, text, 6, 1), keys::kEnter);
  // The text is cut to "LONG T" on entry. End rests on the sixth cell, where x replaces the T and
  // y replaces the x.
  EXPECT_EQ(text, "LONG y");
  EXPECT_EQ(console.tones().size(), 0u);
  // The seventh cell lies outside the field and must stay blank.
  EXPECT_EQ(console.Text(7, 45, 7), "LONG y ");

  text = "";
  console.Type("a b");
  console.Press({keys::kHome, keys::kDel, keys::kDel, keys::kDel, keys::kDown});
  EXPECT_EQ(EditText(tui, text, 5, 1), keys::kDown);
  // An emptied field gives an empty string, although its cells show the fill character.
  EXPECT_EQ(text, "");
  EXPECT_EQ(console.Text(7, 45, 5), Filled("", 5));
}

}  // namespace
}  // namespace ventaro
