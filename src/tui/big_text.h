#pragma once
#include <string_view>

#include "tui/tui.h"

namespace ventaro {

// Draws text in the five-row block font from (row, col) of a page and
// returns the last column used (one less than the next free column).
int WriteBigText(Tui& tui, std::string_view text, int page, int row, int col, int attr);

}  // namespace ventaro
