#include "screens/fluid_screen.h"
#include "screens/fluid_screens.h"
#include "sizing/fluid_physics.h"

namespace ventaro {

void FluidUncertaintyInput(Program& program) {
  CaseRecord& c = program.caseRecord;
  Tui& tui = program.tui;
  FluidScreen screen;
  screen.title = "Fluid uncertainties";
  screen.fields = FluidFields(FluidUncertaintyLines(), c);
  screen.firstLine = 4;
  ApplyUncertaintyDefaults(c);
  // The explanation goes under the fields once the frame is drawn.
  screen.pass = [&, written = false]() mutable {
    if (written) return;
    written = true;
    tui.WriteText("If the flow measurement is compensated, then the temperature", 0, 11, 10);
    tui.WriteText("and pressure standard deviations mean the measuring errors.", 0, 12, 10);
    tui.WriteText("Without compensation, they mean the process variations.", 0, 14, 10);
    tui.WriteText("Consider the effect of varying barometric pressure on gauge", 0, 16, 10);
    tui.WriteText("pressure measurements.", 0, 17, 10);
  };
  program.lastKey = RunFluidScreen(program, screen);
}

}  // namespace ventaro
