#include "sizing/fluid_physics.h"
#include "screens/fluid_screen.h"
#include "screens/fluid_screens.h"

namespace ventaro {

// Every property of a liquid is typed; nothing is computed or corrected, and
// only a density of 0 or less is refused.
void LiquidInput(Program& program) {
  CaseRecord& c = program.caseRecord;
  FluidScreen screen;
  screen.title = "Liquid data input";
  screen.fields = {
      EditedField("Inlet pressure", FieldUnit::kPressure, c.inletPressure),
      EditedField("Inlet temperature", FieldUnit::kTemperature, c.inletTemperature),
      Guarded(EditedField("Inlet density or sp.v.", FieldUnit::kDensity, c.inletDensity), AcceptableDensity,
              kDensityRefusedText),
      EditedField("Inlet viscosity", FieldUnit::kViscosity, c.inletViscosity),
      EditedField("Base pressure", FieldUnit::kPressure, c.basePressure),
      EditedField("Base temperature", FieldUnit::kTemperature, c.baseTemperature),
      Guarded(EditedField("Base density or sp.v.", FieldUnit::kDensity, c.baseDensity), AcceptableDensity,
              kDensityRefusedText),
      EditedField("Base dens. standard dev.", FieldUnit::kFixed, c.baseDensitySdev, "%"),
  };
  screen.baseConditionsNote = true;
  DefaultLiquidInputs(c);
  program.lastKey = RunFluidScreen(program, screen);
}

}  // namespace ventaro
