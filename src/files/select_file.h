#pragma once
#include <string>
#include <string_view>

#include "tui/column_picker.h"
#include "tui/tui.h"
#include "units/unit_set.h"

namespace ventaro {

struct FileSelection {
  std::string name;          // base name of the chosen file as shown (code page 437); empty when none
  std::string file;          // the file's own name in the directory, to open
  int count = 0;             // names listed; 0 after Esc
  KeyCode key = keys::kEsc;  // 27 nothing chosen, 13 Enter, 0 PgDn
};

// Lists the files of the current directory ending in extension (sorted by
// character codes, then the first 100 of them with a note when there are more) and lets the user choose one. view keeps the
// list's first shown name between calls. units gives the name on the
// "Unit file: " line of the ".UNI" list.
FileSelection SelectFile(Tui& tui, ColumnPickerView& view, std::string_view extension, std::string_view title,
                         const UnitSet& units);

}  // namespace ventaro
