#include "screens/fluid_screen.h"
#include "screens/fluid_screens.h"
#include "sizing/fluid_physics.h"

namespace ventaro {

void WaterInput(Program& program) {
  CaseRecord& c = program.caseRecord;
  const FluidKindRow& row = *FindFluidRow(FluidKind::kWater);
  FluidScreen screen;
  screen.title = "Water properties input";
  screen.fields = FluidFields(row.lines, c);
  screen.baseConditionsNote = true;
  screen.pass = [&] { ComputeWater(c, program.tui); };
  ApplyNewCaseDefaults(row, c);
  program.lastKey = RunFluidScreen(program, screen);
  row.exitCoefficients(c);
}

}  // namespace ventaro
