#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tui/tui.h"

namespace ventaro {

struct ColumnPickerBox {
  int page = 0, top = 0, left = 0, bottom = 0, right = 0;
  int textAttr = 0x07, frameStyle = 2, frameAttr = 0x07, barAttr = 0x70;
};

// Remembers the first item shown between calls of one picker site.
struct ColumnPickerView {
  int first = 0;
};

// Lists items (numbered from 1) in columns; selection in/out. Returns 13 Enter, 27 Esc, 0 PgDn.
KeyCode ColumnPicker(Tui& tui, const ColumnPickerBox& box, ColumnPickerView& view, int& selection,
                     const std::vector<std::string>& items);

}  // namespace ventaro
