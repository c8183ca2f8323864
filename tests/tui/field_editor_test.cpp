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
  EXPECT_EQ(NumberField(), Filled(" .5"));
  // Marked while the key is awaited, the fill cells not; left in the output colour.
  EXPECT_EQ(console.frame().AttrAt(6, 47), 0x71);
  EXPECT_EQ(console.frame().AttrAt(6, 48), 0x1E);
  for (int col = 45; col <= 57; ++col) EXPECT_EQ(tui.screen().CellAt(0, Screen::Index(6, col))->attr, 0x1E) << col;
  EXPECT_EQ(console.frameCursor().col, 48);  // behind the text
  EXPECT_EQ(console.frameCursor().row, 6);
  EXPECT_TRUE(console.frameCursor().visible);
  EXPECT_EQ(console.frameCursor().shape, CursorShape::kUnderline);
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
  const Case cases[] = {
      {"insert backspace", 123, {kIns, kLeft, kBackspace, kEnter}, Filled(" 13"), 13},
      {"backspace at first cell", 5, {kHome, kBackspace, kEnter}, Filled(" 5"), 5},
      {"insert in middle", 123, {kIns, kHome, kRight, '9', kEnter}, Filled(" 9123"), 9123},
      {"overwrite at home", 123, {kHome, '-', kEnter}, Filled("-123"), -123},
      {"end after home", 45, {kHome, kEnd, '6', kEnter}, Filled(" 456"), 456},
      {"del in middle", 1234, {kHome, kRight, kDel, kEnter}, Filled(" 234"), 234},
      {"left stops at 1", 7, {kLeft, kLeft, kLeft, kLeft, '8', kEnter}, Filled("87"), 87},
      {"emptied reads 0", 7, {kBackspace, kBackspace, kEnter}, Filled(""), 0},
      {"blank only reads 0", 7, {kBackspace, kEnter}, Filled(" "), 0},
      {"rounded to 6 digits", 0, {kHome, '1', '.', '2', '3', '4', '5', '6', '7', kEnter}, Filled("1.234567"), 1.23457f},
      {"leading blank kept", 0, {kHome, kRight, '5', kEnter}, Filled(" 5"), 5},
  };
  for (const Case& c : cases) {
    ScriptedConsole con;
    Tui t(con);
    t.SetColorScheme(2);
    for (KeyCode k : c.keys) con.Press(k);
    float value = c.initial;
    EXPECT_EQ(EditNumber(t, value, 2), kEnter) << c.name;
    EXPECT_EQ(con.Text(6, 45, 13), c.field) << c.name;
    EXPECT_EQ(value, c.result) << c.name;
    EXPECT_EQ(con.tones().size(), 0u) << c.name;
  }
}

// As in a spreadsheet cell: the value shown goes at the first character
// typed, so "6.013" typed over 1.01325 is 6.013, not "1.013256.013", and "51"
// over 101325 is 51, not 1.01326E+07.
TEST_F(FieldEditorTest, FirstCharacterReplacesTheMarkedValue) {
  struct Case {
    float initial;
    const char* typed;
    std::string field;
    float result;
  } cases[] = {
      {1.01325f, "6.013", "6.013", 6.013f},
      {101325, "51", "51", 51},
      {0.5f, "2e3", "2E3", 2000},
      {12, "x2", "2", 2},  // a key the field does not take beeps and leaves the mark
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ScriptedConsole con;
    Tui t(con);
    t.SetColorScheme(2);
    con.Type(c.typed);
    con.Press({keys::kF5, keys::kEnter});  // F5 presents the field before leaving
    float value = c.initial;
    EXPECT_EQ(EditNumber(t, value, 2), keys::kF5);
    EXPECT_EQ(value, c.result);
    EXPECT_EQ(con.Text(6, 45, 13), Filled(c.field));
    for (int col = 45; col <= 57; ++col) EXPECT_EQ(con.frame().AttrAt(6, col), 0x07) << col;
    EXPECT_EQ(con.tones().size(), c.typed[0] == 'x' ? 2u : 0u);
  }
}

