#include "screens/fluid_screen.h"
#include "screens/fluid_screens.h"
#include "sizing/fluid_physics.h"

namespace ventaro {

// Steam flow is always a mass flow, so the base state is left alone.
void SteamInput(Program& program) {
  CaseRecord& c = program.caseRecord;
  const FluidKindRow& row = *FindFluidRow(FluidKind::kSteam);
  FluidScreen screen;
  screen.title = "Steam data input";
  screen.fields = FluidFields(row.lines, c);
  screen.pass = [&] { ComputeSteam(c, program.tui); };
  ApplyNewCaseDefaults(row, c);
  program.lastKey = RunFluidScreen(program, screen);
  row.exitCoefficients(c);
}

}  // namespace ventaro
