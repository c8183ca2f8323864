// Cost of the water and steam properties and of one fluid-screen pass, by IFC-67 and by IF97.
#include <benchmark/benchmark.h>

#include <string>

#include "core/message_sink.h"
#include "fluids/air_gas.h"
#include "fluids/if97.h"
#include "fluids/if97_water_steam.h"
#include "fluids/water_steam.h"
#include "sizing/fluid_physics.h"

namespace {

using namespace ventaro;

// Both arguments pass through DoNotOptimize on each pass; otherwise the compiler could work out
// the density once and reuse it.
void BM_WaterDensity(benchmark::State& state) {
  float p = 101325, t = 20;
  for (auto _ : state) {
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(t);
    benchmark::DoNotOptimize(WaterDensity(p, t));
  }
}
BENCHMARK(BM_WaterDensity);

void BM_SteamDensity(benchmark::State& state) {
  // At 400000 Pa water boils at about 144 deg C, so 160 deg C is a steam state.
  float p = 400000, t = 160;
  for (auto _ : state) {
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(t);
    benchmark::DoNotOptimize(SteamDensity(p, t));
  }
}
BENCHMARK(BM_SteamDensity);

void BM_WaterSteamViscosity(benchmark::State& state) {
  // The argument selects pressure, temperature and the "Y" or "N" flag together: 1 is water at
  // 101325 and 20, 0 is steam at 400000 and 160.
  const bool liquid = state.range(0) != 0;
  // The reduced values are prepared before the loop, so only the viscosity equation is timed.
  double pr = ReducedPressure(liquid ? 101325 : 400000);
  double theta = ReducedTemperature(liquid ? 20 : 160);
  for (auto _ : state) {
    benchmark::DoNotOptimize(pr);
    benchmark::DoNotOptimize(theta);
    benchmark::DoNotOptimize(WaterSteamViscosity(pr, theta, liquid ? "Y" : "N"));
  }
  state.SetLabel(liquid ? "water" : "steam");
}
BENCHMARK(BM_WaterSteamViscosity)->Arg(1)->Arg(0);

void BM_SaturationTemperatureRatio(benchmark::State& state) {
  double pr = ReducedPressure(101325);
  for (auto _ : state) {
    benchmark::DoNotOptimize(pr);
    benchmark::DoNotOptimize(SaturationTemperatureRatio(pr));
  }
}
BENCHMARK(BM_SaturationTemperatureRatio);

void BM_BoundaryTemperatureRatio(benchmark::State& state) {
  // The conversion to a reduced pressure stays outside the loop and is not part of the figure.
  double pr = ReducedPressure(2E7);
  for (auto _ : state) {
    benchmark::DoNotOptimize(pr);
    benchmark::DoNotOptimize(BoundaryTemperatureRatio(pr));
  }
}
BENCHMARK(BM_BoundaryTemperatureRatio);

// What the water screen computes on each pass, and on leaving.
void BM_WaterScreenPass(benchmark::State& state) {
  CollectingSink sink;
  for (auto _ : state) {
    float p1 = 101325, t1 = 20, pb = 101325, tb = 20;
    benchmark::DoNotOptimize(p1);
    CorrectWaterRange(p1, t1, sink);
    benchmark::DoNotOptimize(WaterDensity(p1, t1));
    benchmark::DoNotOptimize(WaterSteamViscosity(ReducedPressure(p1), ReducedTemperature(t1), "Y"));
    CorrectWaterRange(pb, tb, sink);
    benchmark::DoNotOptimize(WaterDensity(pb, tb));
    if (state.range(0)) benchmark::DoNotOptimize(WaterDensityTemperatureCoefficient(p1, t1));
  }
  state.SetLabel(state.range(0) ? "pass and exit" : "pass");
}
BENCHMARK(BM_WaterScreenPass)->Arg(0)->Arg(1);

void BM_SteamScreenPass(benchmark::State& state) {
  CollectingSink sink;
  for (auto _ : state) {
    float p1 = 400000, t1 = 160;
    benchmark::DoNotOptimize(p1);
    CorrectSteamRange(p1, t1, sink);
    // Taken after the correction and shared by the viscosity and the isentropic exponent, so the
    // reduction is done once a pass.
    const double pr = ReducedPressure(p1);
    const double theta = ReducedTemperature(t1);
    benchmark::DoNotOptimize(SteamDensity(p1, t1));
    benchmark::DoNotOptimize(WaterSteamViscosity(pr, theta, "N"));
    benchmark::DoNotOptimize(SteamIsentropicExponent(pr, theta));
    if (state.range(0)) benchmark::DoNotOptimize(SteamDensityCoefficients(p1, t1));
  }
  state.SetLabel(state.range(0) ? "pass and exit" : "pass");
}
BENCHMARK(BM_SteamScreenPass)->Arg(0)->Arg(1);

// One state point of each formulation as the screens compute it: the range correction, the
// density, the viscosity and (steam) the isentropic exponent. Arg 0: IFC-67, 1: IF97.
void BM_WaterStatePoint(benchmark::State& state) {
  const SteamTables tables = state.range(0) ? SteamTables::kIf97 : SteamTables::kIfc67;
  CollectingSink sink;
  for (auto _ : state) {
    CaseRecord c;
    c.steamTables = tables;
    c.inletPressure = c.basePressure = 101325;
    c.inletTemperature = c.baseTemperature = 20;
    benchmark::DoNotOptimize(c.inletPressure);
    ComputeWater(c, sink);
    benchmark::DoNotOptimize(c);
  }
  state.SetLabel(SteamTablesName(tables));
}
BENCHMARK(BM_WaterStatePoint)->Arg(0)->Arg(1);

// Arg 1 also IF97 in region 3 (25 MPa, 380 deg C), where the density is iterated.
void BM_SteamStatePoint(benchmark::State& state) {
  const SteamTables tables = state.range(0) ? SteamTables::kIf97 : SteamTables::kIfc67;
  const bool region3 = state.range(1) != 0;
  CollectingSink sink;
  for (auto _ : state) {
    CaseRecord c;
    c.steamTables = tables;
    c.inletPressure = region3 ? 25E6f : 4E6f;
    c.inletTemperature = region3 ? 380 : 400;
    benchmark::DoNotOptimize(c.inletPressure);
    ComputeSteam(c, sink);
    benchmark::DoNotOptimize(c);
  }
  state.SetLabel(std::string(SteamTablesName(tables)) + (region3 ? " region 3" : ""));
}
BENCHMARK(BM_SteamStatePoint)->Args({0, 0})->Args({1, 0})->Args({1, 1});

// The saturation temperature: IFC-67's stepping search against IF97's backward equation.
void BM_SaturationTemperature(benchmark::State& state) {
  const bool if97 = state.range(0) != 0;
  float p = 101325;
  for (auto _ : state) {
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(if97 ? If97SaturationTemperature(p) : SaturationTemperature(p));
  }
  state.SetLabel(if97 ? "IF97" : "IFC-67");
}
BENCHMARK(BM_SaturationTemperature)->Arg(0)->Arg(1);

void BM_AirScreenPass(benchmark::State& state) {
  CollectingSink sink;
  for (auto _ : state) {
    CaseRecord c;
    c.inletPressure = c.basePressure = 101325;
    c.inletTemperature = 20;
    c.dewpointTemperature = 10;
    benchmark::DoNotOptimize(c.inletPressure);
    benchmark::DoNotOptimize(ComputeAir(c, MoistureInput::kDewpoint, sink));
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_AirScreenPass);

}  // namespace
