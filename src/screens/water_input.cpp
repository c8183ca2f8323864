/*
 * Runs the water data screen on the current case: inlet and base pressure and temperature are
 * edited, both densities and the viscosity are display only, and ComputeWater is the screen's
 * pass.
 */
#include "sizing/fluid_physics.h"
#include "screens/fluid_screen.h"
#include "screens/fluid_screens.h"

namespace ventaro {

void WaterInput(Program& program) {
  CaseRecord& c = program.caseRecord;
  FluidScreen screen;
  screen.title = "Water properties input";
  screen.fields = {
      EditedField("Inlet pressure", FieldUnit::kPressure, c.inletPressure),
      EditedField("Inlet temperature", FieldUnit::kTemperature, c.inletTemperature),
      EditedField("Base pressure", FieldUnit::kPressure, c.basePressure),
      EditedField("Base temperature", FieldUnit::kTemperature, c.baseTemperature),
      ShownField("Inlet density or sp.v.", FieldUnit::kDensity, c.inletDensity),
      ShownField("Base density or sp.v.", FieldUnit::kDensity, c.baseDensity),
      ShownField("Inlet viscosity", FieldUnit::kViscosity, c.inletViscosity),
  };
  screen.baseConditionsNote = true;
  screen.pass = [&] { ComputeWater(c, program.tui); };
  // Defaults must be in the record before the screen runs. The exit coefficients come after it,
  // for any closing key, so that they follow the final values.
  DefaultWaterInputs(c);
  program.lastKey = RunFluidScreen(program, screen);
  WaterExitCoefficients(c);
}

}  // namespace ventaro
