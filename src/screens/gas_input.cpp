#include <vector>

#include "screens/fluid_screen.h"
#include "screens/fluid_screens.h"
#include "screens/gas_composition.h"
#include "sizing/fluid_physics.h"
#include "sizing/gas_composition.h"

namespace ventaro {
namespace {

// The densities of lines 4 and 8 drive the other two; any other line edited,
// the molecular mass.
GasDriver GasDriverOfLine(int line) {
  switch (line) {
    case 4:
      return GasDriver::kBaseDensity;
    case 8:
      return GasDriver::kInletDensity;
    default:
      return GasDriver::kMolecularMass;
  }
}

constexpr const char* kComposedText = "Gas data by GERG-2008 (ISO 20765-2) from the composition <F2>";
constexpr const char* kTypedText = "<F2>: the gas composition, for the gas data by GERG-2008";
// With a composition F3 chooses where the viscosity comes from.
constexpr const char* kViscosityComputedText = "Viscosity by Lee, Gonzalez and Eakin (1966) <F3>";
constexpr const char* kViscosityTypedText = "<F3>: the viscosity by Lee, Gonzalez and Eakin (1966)";

}  // namespace

// Molecular mass, base density or inlet density drives the other two, by the
// line edited last; the molecular mass drives whenever the screen opens. A gas
// with a composition gets them, both compressibilities and the exponent from
// GERG-2008 instead, and F2 opens its composition.
void GasInput(Program& program) {
  CaseRecord& c = program.caseRecord;
  Tui& tui = program.tui;
  GasDriver driver = GasDriver::kMolecularMass;
  const FluidKindRow& typed = *FindFluidRow(FluidKind::kGas);
  ApplyNewCaseDefaults(*FindFluidRow(FluidKind::kGas, HasGasComposition(c), c.gasViscosity), c);
  KeyCode key;
  do {
    const bool composed = HasGasComposition(c);
    // With a composition the equation gives the properties; they are shown, not typed.
    const FluidKindRow& row = *FindFluidRow(FluidKind::kGas, composed, c.gasViscosity);
    FluidScreen screen;
    screen.title = "Gas data input";
    screen.fields = FluidFields(row.lines, c);
    screen.baseConditionsNote = true;
    screen.firstLine = 5;
    screen.leaveKeys = {keys::kF2};
    if (composed) screen.leaveKeys.push_back(keys::kF3);
    screen.help = KeyHelpKind::kGasInputSteps;
    screen.decorate = [&tui, &c, composed] {
      tui.WriteText(composed ? kComposedText : kTypedText, 0, 18, 10);
      if (composed)
        tui.WriteText(c.gasViscosity == GasViscosity::kLeeGonzalezEakin ? kViscosityComputedText : kViscosityTypedText,
                      0, 19, 10);
    };

    // A value the densities or the expansion factor cannot take is refused with a message
    // and the value shown before the edit is kept; also a shown one the equation gave.
    struct KeptValue {
      const FluidValueCheck& check;
      float previous = 0;
    };
    std::vector<KeptValue> guarded;
    for (const FluidValueCheck& check : typed.checks) guarded.push_back({check});
    screen.pass = [&] {
      // With a composition the equation again whenever a pressure, a temperature or the
      // composition changed.
      for (int beeps = ComputeGas(c, driver, tui); beeps > 0; --beeps) tui.Bell();
      for (KeptValue& g : guarded) g.previous = c.*g.check.member;
    };
    screen.edited = [&](int edited) { driver = GasDriverOfLine(edited); };
    screen.readBack = [&] {
      for (KeptValue& g : guarded) {
        if (g.check.acceptable(c.*g.check.member)) continue;
        c.*g.check.member = g.previous;
        tui.ShowMessage(g.check.message, MessageKind::kRefusal);
      }
    };
    // An unusable value a case file brought.
    if (!composed)
      for (const FluidValueCheck& check : typed.checks)
        if (!check.acceptable(c.*check.member)) c.*check.member = check.fallback;
    key = RunFluidScreen(program, screen);
    if (key == keys::kF2) {
      const bool hadComposition = composed;
      GasCompositionInput(program);
      // Typed data again after a composition: the molecular mass drives, from the last values.
      if (hadComposition && !HasGasComposition(c)) driver = GasDriver::kMolecularMass;
    } else if (key == keys::kF3) {
      // Typed again, the viscosity starts from the computed one.
      c.gasViscosity =
          c.gasViscosity == GasViscosity::kLeeGonzalezEakin ? GasViscosity::kTyped : GasViscosity::kLeeGonzalezEakin;
    }
  } while (key == keys::kF2 || key == keys::kF3);
  program.lastKey = key;
  typed.exitCoefficients(c);
}

}  // namespace ventaro
