#include <array>

#include "screens/actions.h"
#include "screens/fluid_screens.h"
#include "screens/material_input.h"
#include "sizing/fluid_kinds.h"
#include "sizing/fluid_physics.h"
#include "tui/big_text.h"

namespace ventaro {

namespace {

// The screens of the fluid kinds, in the order of their numbers.
constexpr std::array<void (*)(Program&), 5> kFluidScreens = {WaterInput, LiquidInput, SteamInput, AirInput, GasInput};

}  // namespace

void FluidInput(Program& program) {
  CaseRecord& c = program.caseRecord;
  Tui& tui = program.tui;
  // The pickbox items are the fluid kinds' numbers.
  std::int16_t item = ItemWithin(FluidCode(c.fluidType), PickboxList::kFluids);
  c.fluidType = FluidKindOfCode(item);
  tui.OpenScreen("Fluid input");
  WriteBigText(tui, "Fluid", 0, 18, 30, tui.state().normalAttr);
  const bool chosen = ChooseItem(tui, PickboxList::kFluids, item, c.fluidTypeName);
  c.fluidType = FluidKindOfCode(item);
  if (!chosen) {
    program.lastKey = keys::kEsc;
    return;
  }
  const FluidKindRow* row = FindFluidRow(c.fluidType);
  if (!row) return;
  if (row->massFlowOnly) ApplySteamFlowUnitRule(program.units, tui);

  // The uncertainty screen follows whatever key ended the first screen.
  kFluidScreens[FluidCode(c.fluidType) - 1](program);
  ResetFluidUncertainties(*row, c);
  if (row->asksUncertainties) FluidUncertaintyInput(program);
}

}  // namespace ventaro
