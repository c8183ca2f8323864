#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "screens/program.h"
#include "sizing/fluid_kinds.h"

namespace ventaro {

// How a fluid-screen line is shown and read back.
using FieldUnit = FluidUnit;

struct FluidField {
  std::string label;
  FieldUnit unit = FieldUnit::kNone;
  float* value = nullptr;  // the case field, internal units
  bool editable = false;
  std::string fixedUnit;  // for kFixed
  bool showOnce = false;  // shown when the screen opens, not every pass
  // When set, a typed value it does not accept is refused with refusedText
  // and the value before the edit is kept, before the later lines are read
  // back with it (a kinematic viscosity is converted with the density).
  bool (*acceptable)(float) = nullptr;
  const char* refusedText = nullptr;
  const char* help = nullptr;  // the line's F1 text
};

// An editable line and a computed (shown only) line.
inline FluidField EditedField(std::string label, FieldUnit unit, float& value, std::string fixedUnit = "") {
  return FluidField{std::move(label), unit, &value, true, std::move(fixedUnit), false};
}
inline FluidField ShownField(std::string label, FieldUnit unit, float& value, std::string fixedUnit = "") {
  return FluidField{std::move(label), unit, &value, false, std::move(fixedUnit), false};
}

// The screen lines of a fluid kind's row, on the case's fields, with the
// F1 texts of the case's fluid kind.
std::vector<FluidField> FluidFields(std::span<const FluidLine> lines, CaseRecord& c);

inline FluidField Guarded(FluidField field, bool (*acceptable)(float), const char* refusedText) {
  field.acceptable = acceptable;
  field.refusedText = refusedText;
  return field;
}

// One fluid screen for the common pass: labels, defaults, corrections, show,
// edit, keys, read-back, leave on Esc or PgDn.
struct FluidScreen {
  std::string title;
  std::vector<FluidField> fields;  // line n is fields[n - 1]
  bool baseConditionsNote = false;
  int firstLine = 1;
  // The corrections and computations at the start of every pass, and once
  // more on leaving.
  std::function<void()> pass;
  // After every edit, with the line EditNumber ended on (before Up or Down move).
  std::function<void(int line)> edited;
  // After the edited values are back in internal units.
  std::function<void()> readBack;
  // Keys besides Esc and PgDn that leave the screen (after the values are read back), and
  // the help of F1.
  std::vector<KeyCode> leaveKeys;
  KeyHelpKind help = KeyHelpKind::kInputSteps;
  // Draws what the screen shows besides its lines, once it is open.
  std::function<void()> decorate;
};

// Runs the screen until Esc or PgDn and returns that key. The caller applies
// the defaults before and the exit computations after.
KeyCode RunFluidScreen(Program& program, FluidScreen& screen);

// The note of the screens that report volume flow at base conditions.
void ShowBaseConditionsNote(Tui& tui);

std::string FieldUnitText(const UnitSet& units, const FluidField& field);
// Converts between the internal value and the shown value in the given
// direction. An unknown temperature unit converts nothing, as everywhere.
void ConvertField(const UnitSet& units, FieldUnit unit, float& internal, float& shown, float inletDensity,
                  ConversionDirection direction);

// The next and previous editable line, wrapping around.
int NextEditableLine(const FluidScreen& screen, int line);
int PreviousEditableLine(const FluidScreen& screen, int line);

}  // namespace ventaro