// An editing key takes the value shown for editing, then does what it does.
TEST_F(FieldEditorTest, EditingKeysKeepTheMarkedValue) {
  struct Case {
    const char* name;
    std::vector<KeyCode> keys;  // on " 1.5", the cursor behind it
    std::string field;
    float result;
  };
  using namespace keys;
  const Case cases[] = {
      {"End", {kEnd, '7'}, " 1.57", 1.57f},
      {"Left", {kLeft, '7'}, " 1.7", 1.7f},
      {"Right", {kRight, kBackspace, kBackspace, '7'}, " 1.7", 1.7f},
      {"Home", {kHome, '-'}, "-1.5", -1.5f},
      {"Backspace", {kBackspace, '7'}, " 1.7", 1.7f},
      {"Del", {kDel, '7'}, " 1.57", 1.57f},
      {"Ins", {kIns, kLeft, '2'}, " 1.25", 1.25f},
  };
  for (const Case& c : cases) {
    ScriptedConsole con;
    Tui t(con);
    t.SetColorScheme(2);
    for (KeyCode k : c.keys) con.Press(k);
    con.Press({kF5, kEnter});
    float value = 1.5f;
    EXPECT_EQ(EditNumber(t, value, 2), kF5) << c.name;
    EXPECT_EQ(con.Text(6, 45, 13), Filled(c.field)) << c.name;
    EXPECT_EQ(con.frame().AttrAt(6, 46), 0x07) << c.name;  // no longer marked
    EXPECT_EQ(value, c.result) << c.name;
  }
}

