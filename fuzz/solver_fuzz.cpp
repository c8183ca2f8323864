// The solver, the coefficient equations and the conversions on arbitrary
// 32-bit inputs (NaN and infinity included): no crash, no hang, no NaN or
// infinity out, and a refused state is left as it was.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/device_table.h"
#include "engine/discharge.h"
#include "engine/flow_solver.h"
#include "engine/loss_uncertainty.h"
#include "engine/uncertainty_2003.h"
#include "units/unit_set.h"

namespace {

class NullSink : public ventaro::MessageSink {
 public:
  void ShowMessage(const std::string& text, ventaro::MessageKind) override {
    if (text.empty() || text.size() > 58) __builtin_trap();
    ++count;
  }
  int count = 0;
};

// Cuts values off the front of the input. The order of the Take calls is therefore the input
// layout, and moving one changes what a saved input means.
struct Bytes {
  const std::uint8_t* data;
  std::size_t size;
  template <class T>
  T Take() {
    T v{};
    // A short input is padded with zero bytes: with two bytes left a float gets those two and
    // zeros for the rest, and later calls return zero.
    const std::size_t n = size < sizeof v ? size : sizeof v;
    std::memcpy(&v, data, n);
    data += n;
    size -= n;
    return v;
  }
};

void Check(float v) {
  if (!std::isfinite(v)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ventaro;
  Bytes in{data, size};
  static const SolveOperation kOps[] = {SolveOperation::kFlow, SolveOperation::kDiff, SolveOperation::kBeta};
  FlowSolver solver;
  // Two solves in a row: the second sees the C and epsilon kept by the first.
  for (int round = 0; round < 2; ++round) {
    FlowInputs fi;
    const std::uint8_t fluidByte = in.Take<std::uint8_t>();
    fi.fluidType = FluidKindOfCode(static_cast<std::int16_t>(fluidByte % 7));
    const ComputeContext context{fluidByte & 0x80 ? Edition::k2003 : Edition::k1980};
    fi.deviceType = DeviceKindOfCode(static_cast<std::int16_t>(in.Take<std::uint8_t>() % 11));
    fi.pipeDiameter = in.Take<float>();
    fi.inletDensity = in.Take<float>();
    fi.inletViscosity = in.Take<float>();
    fi.inletPressure = in.Take<float>();
    fi.isentropicExponent = in.Take<float>();
    FlowState s;
    s.flow = in.Take<float>();
    s.diffPressure = in.Take<float>();
    s.beta = in.Take<float>();
    const SolveOperation op = kOps[in.Take<std::uint8_t>() % 3];
    FlowState before = s;
    NullSink sink;
    int steps = 0;
    const SolveStatus status = solver.SolveFlow(op, context, fi, s, sink, &steps);
    if (steps > 200) __builtin_trap();
    if (status == SolveStatus::kNoSolution) {
      if (std::memcmp(&before, &s, sizeof s) != 0 || sink.count != 1) __builtin_trap();
      continue;
    }
    if ((status == SolveStatus::kSolved) != (sink.count == 0)) __builtin_trap();
    for (float v : {s.flow, s.diffPressure, s.beta, s.dischargeCoefficient, s.flowCoefficient, s.expansionFactor,
                    s.reynolds, s.reynoldsForC})
      Check(v);
  }

  const float a = in.Take<float>(), b = in.Take<float>(), c = in.Take<float>(), d = in.Take<float>();
  const std::uint8_t typeByte = in.Take<std::uint8_t>();
  const DeviceKind type = DeviceKindOfCode(static_cast<std::int16_t>(typeByte % 11));
  const FluidKind fluid = FluidKindOfCode(static_cast<std::int16_t>(typeByte % 11 % 6));
  const ComputeContext context{typeByte & 0x80 ? Edition::k2003 : Edition::k1980};
  const DischargeResult r =
      DischargeAndExpansion(fluid, a, b, c, d, a * b, c + d, type, context);
  if (!std::isfinite(r.c) || !std::isfinite(r.epsilon)) __builtin_trap();
  if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || !std::isfinite(d)) return 0;

  // Finite inputs give finite results everywhere else too.
  Check(MinimumReynolds(a, b, type, context));
  const CoefficientUncertainty u2003 = CoefficientUncertainties2003(a, b, c, d, a, b, fluid, type);
  Check(u2003.c);
  Check(u2003.epsilon);
  Check(MaxRelativeRoughness(a, type));
  Check(ThermalExpansionFactor(static_cast<std::int16_t>(typeByte % 11 % 8), a).factor);
  const PressureLossResult loss = PressureLoss(type, a, b, c, d, a);
  Check(loss.loss);
  Check(loss.lossCoefficient);
  const CoefficientUncertainty u = CoefficientUncertainties(a, b, c, d, type);
  Check(u.c);
  Check(u.epsilon);
  Check(FlowUncertainty(a, b, c, d, a, b, c));
  Check(DensityDeviation(a, b, c, d));
  UnitSet units = BasicSiUnitSet();
  units.flowFactor = a;
  units.densityFactor = b;
  units.viscosityFactor = c;
  units.lengthFactor = d;
  static const char* const kTemps[] = {"deg C", "deg F", "K", "deg R"};
  units.temperatureUnit = kTemps[typeByte % 11 % 4];
  for (int k = 0; k <= 9; ++k) {
    const auto kind = static_cast<QuantityKind>(k);
    Check(ToDisplay(units, kind, d, c));
    Check(ToInternal(units, kind, d, c));
  }
  return 0;
}
