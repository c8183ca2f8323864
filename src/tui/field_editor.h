#pragma once
#include <string>

#include "tui/tui.h"

namespace ventaro {

// Edits a number at row line + 4, columns 45..57. Stores the value read
// (rounded to 6 significant digits) on every exit key and returns the key.
KeyCode EditNumber(Tui& tui, float& value, int line);

// Edits a text of at most maxLength characters at row line + 6, column 45.
KeyCode EditText(Tui& tui, std::string& text, int maxLength, int line);

}  // namespace ventaro