// A text that is not wholly one number is not read as far as it goes: an exit
// key beeps and the field stays, the cursor on the first character that does
// not belong (behind the text when it ends too soon). Corrected, it is read.
TEST_F(FieldEditorTest, TextThatIsNotOneNumberBeepsAndStays) {
  struct Case {
    const char* name;
    float initial;
    std::vector<KeyCode> keys;  // before the exit key
    std::string field;          // as shown after the beep
    int cursorCol;
    std::vector<KeyCode> fix;  // then, before Enter
    float result;
  };
  using namespace keys;
  const Case cases[] = {
      {"appended to the value",
       1.01325f,
       {kEnd, '6', '.', '0', '1', '3'},
       " 1.013256.013",
       54,
       {kDel, kDel, kDel, kDel},
       1.01326f},
      {"exponent without mantissa", 3, {'E', '5'}, "E5", 45, {kIns, '1'}, 1E5f},
      {"sign only", 3, {'-'}, "-", 46, {'3'}, -3},
      {"point only", 3, {'.'}, ".", 46, {'5'}, 0.5f},
      {"exponent without digits", 3, {'1', 'E'}, "1E", 47, {'+', '2'}, 100},
      {"second point", 3, {'1', '.', '2', '.', '3'}, "1.2.3", 48, {kDel}, 1.23f},
      {"second sign", 3, {'-', '-', '5'}, "--5", 46, {kDel}, -5},
      {"second exponent", 3, {'1', 'E', '2', 'E', '3'}, "1E2E3", 48, {kDel, kDel}, 100},
      // Overwrite Backspace after the "2" of "123" leaves a fill cell inside the text.
      {"fill cell inside",
       123,
       {kLeft, kBackspace},
       " 1\xB0"
       "3",
       47,
       {'2'},
       123},
      {"blank after the sign", 5, {kIns, kHome, '-'}, "- 5", 46, {kDel}, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (KeyCode exit : {kEnter, kUp, kDown, kPgDn, kF1, kF10}) {
      ScriptedConsole con;
      Tui t(con);
      t.SetColorScheme(2);
      for (KeyCode k : c.keys) con.Press(k);
      con.Press(exit);
      float value = c.initial;
      EXPECT_THROW(EditNumber(t, value, 2), ScriptExhausted) << exit;  // still asking for keys
      EXPECT_EQ(con.tones().size(), 2u) << exit;
      EXPECT_EQ(con.Text(6, 45, 13), Filled(c.field)) << exit;
      EXPECT_EQ(con.frameCursor().col, c.cursorCol) << exit;
      EXPECT_EQ(value, c.initial) << exit;
    }
    ScriptedConsole con;
    Tui t(con);
    for (KeyCode k : c.keys) con.Press(k);
    con.Press(kEnter);
    for (KeyCode k : c.fix) con.Press(k);
    con.Press(kEnter);
    float value = c.initial;
    EXPECT_EQ(EditNumber(t, value, 2), kEnter);
    EXPECT_EQ(value, c.result);
    EXPECT_EQ(con.tones().size(), 2u);
  }
}

// Esc with a text that is not one number leaves the value as it was, not
// even rounded to the digits shown; a number is stored on Esc as on any key.
TEST_F(FieldEditorTest, EscLeavesTheValueWhenTheTextIsNotOneNumber) {
  float value = 1.0132549f;
  console.Press({keys::kEnd, '.', keys::kEsc});
  EXPECT_EQ(EditNumber(tui, value, 2), keys::kEsc);
  EXPECT_EQ(value, 1.0132549f);
  EXPECT_TRUE(console.tones().empty());
  console.Press({keys::kEnd, '6', keys::kEsc});
  EXPECT_EQ(EditNumber(tui, value, 2), keys::kEsc);
  EXPECT_EQ(value, 1.01326f);
}

// A character that does not fit beeps and changes nothing: 14 digits typed
// into the 13 cells gave a 13-digit number other than the one typed, and
// insert mode in a full field pushed the last digit out, both with no word.
TEST_F(FieldEditorTest, ACharacterThatDoesNotFitBeepsAndChangesNothing) {
  struct Case {
    const char* name;
    float initial;
    std::vector<KeyCode> keys;  // then Enter
    std::string field;
    float result;
    std::size_t tones;
  };
  using namespace keys;
  const auto typed = [](std::initializer_list<KeyCode> before, std::string_view text,
                        std::initializer_list<KeyCode> after = {}) {
    std::vector<KeyCode> k(before);
    for (char c : text) k.push_back(static_cast<unsigned char>(c));
    k.insert(k.end(), after);
    return k;
  };
  const Case cases[] = {
      {"14 digits typed", 0.5f, typed({}, "12345678901234"), "1234567890123", 1.23457E12f, 2},
      {"appended after End", 123456, typed({kEnd}, "7890123"), " 123456789012", 1.23457E11f, 2},
      {"inserted into a full field", 0, typed({}, "1234567890123", {kIns, kHome, '9'}), "1234567890123", 1.23457E12f,
       2},
      {"inserted at the end of a full field", 0, typed({}, "1234567890123", {kIns, kEnd, '9'}), "1234567890123",
       1.23457E12f, 2},
      // Room made, the digit goes in and only a fill cell leaves.
      {"inserted with room", 0, typed({}, "123456789012", {kIns, kHome, '9'}), "9123456789012", 9.12346E12f, 0},
      // Behind the last cell Backspace takes the digit typed last.
      {"Backspace behind the last cell", 0, typed({}, "12345678901234", {kBackspace, '9'}), "1234567890129",
       1.23457E12f, 2},
      // On the last cell (not behind it) a digit replaces the one under the cursor.
      {"typed on the last cell", 0, typed({}, "1234567890123", {kLeft, kRight, '9'}), "1234567890129", 1.23457E12f, 0},
      // A full text that ends too soon is mended from its end, not overwritten.
      {"full text ending too soon", 0, typed({}, "123456789012E", {kEnter, '5', kBackspace}), Filled("123456789012"),
       1.23457E11f, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedConsole con;
    Tui t(con);
    t.SetColorScheme(2);
    for (KeyCode k : c.keys) con.Press(k);
    con.Press(kEnter);
    float value = c.initial;
    EXPECT_EQ(EditNumber(t, value, 2), kEnter);
    EXPECT_EQ(con.Text(6, 45, 13), c.field);
    EXPECT_EQ(value, c.result);
    EXPECT_EQ(con.tones().size(), c.tones);
  }
}

// The number kept as typed: the same rules, nothing rounded.
TEST_F(FieldEditorTest, NumberTextKeepsTheTextTypedWhenItIsOneNumber) {
  struct Case {
    std::string initial;
    std::vector<KeyCode> keys;  // then Enter, or Esc after a refused Enter
    std::string want;
    std::size_t tones;
  };
  using namespace keys;
  const Case cases[] = {
      {"1.002", {'1', '.', '0', '0', '2', '4', '5', '5', '2'}, "1.0024552", 0},  // replaced, all digits kept
      {"1.002", {kEnd, '5'}, "1.0025", 0},
      {"1.002", {'1', 'e', '0'}, "1E0", 0},
      {"1.002", {kEnd, 'x', '.', '1'}, "1.002", 4},  // the x beeps; "1.002.1" beeps on Enter
      {"1.002", {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '1', '2', '3', '4', '5', '6'}, "123456789012345", 2},
      {"", {}, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.initial + " " + c.want);
    ScriptedConsole con;
    Tui t(con);
    for (KeyCode k : c.keys) con.Press(k);
    con.Press({kEnter, kEsc});
    std::string text = c.initial;
    EditNumberTextAt(t, text, 22, 45, 15);
    EXPECT_EQ(text, c.want);
    EXPECT_EQ(con.tones().size(), c.tones);
  }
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
      {1E8f, 14503.8f, 1E8f, false},                     // as shown: the stored value, not 1.0000018E8
      {1E8f, 14503.7f, 14503.7f * 6.894757E+3f, false},  // typed: converted
      {1E8f, 3E38f, 1E8f, true},                         // overflows only in the conversion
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
  EXPECT_EQ(console.frameCursor().col, 48);
  EXPECT_EQ(console.frameCursor().row, 9);
  EXPECT_EQ(text, "ABCD");

  // Behind the last cell a letter beeps; it does not replace the D.
  console.Press(keys::kEnd);
  console.Type("Z");
  console.Press(keys::kEsc);
  EXPECT_EQ(EditText(tui, text, 4, 3), keys::kEsc);
  EXPECT_EQ(text, "ABCD");
  EXPECT_EQ(console.tones().size(), 2u);
}

TEST_F(FieldEditorTest, TextFieldReturnsNoFillCells) {
  // Overwrite-mode Backspace leaves a fill cell inside the text; it shows, but
  // is no part of what the field returns.
  std::string text = "ABCD";
  console.Press({keys::kLeft, keys::kBackspace, keys::kEnter});
  EXPECT_EQ(EditText(tui, text, 6, 1), keys::kEnter);
  EXPECT_EQ(console.Text(7, 45, 6),
            "AB\xB0"
            "D\xB0\xB0");
  EXPECT_EQ(text, "ABD");
}

TEST_F(FieldEditorTest, TextFieldKeepsALongTextLeftAsShown) {
  // Shown cut in the six cells; passed through, it is not cut where nobody saw it.
  std::string text = "LONG TEXT";
  console.Press(keys::kDown);
  EXPECT_EQ(EditText(tui, text, 6, 1), keys::kDown);
  EXPECT_EQ(console.Text(7, 45, 7), "LONG T ");
  EXPECT_EQ(text, "LONG TEXT");

  // Edited, it is what the field shows; a letter that does not fit beeps.
  console.Press(keys::kEnd);
  console.Type("x");
  console.Press(keys::kBackspace);
  console.Type("yz");
  console.Press(keys::kEnter);
  EXPECT_EQ(EditText(tui, text, 6, 1), keys::kEnter);
  EXPECT_EQ(text, "LONG y");
  EXPECT_EQ(console.tones().size(), 4u);
  EXPECT_EQ(console.Text(7, 45, 7), "LONG y ");

  text = "";
  console.Type("a b");
  console.Press({keys::kHome, keys::kDel, keys::kDel, keys::kDel, keys::kDown});
  EXPECT_EQ(EditText(tui, text, 5, 1), keys::kDown);
  EXPECT_EQ(text, "");
  EXPECT_EQ(console.Text(7, 45, 5), Filled("", 5));
}

}  // namespace
}  // namespace ventaro
