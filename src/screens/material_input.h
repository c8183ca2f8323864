#pragma once
#include <string>

#include "case/item_kinds.h"
#include "screens/program.h"
#include "tui/pickbox.h"

namespace ventaro {

// The own-material box: edits the remembered name and the multiplier (a
// number field that keeps its text as typed) and leaves the key that ended
// the second field in program.lastKey.
void MaterialInput(Program& program);

// The numeric value of a multiplier text (0 when it holds no number).
float MultiplierValue(const std::string& multiplier);

// A factor that gives a usable working diameter: finite and above 0.
bool AcceptableExpansionFactor(float factor);

// Runs the own-material box until its multiplier is acceptable, with a
// message each time it is not. Returns the factor; the name goes to
// materialName and the key of the last box to program.lastKey.
float EnterOwnMaterial(Program& program, std::string& materialName);

// A remembered pickbox item, or 1 when it is 0 or outside the pickbox (a
// hand-edited case file, or a schedule index of the other pipe standard).
std::int16_t ItemWithin(std::int16_t item, PickboxList pickbox);

// A pickbox whose Esc leaves without a choice: item and name change only
// when another key ended it. True unless Esc.
bool ChooseItem(Tui& tui, PickboxList pickbox, std::int16_t& item, std::string& name);

// "Continue Y/N ?" after a text, the value shown in display units:
// text + number text + " " + unit name. True for Y.
bool AskLimitContinue(Program& program, const std::string& text, float internalValue, QuantityKind kind);

}  // namespace ventaro
