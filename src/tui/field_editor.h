#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "tui/tui.h"
#include "units/unit_set.h"

namespace ventaro {

// Edits a number at row line + 4, columns 45..57 and returns the exit key.
// The value shown is marked: the first character typed replaces it, an
// editing key (arrows, Home, End, Backspace, Del, Ins) keeps it. A character
// that does not fit (typed behind the last cell, or in insert mode into a
// full field) beeps and changes nothing. A text that
// is not wholly one number beeps on an exit key and stays, the cursor on its
// first character that does not belong; Esc then leaves value as it was.
// Otherwise the value read (rounded to 6 significant digits) is stored on
// every exit key; an empty field reads 0.
KeyCode EditNumber(Tui& tui, float& value, int line);
// The same editor anywhere: at row, from column, width cells wide.
KeyCode EditNumberAt(Tui& tui, float& value, int row, int column, int width);
// A number kept as the text typed, nothing rounded (a remembered factor):
// the same keys and rules. text takes the typed text on every exit key when
// it is one number or empty, else (only on Esc) stays as it was.
KeyCode EditNumberTextAt(Tui& tui, std::string& text, int row, int column, int width);

// Reading an edited number back into the case. A field the user left as it
// showed the stored value (display, rounded to the 6 digits shown) keeps the
// stored value itself: read back through its rounding, a value a correction
// had set to its limit would land a hair beyond it (1000 bar shown as
// 14503.8 psi reads back as 1.0000018E8 Pa) and the correction would come
// back each time the cursor passes.
bool LeftAsShown(float edited, float display);
// True when a value converted to internal units no longer fits 32 bits (the
// conversion overflowed to the largest float or beyond).
bool OverflowedInConversion(float internal);
inline constexpr const char* kNumberTooLargeText = "Number too large";
// internal = the edited value in internal units, unless it was left as shown
// or overflows in the conversion ("Number too large", internal kept).
void ReadBackNumber(Tui& tui, const UnitSet& units, QuantityKind kind, float& internal, float edited,
                    float density = 0);

// Edits a text of at most maxLength characters at row line + 6, column 45,
// marked at the start as a number is. A character that does not fit beeps,
// as in every field: nothing typed is cut or pushed out. A longer text shows
// cut and is kept whole unless edited. The text returned holds no fill cells,
// also none Backspace left inside it.
KeyCode EditText(Tui& tui, std::string& text, int maxLength, int line);

// Where a text breaks a rule: the cell (from 1) of its first character that
// does not belong, or 0 when it keeps the rule.
using TextRule = std::function<int(std::string_view text)>;
// EditText for a text that must keep a rule, such as a file name: an exit key other
// than Esc beeps and stays while the text breaks the rule or holds an empty
// cell, the cursor on the cell at fault. text takes the typed text on every
// exit key when it keeps the rule, else (only on Esc) stays as it was.
KeyCode EditRuledText(Tui& tui, std::string& text, int maxLength, int line, const TextRule& rule);

}  // namespace ventaro
