#pragma once
#include "screens/program.h"

namespace ventaro {

// The edition in force, in the bottom frame line to the right of the help
// key: "[ ISO 5167:2003 ]". Under 1980 the frame stays as it always was.
void ShowEditionMark(Program& program);

// The device screen's: the edition in force under either, with the key that
// changes it, "[ F3: ISO 5167:1980 ]".
inline constexpr KeyCode kEditionKey = keys::kF3;
void ShowEditionChoice(Program& program);
// The other edition, in force and kept with the case; the device limits follow.
void ChangeEdition(Program& program);

}  // namespace ventaro
