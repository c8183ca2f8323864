#pragma once
#include "screens/program.h"

namespace ventaro {

// The edition in force, in the bottom frame line to the right of the help
// key: "[ ISO 5167:2003 ]". Under 1980 the frame stays as it always was.
void ShowEditionMark(Program& program);

}  // namespace ventaro
