// GERG-2008: one state point (density solve and properties) of a prepared mixture, the
// preparation of a mixture, and the phase check of a state. The state point must stay within
// 20 us.
#include <benchmark/benchmark.h>

#include "fluids/gerg2008.h"
#include "fluids/gerg_phase.h"

namespace {

using ventaro::GergComposition;
using ventaro::GergMixture;

// All 21 components: the most terms a state can cost.
constexpr GergComposition kFullMixture = {0.77824, 0.02,    0.06,    0.08,    0.03,    0.0015,  0.003,
                                          0.0005,  0.00165, 0.00215, 0.00088, 0.00024, 0.00015, 0.00009,
                                          0.004,   0.005,   0.002,   0.0001,  0.0025,  0.007,   0.001};

// A pipeline gas of ten components.
constexpr GergComposition kPipelineGas = {0.965, 0.003, 0.006, 0.018, 0.0045, 0.001, 0.001, 0.0005, 0.0003, 0.0007};

void BM_GergStateFullMixture(benchmark::State& state) {
  const GergMixture mixture(kFullMixture);
  double pressure = 50e6;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pressure);
    benchmark::DoNotOptimize(mixture.AtPressure(pressure, 400));
  }
}
BENCHMARK(BM_GergStateFullMixture)->Unit(benchmark::kMicrosecond);

// The inlet state of a gas meter: 60 bar, 10 deg C.
void BM_GergStatePipelineGas(benchmark::State& state) {
  const GergMixture mixture(kPipelineGas);
  double pressure = 6e6;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pressure);
    benchmark::DoNotOptimize(mixture.AtPressure(pressure, 283.15));
  }
}
BENCHMARK(BM_GergStatePipelineGas)->Unit(benchmark::kMicrosecond);

void BM_GergMixturePreparation(benchmark::State& state) {
  GergComposition x = kFullMixture;
  for (auto _ : state) {
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(GergMixture(x));
  }
}
BENCHMARK(BM_GergMixturePreparation)->Unit(benchmark::kMicrosecond);

// The phase check of one state (the stability test and the identification parameter), its
// density given: a gas far from its dew point, the rich gas below it (unstable, found by the
// gas-like trial) and the rich gas just above it (both trials run to the trivial solution).
void PhaseCheck(benchmark::State& state, const GergComposition& x, double pressure, double temperature) {
  const GergMixture mixture(x);
  const double rho = mixture.MolarDensityAt(pressure, temperature);
  int iterations = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pressure);
    const ventaro::GergPhaseCheck check = ventaro::CheckGergPhase(mixture, pressure, temperature, rho);
    iterations = check.iterations;
    benchmark::DoNotOptimize(check);
  }
  state.counters["iterations"] = iterations;
}
constexpr GergComposition kRichGas = {0.854, 0.01, 0, 0.08, 0.035, 0.0075, 0.0075, 0.0025, 0.0025, 0.001};
BENCHMARK_CAPTURE(PhaseCheck, pipeline_gas_60bar_10C, kPipelineGas, 6e6, 283.15)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PhaseCheck, full_mixture_50MPa_400K, kFullMixture, 50e6, 400)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PhaseCheck, rich_gas_51bar_minus60C, kRichGas, 51e5, 213.15)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PhaseCheck, rich_gas_51bar_15C, kRichGas, 51e5, 288.15)->Unit(benchmark::kMicrosecond);

}  // namespace
