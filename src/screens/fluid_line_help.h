#pragma once
// The F1 texts of the fluid screens' lines, beside the lines of the
// fluid-kind table: what the quantity is, whether a pressure is absolute and
// what the screen takes.
#include "core/fluid_kind.h"
#include "sizing/fluid_kinds.h"

namespace ventaro {

// The text of a kind's line (the uncertainty screen's lines are the same for
// every kind); nullptr for a line the cursor never stands on.
const char* FluidLineHelp(FluidKind kind, FluidMember member);

}  // namespace ventaro
