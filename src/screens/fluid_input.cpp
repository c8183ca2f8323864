#include "screens/actions.h"
#include "sizing/fluid_physics.h"
#include "screens/fluid_screens.h"
#include "screens/material_input.h"
#include "tui/big_text.h"

namespace ventaro {

void FluidInput(Program& program) {
  CaseRecord& c = program.caseRecord;
  Tui& tui = program.tui;
  // The pickbox items are the fluid kinds' numbers.
  std::int16_t item = ItemWithin(FluidCode(c.fluidType), 2);
  c.fluidType = FluidKindOfCode(item);
  tui.OpenScreen("Fluid input");
  WriteBigText(tui, "Fluid", 0, 18, 30, tui.state().normalAttr);
  const bool chosen = ChooseItem(tui, 2, item, c.fluidTypeName);
  c.fluidType = FluidKindOfCode(item);
  if (!chosen) {
    program.lastKey = keys::kEsc;
    return;
  }
  if (c.fluidType == FluidKind::kSteam) ApplySteamFlowUnitRule(program.units, tui);

  // The uncertainty screen follows whatever key ended the first screen.
  switch (c.fluidType) {
    case FluidKind::kWater:
      WaterInput(program);
      c.inletPressureSdev = 0;
      c.inletTemperatureSdev = 0;
      c.baseDensitySdev = 0;
      break;
    case FluidKind::kLiquid:
      LiquidInput(program);
      c.inletPressureSdev = 0;
      c.inletTemperatureSdev = 0;
      break;
    case FluidKind::kSteam:
      SteamInput(program);
      c.baseDensitySdev = 0;
      FluidUncertaintyInput(program);
      break;
    case FluidKind::kAir:
      AirInput(program);
      c.baseDensitySdev = 0;
      FluidUncertaintyInput(program);
      break;
    case FluidKind::kGas:
      GasInput(program);
      FluidUncertaintyInput(program);
      break;
    default:
      break;
  }
}

}  // namespace ventaro
