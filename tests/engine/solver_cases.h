#pragma once
// Typical measuring points shared by the solver tests, the benchmark and the fuzz target.
#include "engine/flow_solver.h"

namespace ventaro::test {

inline constexpr ComputeContext k1980{};
inline constexpr ComputeContext k2003{Edition::k2003};

// Natural gas at 5 bar through a 100 mm orifice plate with flange taps.
inline FlowInputs GasOrifice() {
  FlowInputs in;
  in.fluidType = FluidKind::kGas;
  in.pipeDiameter = 0.1f;
  in.inletDensity = 4.1f;
  in.inletViscosity = 1.1E-5f;
  in.inletPressure = 5E5f;
  in.isentropicExponent = 1.3f;
  in.deviceType = DeviceKind::kFlangeTaps;
  return in;
}

// Water at 20 deg C through a 200 mm machined venturi tube.
inline FlowInputs WaterVenturi() {
  FlowInputs in;
  in.fluidType = FluidKind::kWater;
  in.pipeDiameter = 0.2f;
  in.inletDensity = 998.2f;
  in.inletViscosity = 1.002E-3f;
  in.inletPressure = 3E5f;
  in.isentropicExponent = 0;
  in.deviceType = DeviceKind::kVenturiB;
  return in;
}

}  // namespace ventaro::test
