#include <benchmark/benchmark.h>

#include <string>

#include "../tests/engine/solver_cases.h"
#include "engine/discharge.h"
#include "engine/flow_solver.h"
#include "formats/case_file.h"

namespace ventaro {
namespace {

class NullSink : public MessageSink {
 public:
  void ShowMessage(const std::string&, MessageKind) override {}
};

// A solved state of the point: flow, dp and beta that belong together.
FlowState SolvedPoint(const ComputeContext& context, const FlowInputs& in, float dp, float beta) {
  FlowSolver solver;
  NullSink sink;
  FlowState s;
  s.diffPressure = dp;
  s.beta = beta;
  // Flow is the unknown here: the solver writes it into s from the given dp and beta.
  solver.SolveFlow(SolveOperation::kFlow, context, in, s, sink);
  return s;
}

void Solve(benchmark::State& st, SolveOperation op, const ComputeContext& context, const FlowInputs& in, float dp,
           float beta) {
  const FlowState solved = SolvedPoint(context, in, dp, beta);
  FlowSolver solver;
  NullSink sink;
  int steps = 0;
  for (auto _ : st) {
    // Each call starts from a cold value of the solved quantity, as the screens do.
    FlowState s = solved;
    if (op == SolveOperation::kFlow) s.flow = 0;
    if (op == SolveOperation::kDiff) s.diffPressure = dp * 0.5f;
    if (op == SolveOperation::kBeta) s.beta = 0.6f;
    benchmark::DoNotOptimize(solver.SolveFlow(op, context, in, s, sink, &steps));
    benchmark::DoNotOptimize(s);
  }
  st.counters["steps"] = steps;
}

void BM_SolveFlow_GasOrifice(benchmark::State& st, SolveOperation op) {
  Solve(st, op, test::k1980, test::GasOrifice(), 25000, 0.5f);
}
void BM_SolveFlow_WaterVenturi(benchmark::State& st, SolveOperation op) {
  Solve(st, op, test::k1980, test::WaterVenturi(), 40000, 0.55f);
}
BENCHMARK_CAPTURE(BM_SolveFlow_GasOrifice, Flow, SolveOperation::kFlow);
BENCHMARK_CAPTURE(BM_SolveFlow_GasOrifice, Diff, SolveOperation::kDiff);
BENCHMARK_CAPTURE(BM_SolveFlow_GasOrifice, Beta, SolveOperation::kBeta);
BENCHMARK_CAPTURE(BM_SolveFlow_WaterVenturi, Flow, SolveOperation::kFlow);
BENCHMARK_CAPTURE(BM_SolveFlow_WaterVenturi, Diff, SolveOperation::kDiff);
BENCHMARK_CAPTURE(BM_SolveFlow_WaterVenturi, Beta, SolveOperation::kBeta);

// The same gas orifice by the 2003 equations (Reader-Harris/Gallagher with
// flange taps, the 2003 expansibility).
void BM_SolveFlow_GasOrifice2003(benchmark::State& st, SolveOperation op) {
  Solve(st, op, test::k2003, test::GasOrifice(), 25000, 0.5f);
}
BENCHMARK_CAPTURE(BM_SolveFlow_GasOrifice2003, Flow, SolveOperation::kFlow);
BENCHMARK_CAPTURE(BM_SolveFlow_GasOrifice2003, Diff, SolveOperation::kDiff);
BENCHMARK_CAPTURE(BM_SolveFlow_GasOrifice2003, Beta, SolveOperation::kBeta);

// Every device, mode and edition with gas at 5 bar (epsilon and, for the
// orifice plates and the nozzles, C change at every step): the slowest solves.
void RegisterEverySolve() {
  static const char* const kNames[] = {"FlangeTaps",    "CornerTaps", "RadiusTaps", "IsaNozzle", "LongRadiusNozzle",
                                       "VenturiNozzle", "VenturiA",   "VenturiB",   "VenturiC"};
  for (Edition edition : {Edition::k1980, Edition::k2003}) {
    for (std::int16_t code = 1; code <= kDeviceKindCount; ++code) {
      for (SolveOperation op : {SolveOperation::kFlow, SolveOperation::kDiff, SolveOperation::kBeta}) {
        FlowInputs in = test::GasOrifice();
        in.deviceType = DeviceKindOfCode(code);
        const char* opName = op == SolveOperation::kFlow ? "Flow" : op == SolveOperation::kDiff ? "Diff" : "Beta";
        const std::string name =
            std::string("BM_SolveGas/") + kNames[code - 1] + (edition == Edition::k2003 ? "/2003/" : "/1980/") + opName;
        benchmark::RegisterBenchmark(name.c_str(), [in, op, edition](benchmark::State& st) {
          Solve(st, op, ComputeContext{edition}, in, 25000, 0.5f);
        });
      }
    }
  }
}
const int kRegistered = (RegisterEverySolve(), 0);

void BM_DischargeAndExpansion(benchmark::State& st, DeviceKind type) {
  double beta = 0.5;
  for (auto _ : st) {
    // Makes the compiler assume beta may have changed, so it cannot compute the result once and
    // reuse it for later passes.
    benchmark::DoNotOptimize(beta);
    benchmark::DoNotOptimize(DischargeAndExpansion(FluidKind::kGas, 5E5, 25000, beta, 0.1, 3E5, 1.3, type));
  }
}
BENCHMARK_CAPTURE(BM_DischargeAndExpansion, FlangeTaps, DeviceKind::kFlangeTaps);
BENCHMARK_CAPTURE(BM_DischargeAndExpansion, IsaNozzle, DeviceKind::kIsaNozzle);
BENCHMARK_CAPTURE(BM_DischargeAndExpansion, VenturiA, DeviceKind::kVenturiA);

// Same point as the benchmark above, but with the 2003 context passed explicitly, so the two
// editions can be compared device by device.
void BM_DischargeAndExpansion2003(benchmark::State& st, DeviceKind type) {
  double beta = 0.5;
  for (auto _ : st) {
    benchmark::DoNotOptimize(beta);
    benchmark::DoNotOptimize(
        DischargeAndExpansion(FluidKind::kGas, 5E5, 25000, beta, 0.1, 3E5, 1.3, type, test::k2003));
  }
}
BENCHMARK_CAPTURE(BM_DischargeAndExpansion2003, FlangeTaps, DeviceKind::kFlangeTaps);
BENCHMARK_CAPTURE(BM_DischargeAndExpansion2003, CornerTaps, DeviceKind::kCornerTaps);
BENCHMARK_CAPTURE(BM_DischargeAndExpansion2003, IsaNozzle, DeviceKind::kIsaNozzle);

// Fields not set here keep the defaults of CaseRecord.
CaseRecord BenchCase() {
  CaseRecord r;
  r.caseHeader = "Refinery, unit 3";
  r.calculationDate = "12-31-1989";
  r.fluidType = FluidKind::kGas;
  r.fluidTypeName = "Gas";
  r.inletPressure = 501325;
  r.inletDensity = 4.123457f;
  r.inletViscosity = 1.1E-5f;
  r.isentropicExponent = 1.31f;
  r.pipeDiameter20 = .10226f;
  r.pipeDiameter = .1022191f;
  r.deviceType = DeviceKind::kFlangeTaps;
  r.deviceTypeName = "Flange taps";
  r.fullScaleFlow = 2.345678f;
  r.fullScaleDiffPressure = 25000;
  r.workingBeta = .6123457f;
  return r;
}

void BM_WriteCaseFile(benchmark::State& st) {
  const CaseRecord r = BenchCase();
  const UnitSet u = BasicSiUnitSet();
  for (auto _ : st) benchmark::DoNotOptimize(WriteCaseFile(u, r));
}
BENCHMARK(BM_WriteCaseFile);

void BM_ReadCaseFile(benchmark::State& st) {
  // The text comes from the writer, once and outside the loop, so only parsing is timed.
  const std::string text = WriteCaseFile(BasicSiUnitSet(), BenchCase());
  for (auto _ : st) benchmark::DoNotOptimize(ReadCaseFile(text));
}
BENCHMARK(BM_ReadCaseFile);

}  // namespace
}  // namespace ventaro
