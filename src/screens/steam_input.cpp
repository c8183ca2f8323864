/*
 * Runs the steam data screen on the current case: inlet pressure and temperature are edited, the
 * other three values are display only, and ComputeSteam is the screen's pass.
 */
#include "sizing/fluid_physics.h"
#include "screens/fluid_screen.h"
#include "screens/fluid_screens.h"

namespace ventaro {

// Steam flow is always a mass flow, so the base state is left alone.
void SteamInput(Program& program) {
  CaseRecord& c = program.caseRecord;
  FluidScreen screen;
  screen.title = "Steam data input";
  screen.fields = {
      EditedField("Inlet pressure", FieldUnit::kPressure, c.inletPressure),
      EditedField("Inlet temperature ", FieldUnit::kTemperature, c.inletTemperature),
      ShownField("Inlet density or sp.v.", FieldUnit::kDensity, c.inletDensity),
      ShownField("Inlet viscosity", FieldUnit::kViscosity, c.inletViscosity),
      ShownField("Isentropic exponent", FieldUnit::kNone, c.isentropicExponent),
  };
  screen.pass = [&] { ComputeSteam(c, program.tui); };
  // The defaults go in before the screen runs; the coefficients follow it and so see the record as
  // the screen left it, whatever key ended it.
  DefaultSteamInputs(c);
  program.lastKey = RunFluidScreen(program, screen);
  SteamExitCoefficients(c);
}

}  // namespace ventaro
