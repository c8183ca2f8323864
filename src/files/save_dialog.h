#pragma once
#include <string>
#include <string_view>

#include "tui/column_picker.h"
#include "tui/tui.h"
#include "units/unit_set.h"

namespace ventaro {

// The key SaveDialog gives for its "Skip" choice.
inline constexpr KeyCode kSkipKey = 99;

// Asks whether and under which base name to save (name in/out). Returns 27
// when nothing is to be saved, kSkipKey for "Skip", any other key to save
// under name when it is not empty. A typed name drops the extension after
// its full stop; one that does not fit the field or would leave the current
// directory beeps and stays in the field for correction, never cut.
// view and title serve the file list of "Old file".
KeyCode SaveDialog(Tui& tui, ColumnPickerView& view, std::string& name, std::string_view extension,
                   std::string_view title, const UnitSet& units);

}  // namespace ventaro
