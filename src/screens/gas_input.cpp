#include "screens/fluid_screen.h"
#include "screens/fluid_screens.h"
#include "screens/gas_composition.h"
#include "sizing/fluid_physics.h"
#include "sizing/gas_composition.h"

namespace ventaro {
namespace {

// A value the densities or the expansion factor cannot take is refused with
// a message and the value shown before the edit is kept.
struct GuardedValue {
  float* value;
  bool (*acceptable)(float);
  const char* message;
  float fallback;  // for an unusable value the screen opens with (a case file)
  float previous = 0;
};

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

}  // namespace

// Molecular mass, base density or inlet density drives the other two, by the
// line edited last; the molecular mass drives whenever the screen opens. A gas
// with a composition gets them, both compressibilities and the exponent from
// GERG-2008 instead, and F2 opens its composition.
void GasInput(Program& program) {
  CaseRecord& c = program.caseRecord;
  Tui& tui = program.tui;
  GasDriver driver = GasDriver::kMolecularMass;
  DefaultGasInputs(c);
  KeyCode key;
  do {
    const bool composed = HasGasComposition(c);
    // With a composition the equation gives these lines; they are shown, not typed.
    auto line = [composed](std::string label, FieldUnit unit, float& value, std::string fixed = "") {
      return composed ? ShownField(std::move(label), unit, value, std::move(fixed))
                      : EditedField(std::move(label), unit, value, std::move(fixed));
    };
    FluidScreen screen;
    screen.title = "Gas data input";
    screen.fields = {
        EditedField("Base pressure", FieldUnit::kPressure, c.basePressure),
        EditedField("Base temperature", FieldUnit::kTemperature, c.baseTemperature),
        line("Base compressibility", FieldUnit::kNone, c.baseCompressibility),
        Guarded(line("Base density or sp.v.", FieldUnit::kDensity, c.baseDensity), AcceptableDensity,
                kDensityRefusedText),
        EditedField("Inlet pressure", FieldUnit::kPressure, c.inletPressure),
        EditedField("Inlet temperature", FieldUnit::kTemperature, c.inletTemperature),
        line("Inlet compressibility", FieldUnit::kNone, c.inletCompressibility),
        Guarded(line("Inlet density or sp.v.", FieldUnit::kDensity, c.inletDensity), AcceptableDensity,
                kDensityRefusedText),
        line("Molecular mass", FieldUnit::kFixed, c.molecularMass, "kg/kmol"),
        EditedField("Inlet viscosity", FieldUnit::kViscosity, c.inletViscosity),
        line("Isentropic exponent", FieldUnit::kNone, c.isentropicExponent),
        EditedField("Base density standard dev", FieldUnit::kFixed, c.baseDensitySdev, "%"),
    };
    screen.baseConditionsNote = true;
    screen.firstLine = 5;
    screen.leaveKeys = {keys::kF2};
    screen.help = KeyHelpKind::kGasInputSteps;
    screen.decorate = [&tui, composed] { tui.WriteText(composed ? kComposedText : kTypedText, 0, 18, 10); };

    GuardedValue guarded[] = {
        {&c.isentropicExponent, AcceptableIsentropicExponent, "Isentropic exponent must be above 1", 1.4f},
        {&c.baseCompressibility, AcceptableCompressibility, "Compressibility must be above 0", 1},
        {&c.inletCompressibility, AcceptableCompressibility, "Compressibility must be above 0", 1},
        {&c.baseTemperature, AcceptableTemperature, "Temperature below absolute zero", 0},
        {&c.inletTemperature, AcceptableTemperature, "Temperature below absolute zero", 0},
    };
    screen.pass = [&] {
      // With a composition the equation again whenever a pressure, a temperature or the
      // composition changed.
      for (int beeps = ComputeGas(c, driver, tui); beeps > 0; --beeps) tui.Bell();
      for (GuardedValue& g : guarded) g.previous = *g.value;
    };
    screen.edited = [&](int edited) { driver = GasDriverOfLine(edited); };
    screen.readBack = [&] {
      for (GuardedValue& g : guarded) {
        if (g.acceptable(*g.value)) continue;
        *g.value = g.previous;
        tui.ShowMessage(g.message, MessageKind::kRefusal);
      }
    };
    if (!composed)
      for (GuardedValue& g : guarded)
        if (!g.acceptable(*g.value)) *g.value = g.fallback;
    key = RunFluidScreen(program, screen);
    if (key == keys::kF2) {
      const bool hadComposition = composed;
      GasCompositionInput(program);
      // Typed data again after a composition: the molecular mass drives, from the last values.
      if (hadComposition && !HasGasComposition(c)) driver = GasDriver::kMolecularMass;
    }
  } while (key == keys::kF2);
  program.lastKey = key;
  GasExitCoefficients(c);
}

}  // namespace ventaro
