#pragma once
#include "tui/tui.h"
#include "units/unit_set.h"

namespace ventaro {

// Writes the unit lines of the units box (rows 6 and 8..15, column 5) in the
// attributes already on the screen.
void ShowUnitSet(Tui& tui, const UnitSet& units);

// The units box: a popup with the current units until a key is pressed.
// Returns the key's character code: 27 for Esc, 0 for an extended key.
int UnitSetBox(Tui& tui, const UnitSet& units);

}  // namespace ventaro
