#pragma once
#include "screens/program.h"

namespace ventaro {

// The composition screen of the gas: mol % of the 21 components of GERG-2008 with their
// running sum. PgDn takes the composition into the case (normalised to 100 %, with a
// message, when it sums to something else; all 0 removes it, so that the gas data are
// typed again); Esc leaves the case as it was. Returns the key that ended it.
KeyCode GasCompositionInput(Program& program);

}  // namespace ventaro
