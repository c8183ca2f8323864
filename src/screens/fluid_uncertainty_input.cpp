#include "screens/fluid_screen.h"
#include "screens/fluid_screens.h"
#include "sizing/fluid_physics.h"

namespace ventaro {

void FluidUncertaintyInput(Program& program) {
  CaseRecord& c = program.caseRecord;
  Tui& tui = program.tui;
  const FluidKindRow* row = FluidRowOf(c);
  FluidScreen screen;
  screen.title = "Fluid uncertainties";
  screen.fields = FluidFields(row ? FluidUncertaintyLines(*row) : FluidUncertaintyLines(), c);
  screen.firstLine = 4;
  ApplyUncertaintyDefaults(c);
  // The explanation goes under the fields once the frame is drawn.
  screen.pass = [&, written = false]() mutable {
    // The base density's default follows the gas analysis typed; 0 asks for it again.
    if (row) ApplyBaseDensitySdevDefault(*row, c);
    if (written) return;
    written = true;
    if (row && row->baseDensitySdevDefault && !row->uncertaintyLines.empty()) {
      tui.WriteText("Base dens. default: 0.05 % and the analysis's where GERG-2008", 0, 19, 10);
      tui.WriteText("states 0.1 % (250 to 450 K, 35 MPa), else 2 %. 0: the default.", 0, 20, 10);
    }
    tui.WriteText("If the flow measurement is compensated, then the temperature", 0, 11, 10);
    tui.WriteText("and pressure standard deviations mean the measuring errors.", 0, 12, 10);
    tui.WriteText("Without compensation, they mean the process variations.", 0, 14, 10);
    tui.WriteText("Consider the effect of varying barometric pressure on gauge", 0, 16, 10);
    tui.WriteText("pressure measurements.", 0, 17, 10);
  };
  program.lastKey = RunFluidScreen(program, screen);
}

}  // namespace ventaro
