// The solver's exact outputs over a grid of devices, modes, editions, fluids,
// pipes, betas, dps and viscosities (below and above the Reynolds floors),
// hashed per device, edition and mode. The expected hashes were taken from
// the solver before its steps were split and its fixed terms kept between
// steps; any change of a result bit, a step count, a status or a message
// shows here.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "engine/flow_solver.h"

namespace ventaro {
namespace {

// FNV-1a over the bytes of every output.
struct Hash {
  std::uint64_t value = 14695981039346656037ull;
  void Add(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) value = (value ^ p[i]) * 1099511628211ull;
  }
  void Add(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Add(&bits, sizeof bits);
  }
  void Add(int v) { Add(&v, sizeof v); }
  void Add(const std::string& s) { Add(s.data(), s.size()); }
};

struct Fluid {
  FluidKind type;
  float density, viscosity, pressure, kappa;
};

constexpr Fluid kFluids[] = {
    {FluidKind::kWater, 998.2f, 1.002E-3f, 3E5f, 0}, {FluidKind::kLiquid, 850, 5E-3f, 4E5f, 0},
    {FluidKind::kSteam, 5.16f, 1.5E-5f, 1E6f, 1.3f}, {FluidKind::kAir, 1.2f, 1.8E-5f, 1.5E5f, 1.4f},
    {FluidKind::kGas, 4.1f, 1.1E-5f, 5E5f, 1.31f},
};
constexpr float kDiameters[] = {0.05f, 0.1f, 0.4f};
constexpr float kViscosityScales[] = {1, 300};  // 300: below every floor at small flows
constexpr float kBetas[] = {0.2f, 0.35f, 0.5f, 0.65f, 0.75f};
constexpr float kDpShares[] = {0.003f, 0.04f, 0.2f};  // of the inlet pressure

constexpr int kModes = 3;  // Flow, Diff, Beta

void Record(Hash& h, SolveStatus status, int steps, const FlowState& s, const CollectingSink& sink) {
  // The numbers the hashes were taken with, whatever the enum's order.
  h.Add(status == SolveStatus::kSolved ? 0 : status == SolveStatus::kZeroInput ? 1 : 3);
  h.Add(steps);
  for (float v : {s.flow, s.diffPressure, s.beta, s.dischargeCoefficient, s.flowCoefficient, s.expansionFactor,
                  s.reynolds, s.reynoldsForC})
    h.Add(v);
  for (const std::string& m : sink.messages) h.Add(m);
}

// The hashes of one device and edition, in the order Flow, Diff, Beta.
struct Hashes {
  Hash mode[kModes];
};

Hashes HashDevice(DeviceKind deviceType, Edition edition) {
  Hashes out;
  Hash& flowHash = out.mode[0];
  Hash& diffHash = out.mode[1];
  Hash& betaHash = out.mode[2];
  const ComputeContext context{edition};
  // The early exits report the C and epsilon of the solve before: the whole
  // sequence passes them on from one solve to the next, as the hashes were
  // taken when the solver kept them itself.
  const FlowSolver solver;
  FlowState previous;
  auto solve = [&](Hash& h, SolveOperation op, const FlowInputs& in, FlowState& s) {
    const FlowState start = s;
    s.dischargeCoefficient = previous.dischargeCoefficient;
    s.expansionFactor = previous.expansionFactor;
    const FlowState passed = s;
    CollectingSink sink;
    int steps = 0;
    const SolveStatus status = solver.SolveFlow(op, context, in, s, sink, &steps);
    if (status == SolveStatus::kNoSolution) {
      // A refusal leaves the state as it came in, the carried C and epsilon
      // too; the hashes hold it as the solves were started then, without them.
      EXPECT_EQ(std::memcmp(&s, &passed, sizeof s), 0);
      Record(h, status, steps, start, sink);
    } else {
      Record(h, status, steps, s, sink);
    }
    previous = s;
  };
  for (const Fluid& f : kFluids) {
    for (float d : kDiameters) {
      for (float muScale : kViscosityScales) {
        FlowInputs in;
        in.fluidType = f.type;
        in.pipeDiameter = d;
        in.inletDensity = f.density;
        in.inletViscosity = f.viscosity * muScale;
        in.inletPressure = f.pressure;
        in.isentropicExponent = f.kappa;
        in.deviceType = deviceType;
        for (float beta : kBetas) {
          for (float share : kDpShares) {
            const float dp = share * f.pressure;
            auto run = [&](Hash& h, SolveOperation op, float flow, float diff, float b) {
              FlowState s;
              s.flow = flow;
              s.diffPressure = diff;
              s.beta = b;
              solve(h, op, in, s);
              return s;
            };
            // Cold starts as the screens make them, then warm ones.
            const FlowState solved = run(flowHash, SolveOperation::kFlow, 0, dp, beta);
            run(flowHash, SolveOperation::kFlow, solved.flow * 1.1f, dp, beta);
            run(diffHash, SolveOperation::kDiff, solved.flow, dp * 0.5f, beta);
            run(diffHash, SolveOperation::kDiff, solved.flow * 0.7f, dp, beta);
            run(betaHash, SolveOperation::kBeta, solved.flow, dp, 0.6f);
            run(betaHash, SolveOperation::kBeta, solved.flow * 1.2f, dp, beta);
            // Zero inputs, after a solve.
            run(flowHash, SolveOperation::kFlow, 3, 0, beta);
            run(diffHash, SolveOperation::kDiff, 0, dp, beta);
            run(betaHash, SolveOperation::kBeta, solved.flow, 0, beta);
          }
        }
        // A dp at the inlet pressure: refused for the compressible fluids.
        FlowState s;
        s.diffPressure = f.pressure;
        s.beta = 0.5f;
        solve(flowHash, SolveOperation::kFlow, in, s);
      }
    }
  }
  return out;
}

struct Expected {
  std::int16_t deviceCode;
  Edition edition;
  std::uint64_t mode[kModes];
};

// clang-format off
constexpr Expected kExpected[] = {
#include "solve_grid_expected.inc"
};
// clang-format on

TEST(SolveGrid, EveryOutputBitAndStepCountAsBefore) {
  std::ostringstream actual;
  bool same = true;
  int rows = 0;
  for (const Expected& e : kExpected) {
    const Hashes h = HashDevice(DeviceKindOfCode(e.deviceCode), e.edition);
    actual << "    {" << e.deviceCode << ", Edition::k" << (e.edition == Edition::k2003 ? "2003" : "1980") << ", {";
    for (int m = 0; m < kModes; ++m) {
      actual << (m ? ", " : "") << "0x" << std::hex << h.mode[m].value << std::dec << "ull";
      if (h.mode[m].value != e.mode[m]) {
        same = false;
        ADD_FAILURE() << "device " << e.deviceCode << ", edition " << EditionName(e.edition) << ", mode "
                      << "FDB"[m];
      }
    }
    actual << "}},\n";
    ++rows;
  }
  EXPECT_EQ(rows, 18);  // nine devices, two editions
  EXPECT_TRUE(same) << "hashes now:\n" << actual.str();
}

}  // namespace
}  // namespace ventaro
