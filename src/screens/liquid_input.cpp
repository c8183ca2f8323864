#include "screens/fluid_screen.h"
#include "screens/fluid_screens.h"
#include "sizing/fluid_physics.h"

namespace ventaro {

// Every property of a liquid is typed; nothing is computed or corrected, and
// only a density of 0 or less is refused.
void LiquidInput(Program& program) {
  CaseRecord& c = program.caseRecord;
  const FluidKindRow& row = *FindFluidRow(FluidKind::kLiquid);
  FluidScreen screen;
  screen.title = "Liquid data input";
  screen.fields = FluidFields(row.lines, c);
  screen.baseConditionsNote = true;
  ApplyNewCaseDefaults(row, c);
  program.lastKey = RunFluidScreen(program, screen);
}

}  // namespace ventaro
