#pragma once
#include <string_view>

#include "tui/tui.h"

namespace ventaro {

// Draws text in the five-row block font from (row, col) of a page.
void WriteBigText(Tui& tui, std::string_view text, int page, int row, int col, int attr);

}  // namespace ventaro
