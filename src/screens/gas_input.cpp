#include "sizing/fluid_physics.h"
#include "screens/fluid_screen.h"
#include "screens/fluid_screens.h"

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

}  // namespace

// Molecular mass, base density or inlet density drives the other two, by the
// line edited last; the molecular mass drives whenever the screen opens.
void GasInput(Program& program) {
  CaseRecord& c = program.caseRecord;
  Tui& tui = program.tui;
  GasDriver driver = GasDriver::kMolecularMass;
  FluidScreen screen;
  screen.title = "Gas data input";
  screen.fields = {
      EditedField("Base pressure", FieldUnit::kPressure, c.basePressure),
      EditedField("Base temperature", FieldUnit::kTemperature, c.baseTemperature),
      EditedField("Base compressibility", FieldUnit::kNone, c.baseCompressibility),
      Guarded(EditedField("Base density or sp.v.", FieldUnit::kDensity, c.baseDensity), AcceptableDensity,
              kDensityRefusedText),
      EditedField("Inlet pressure", FieldUnit::kPressure, c.inletPressure),
      EditedField("Inlet temperature", FieldUnit::kTemperature, c.inletTemperature),
      EditedField("Inlet compressibility", FieldUnit::kNone, c.inletCompressibility),
      Guarded(EditedField("Inlet density or sp.v.", FieldUnit::kDensity, c.inletDensity), AcceptableDensity,
              kDensityRefusedText),
      EditedField("Molecular mass", FieldUnit::kFixed, c.molecularMass, "kg/kmol"),
      EditedField("Inlet viscosity", FieldUnit::kViscosity, c.inletViscosity),
      EditedField("Isentropic exponent", FieldUnit::kNone, c.isentropicExponent),
      EditedField("Base density standard dev", FieldUnit::kFixed, c.baseDensitySdev, "%"),
  };
  screen.baseConditionsNote = true;
  screen.firstLine = 5;

  GuardedValue guarded[] = {
      {&c.isentropicExponent, AcceptableIsentropicExponent, "Isentropic exponent must be above 1", 1.4f},
      {&c.baseCompressibility, AcceptableCompressibility, "Compressibility must be above 0", 1},
      {&c.inletCompressibility, AcceptableCompressibility, "Compressibility must be above 0", 1},
      {&c.baseTemperature, AcceptableTemperature, "Temperature below absolute zero", 0},
      {&c.inletTemperature, AcceptableTemperature, "Temperature below absolute zero", 0},
  };
  screen.pass = [&] {
    for (int beeps = ComputeGas(c, driver); beeps > 0; --beeps) tui.Bell();
    for (GuardedValue& g : guarded) g.previous = *g.value;
  };
  screen.edited = [&](int line) { driver = GasDriverOfLine(line); };
  screen.readBack = [&] {
    for (GuardedValue& g : guarded) {
      if (g.acceptable(*g.value)) continue;
      *g.value = g.previous;
      tui.ShowMessage(g.message);
    }
  };
  DefaultGasInputs(c);
  for (GuardedValue& g : guarded)
    if (!g.acceptable(*g.value)) *g.value = g.fallback;
  program.lastKey = RunFluidScreen(program, screen);
  GasExitCoefficients(c);
}

}  // namespace ventaro
