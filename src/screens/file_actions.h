#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "units/unit_set.h"

namespace ventaro {

struct Program;

// The longest text the message line holds.
inline constexpr std::size_t kMessageWidth = 58;

// A reader's error ("Line 6, item 3 (inletPressure): not a number") after
// prefix, shortened to the message line: the field name goes first, then the end.
std::string FileErrorMessage(std::string_view prefix, std::string_view error);

// The case as it was last loaded or saved, so that leaving the program can
// tell whether the case holds unsaved work.
void NoteCaseSaved(Program& program);
// True when saving now would write other than what was last loaded or saved;
// before any load or save, when anything of a case has been entered.
bool CaseChangedSinceSaved(const Program& program);

// The position (from 1) of a unit name in a table, if the table holds it.
std::optional<int> FindUnitIndex(std::string_view name, std::span<const UnitEntry> table);

}  // namespace ventaro
