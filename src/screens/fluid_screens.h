#pragma once
#include "screens/program.h"

namespace ventaro {

// The fluid screens run by FluidInput. Each reads and writes the case fields
// it shows and leaves the key that ended it in program.lastKey.
void WaterInput(Program& program);
void LiquidInput(Program& program);
void SteamInput(Program& program);
void AirInput(Program& program);
void GasInput(Program& program);
void FluidUncertaintyInput(Program& program);

}  // namespace ventaro
