// The main menu's choice of the steam tables the case's water and steam are computed from.
#include <string>

#include "screens/actions.h"
#include "sizing/fluid_kinds.h"
#include "sizing/fluid_physics.h"
#include "tui/big_text.h"
#include "tui/pickbox.h"

namespace ventaro {

namespace {

const PickboxDef& SteamTablesPickbox() {
  static const PickboxDef def{5,
                              8,
                              8,
                              30,
                              {{SteamTablesName(SteamTables::kIfc67), "IFC-67 with the IAPS 1975 viscosity"},
                               {SteamTablesName(SteamTables::kIf97), "IAPWS-IF97 with the IAPWS 2008 viscosity"}}};
  return def;
}

}  // namespace

void ChooseSteamTables(Program& program) {
  Tui& tui = program.tui;
  CaseRecord& c = program.caseRecord;
  tui.OpenScreen("Steam tables");
  WriteBigText(tui, "Steam", 0, 18, 30, tui.state().normalAttr);
  std::int16_t item = c.steamTables == SteamTables::kIf97 ? 2 : 1;
  std::string name;
  program.lastKey = Pickbox(tui, SteamTablesPickbox(), item, name);
  if (program.lastKey == keys::kEsc) return;
  const SteamTables chosen = item == 2 ? SteamTables::kIf97 : SteamTables::kIfc67;
  if (!ChangeSteamTables(c, chosen, tui)) return;
  const FluidKindRow* row = FluidRowOf(c);
  const bool recomputed = row && c.inletPressure > 0 &&
                          (row->formulation == FluidFormulation::kSteamTablesWater ||
                           row->formulation == FluidFormulation::kSteamTablesSteam);
  // The main calculation's results are the old tables' until Compute runs again.
  tui.ShowMessage(std::string("Steam tables ") + SteamTablesName(chosen) +
                  (recomputed ? ": fluid computed again, Compute again" : ""));
}

}  // namespace ventaro
