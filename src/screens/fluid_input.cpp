#include "screens/actions.h"
#include "sizing/fluid_physics.h"
#include "screens/fluid_screens.h"
#include "screens/material_input.h"
#include "tui/big_text.h"

namespace ventaro {

void FluidInput(Program& program) {
  CaseRecord& c = program.caseRecord;
  Tui& tui = program.tui;
  c.fluidType = ItemWithin(c.fluidType, 2);
  tui.OpenScreen("Fluid input");
  WriteBigText(tui, "Fluid", 0, 18, 30, tui.state().normalAttr);
  if (!ChooseItem(tui, 2, c.fluidType, c.fluidTypeName)) {
    program.lastKey = keys::kEsc;
    return;
  }
  if (c.fluidType == fluid::kSteam) ApplySteamFlowUnitRule(program.units, tui);

  // The uncertainty screen follows whatever key ended the first screen.
  switch (c.fluidType) {
    case fluid::kWater:
      WaterInput(program);
      c.inletPressureSdev = 0;
      c.inletTemperatureSdev = 0;
      c.baseDensitySdev = 0;
      break;
    case fluid::kLiquid:
      LiquidInput(program);
      c.inletPressureSdev = 0;
      c.inletTemperatureSdev = 0;
      break;
    case fluid::kSteam:
      SteamInput(program);
      c.baseDensitySdev = 0;
      FluidUncertaintyInput(program);
      break;
    case fluid::kAir:
      AirInput(program);
      c.baseDensitySdev = 0;
      FluidUncertaintyInput(program);
      break;
    case fluid::kGas:
      GasInput(program);
      FluidUncertaintyInput(program);
      break;
  }
}

}  // namespace ventaro
