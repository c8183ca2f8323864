// The equations, limits and uncertainties of ISO 5167:2003.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "engine/device_table.h"
#include "engine/discharge.h"
#include "engine/discharge_2003.h"
#include "engine/flow_solver.h"
#include "engine/uncertainty_2003.h"
#include "kinds.h"
#include "solver_cases.h"

namespace ventaro {
namespace {

constexpr FluidKind kWater = FluidKind::kWater, kAir = FluidKind::kAir, kGas = FluidKind::kGas;
constexpr DeviceKind kF = DeviceKind::kFlangeTaps, kC = DeviceKind::kCornerTaps, kR = DeviceKind::kRadiusTaps;

double C2003(DeviceKind type, double beta, double reD, double d) {
  return DischargeAndExpansion(kWater, 1E5, 1E4, beta, d, reD, 0, type, {Edition::k2003}).c;
}

// The published check values: D = 0.07391 m, d = 0.0222 m, mu = 1.85e-5 Pa.s,
// 0.12 kg/s, so ReD = 4 qm / (pi D mu) = 111 742 and beta = 0.300365.
TEST(Edition2003, CheckValuesOfTheThreeTappings) {
  const double d = 0.07391, beta = 0.0222 / d, reD = 4 * 0.12 / (M_PI * d * 1.85E-5);
  EXPECT_NEAR(reD, 111742, 1);
  EXPECT_NEAR(C2003(kF, beta, reD, d), 0.59903, 5E-6);
  EXPECT_NEAR(C2003(kC, beta, reD, d), 0.60004, 5E-6);
  EXPECT_NEAR(C2003(kR, beta, reD, d), 0.59885, 5E-6);
}

// D = 0.0739 m, d = 0.0222 m, p1 = 1e5 Pa, p2 = 9.9e4 Pa, kappa = 1.4.
TEST(Edition2003, CheckValueOfTheOrificeExpansibility) {
  const DischargeResult r =
      DischargeAndExpansion(kAir, 1E5, 1E3, 0.0222 / 0.0739, 0.0739, 1E6, 1.4, kF, {Edition::k2003});
  EXPECT_TRUE(r.valid);
  EXPECT_NEAR(r.epsilon, 0.997474, 5E-7);
}

// Reference values from the equations as written, generated once in double
// precision with python3:
//   A  = (19000*b/Re)**0.8;  M2 = 2*L2/(1-b)
//   C  = 0.5961 + 0.0261*b**2 - 0.216*b**8 + 0.000521*(1e6*b/Re)**0.7
//        + (0.0188 + 0.0063*A)*b**3.5*(1e6/Re)**0.3
//        + (0.043 + 0.080*exp(-10*L1) - 0.123*exp(-7*L1))*(1 - 0.11*A)*b**4/(1 - b**4)
//        - 0.031*(M2 - 0.8*M2**1.1)*b**1.3
//   if D < 0.07112: C += 0.011*(0.75 - b)*(2.8 - D/0.0254)
//   L1 = L2 = 0 (corner), 1 and 0.47 (D and D/2), 0.0254/D (flange)
// The rows span beta 0.1..0.75, ReD 5000..1e8 and D 50 mm..1 m; the 50, 60
// and 71.12 mm rows hold the small-pipe term (zero at exactly 71.12 mm).
TEST(Edition2003, OrificeCoefficientAcrossBetaReynoldsAndPipeSize) {
  struct Row {
    DeviceKind type;
    double beta, reD, d, c;
  } rows[] = {
      {kF, 0.1, 5000, 0.05, 0.6062518433},      {kF, 0.2, 10000, 0.06, 0.6036093184},
      {kF, 0.3, 100000, 0.07112, 0.5991044819}, {kF, 0.45, 200000, 0.1, 0.6029705234},
      {kF, 0.56, 1e+06, 0.3, 0.6045158268},     {kF, 0.65, 3e+06, 0.5, 0.6029955080},
      {kF, 0.75, 1e+08, 1, 0.5904898328},       {kF, 0.6, 20000, 0.05, 0.6218170664},
      {kC, 0.1, 5000, 0.05, 0.6065817192},      {kC, 0.2, 10000, 0.06, 0.6043431406},
      {kC, 0.3, 100000, 0.07112, 0.6001324963}, {kC, 0.45, 200000, 0.1, 0.6038537550},
      {kC, 0.56, 1e+06, 0.3, 0.6050355897},     {kC, 0.65, 3e+06, 0.5, 0.6034292840},
      {kC, 0.75, 1e+08, 1, 0.5908996333},       {kC, 0.6, 20000, 0.05, 0.6212194203},
      {kR, 0.1, 5000, 0.05, 0.6062669021},      {kR, 0.2, 10000, 0.06, 0.6035678354},
      {kR, 0.3, 100000, 0.07112, 0.5989466362}, {kR, 0.45, 200000, 0.1, 0.6027454222},
      {kR, 0.56, 1e+06, 0.3, 0.6054333956},     {kR, 0.65, 3e+06, 0.5, 0.6071760258},
      {kR, 0.75, 1e+08, 1, 0.6037970207},       {kR, 0.6, 20000, 0.05, 0.6223337531},
  };
  for (const Row& r : rows) {
    EXPECT_NEAR(C2003(r.type, r.beta, r.reD, r.d), r.c, 1E-9) << r.type << " " << r.beta << " " << r.reD << " " << r.d;
    EXPECT_NEAR(ReaderHarrisGallagherCoefficient(r.beta, r.reD, r.d,
                                                 r.type == kC   ? 0
                                                 : r.type == kR ? 1
                                                                : 0.0254 / r.d,
                                                 r.type == kC   ? 0
                                                 : r.type == kR ? 0.47
                                                                : 0.0254 / r.d),
                r.c, 1E-9);
  }
}

// C = 0.99 - 0.2262*b**4.1 - (0.00175*b**2 - 0.0033*b**4.15)*(1e6/Re)**1.15 (python3, double).
TEST(Edition2003, IsaNozzleCoefficient) {
  struct Row {
    double beta, reD, c;
  } rows[] = {
      {0.3, 70000, 0.9854977454},
      {0.5, 100000, 0.9732550602},
      {0.65, 300000, 0.9505770043},
      {0.8, 1e+07, 0.8994062943},
  };
  for (const Row& r : rows) EXPECT_NEAR(C2003(DeviceKind::kIsaNozzle, r.beta, r.reD, 0.1), r.c, 1E-9) << r.beta;
}

// epsilon = 1 - (0.351 + 0.256*b**4 + 0.93*b**8)*(1 - (1 - dp/p1)**(1/k)) (python3, double).
TEST(Edition2003, OrificeExpansibility) {
  struct Row {
    double beta, dp, p1, kappa, epsilon;
  } rows[] = {
      {0.2, 10000, 100000, 1.4, 0.9745242524},
      {0.5, 25000, 100000, 1.3, 0.9264223776},
      {0.75, 50000, 200000, 1.31, 0.8964682734},
      {0.6, 1000, 500000, 1.135, 0.9992954262},
  };
  for (const Row& r : rows) {
    for (DeviceKind type : {kF, kC, kR}) {
      const DischargeResult d =
          DischargeAndExpansion(kGas, r.p1, r.dp, r.beta, 0.1, 1E6, r.kappa, type, {Edition::k2003});
      EXPECT_TRUE(d.valid);
      EXPECT_NEAR(d.epsilon, r.epsilon, 1E-9) << r.beta << " " << type;
    }
  }
  // Liquids stay at 1; no state without an expansion factor gets one.
  EXPECT_EQ(DischargeAndExpansion(kWater, 1E5, 9E4, 0.5, 0.1, 1E6, 0, kF, {Edition::k2003}).epsilon, 1);
  EXPECT_FALSE(DischargeAndExpansion(kGas, 1E5, 1E5, 0.5, 0.1, 1E6, 1.4, kC, {Edition::k2003}).valid);
  EXPECT_FALSE(DischargeAndExpansion(kGas, 1E5, 1E4, 0.5, 0.1, 1E6, 0, kR, {Edition::k2003}).valid);
  EXPECT_FALSE(DischargeAndExpansion(kGas, 0, 1E4, 0.5, 0.1, 1E6, 1.4, kF, {Edition::k2003}).valid);
}

TEST(Edition2003, LongRadiusNozzleAndVenturiFamilyKeepTheir1980Equations) {
  for (DeviceKind type = DeviceKind::kLongRadiusNozzle; type <= DeviceKind::kVenturiC; ++type)
    for (double beta : {0.4, 0.7}) {
      const DischargeResult old = DischargeAndExpansion(kGas, 5E5, 5E4, beta, 0.2, 3E5, 1.3, type);
      const DischargeResult now = DischargeAndExpansion(kGas, 5E5, 5E4, beta, 0.2, 3E5, 1.3, type, {Edition::k2003});
      EXPECT_EQ(old.c, now.c) << type;
      EXPECT_EQ(old.epsilon, now.epsilon) << type;
    }
  // The ISA nozzle changes C only; its expansibility stays the thermodynamic one.
  const DischargeResult old = DischargeAndExpansion(kGas, 5E5, 5E4, 0.5, 0.2, 3E5, 1.3, DeviceKind::kIsaNozzle);
  const DischargeResult now =
      DischargeAndExpansion(kGas, 5E5, 5E4, 0.5, 0.2, 3E5, 1.3, DeviceKind::kIsaNozzle, {Edition::k2003});
  EXPECT_EQ(old.epsilon, now.epsilon);
  EXPECT_NE(old.c, now.c);
}

// Every 2003 limit row against the table of ISO 5167-2 to -4:2003 (D and d in
// m; no minimum bore where the table gives none), with the lowest ReD at the
// betas where it steps.
TEST(Edition2003, LimitRowsAreThoseOfThe2003Table) {
  struct Floor {
    float beta, minimum;
  };
  struct Row {
    DeviceKind type;
    float minBore, minD, maxD, minBeta, maxBeta, maxReD;
    std::vector<Floor> floors;  // the orifice floors have a test of their own
  } rows[] = {
      {kF, .0125f, .05f, 1.0f, .1f, .75f, 1E8f, {}},
      {kC, .0125f, .05f, 1.0f, .1f, .75f, 1E8f, {}},
      {kR, .0125f, .05f, 1.0f, .1f, .75f, 1E8f, {}},
      {DeviceKind::kIsaNozzle, 0, .05f, .5f, .3f, .8f, 1E7f, {{.3f, 7E4f}, {.43f, 7E4f}, {.44f, 2E4f}, {.8f, 2E4f}}},
      {DeviceKind::kLongRadiusNozzle, 0, .05f, .63f, .2f, .8f, 1E7f, {{.2f, 1E4f}, {.8f, 1E4f}}},
      {DeviceKind::kVenturiNozzle, .05f, .065f, .5f, .316f, .775f, 2E6f, {{.316f, 1.5E5f}, {.775f, 1.5E5f}}},
      {DeviceKind::kVenturiA, 0, .1f, .8f, .3f, .75f, 2E6f, {{.5f, 2E5f}}},
      {DeviceKind::kVenturiB, 0, .05f, .25f, .4f, .75f, 1E6f, {{.5f, 2E5f}}},
      {DeviceKind::kVenturiC, 0, .2f, 1.2f, .4f, .7f, 2E6f, {{.5f, 2E5f}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "device " << r.type);
    const DeviceLimits l = LoadDeviceLimits(r.type, {Edition::k2003});
    EXPECT_EQ(l.minBore, r.minBore);
    EXPECT_EQ(l.minPipeDiameter, r.minD);
    EXPECT_EQ(l.maxPipeDiameter, r.maxD);
    EXPECT_EQ(l.minBeta, r.minBeta);
    EXPECT_EQ(l.maxBeta, r.maxBeta);
    EXPECT_EQ(l.maxReynolds, r.maxReD);
    EXPECT_EQ(l.deviceDescription, LoadDeviceLimits(r.type).deviceDescription);
    for (const Floor& f : r.floors)
      EXPECT_EQ(MinimumReynolds(f.beta, 0.2f, r.type, {Edition::k2003}), f.minimum) << "beta " << f.beta;
  }
  // The long-radius nozzle's ReD is the one 2003 limit of a nozzle that moved.
  EXPECT_EQ(LoadDeviceLimits(DeviceKind::kLongRadiusNozzle).maxReynolds, 2E6f);
}

TEST(Edition2003, MinimumReynoldsByTappingAndBeta) {
  struct Row {
    DeviceKind type;
    float beta, d, minimum;
  } rows[] = {
      {kC, .56f, .1f, 5000},
      {kR, .56f, .1f, 5000},  // up to 0.56: 5000
      {kC, .6f, .1f, 16000 * .6f * .6f},
      {kR, .75f, 1, 16000 * .75f * .75f},  // above: 16000 beta^2
      {kF, .1f, .05f, 5000},
      {kF, .5f, .1f, 5000},  // 170000 * 0.25 * 0.1 = 4250 < 5000
      {kF, .5f, .2f, 170000 * .5f * .5f * .2f},
      {kF, .75f, 1, 170000 * .75f * .75f},
  };
  for (const Row& r : rows)
    EXPECT_FLOAT_EQ(MinimumReynolds(r.beta, r.d, r.type, {Edition::k2003}), r.minimum) << r.type << " " << r.beta;
  // Absurd inputs give the largest float, never infinity.
  EXPECT_EQ(MinimumReynolds(1E30f, 1, kC, {Edition::k2003}), FLT_MAX);
  EXPECT_EQ(MinimumReynolds(1E30f, 1E30f, kF, {Edition::k2003}), FLT_MAX);
}

TEST(Edition2003, CoefficientUncertainties) {
  struct Row {
    FluidKind fluid;
    DeviceKind type;
    float beta, p1, dp, reD, d, kappa, c, epsilon;
  } rows[] = {
      // Orifice C: 0.7 - beta below 0.2, 0.5 up to 0.6, 1.667 beta - 0.5 above; epsilon 3.5 dp / (kappa p1).
      {kGas, kF, .15f, 1E5f, 1E4f, 1E6f, .1f, 1.4f, .55f, 3.5f * .1f / 1.4f},
      {kGas, kC, .2f, 1E5f, 1E4f, 1E6f, .1f, 1.4f, .5f, .25f},
      {kGas, kR, .6f, 2E5f, 1E4f, 1E6f, .3f, 1.25f, .5f, 3.5f * .05f / 1.25f},
      {kGas, kF, .7f, 1E5f, 1E4f, 1E6f, .1f, 1.4f, 1.667f * .7f - .5f, .25f},
      // below ReD 10000 with beta above 0.5: + 0.5; at beta 0.5 nothing is added
      {kGas, kC, .55f, 1E5f, 1E4f, 9999, .1f, 1.4f, 1.0f, .25f},
      {kGas, kC, .5f, 1E5f, 1E4f, 9999, .1f, 1.4f, .5f, .25f},
      // D = 2 in: + 0.9 (0.75 - 0.4)(2.8 - 2) = 0.252
      {kGas, kR, .4f, 1E5f, 1E4f, 1E6f, .0508f, 1.4f, .5f + .252f, .25f},
      // water: epsilon is exactly 1
      {kWater, kF, .4f, 1E5f, 1E4f, 1E6f, .1f, 0, .5f, 0},
      // ISA 1932 and long-radius nozzles: epsilon 2 dp / p1, whatever beta
      {kGas, DeviceKind::kIsaNozzle, .6f, 1E5f, 1E4f, 1E6f, .1f, 1.4f, .8f, .2f},
      {kGas, DeviceKind::kIsaNozzle, .7f, 1E6f, 1E5f, 1E6f, .2f, 1.4f, 1.0f, .2f},
      {kGas, DeviceKind::kLongRadiusNozzle, .5f, 1E5f, 1E4f, 1E6f, .1f, 1.4f, 2, .2f},
      {kGas, DeviceKind::kLongRadiusNozzle, .8f, 1E5f, 2.5E4f, 1E6f, .1f, 1.4f, 2, .5f},
      // venturi nozzle and venturi tubes: epsilon (4 + 100 beta^8) dp / p1
      {kGas, DeviceKind::kVenturiNozzle, .5f, 1E5f, 1E4f, 1E6f, .1f, 1.4f, 1.2f + 1.5f * .0625f, .4390625f},
      {kGas, DeviceKind::kVenturiNozzle, .7f, 1E6f, 1E5f, 1E6f, .2f, 1.4f, 1.2f + 1.5f * .2401f,
       (4 + 100 * .05764801f) * .1f},
      {kGas, DeviceKind::kVenturiA, .5f, 1E5f, 1E4f, 1E6f, .3f, 1.4f, .7f, .4390625f},
      {kGas, DeviceKind::kVenturiB, .5f, 1E5f, 1E4f, 1E6f, .1f, 1.4f, 1.0f, .4390625f},
      {kGas, DeviceKind::kVenturiC, .5f, 1E5f, 1E4f, 1E6f, .3f, 1.4f, 1.5f, .4390625f},
      {kWater, DeviceKind::kVenturiB, .5f, 1E5f, 1E4f, 1E6f, .1f, 0, 1.0f, 0},
  };
  for (const Row& r : rows) {
    const CoefficientUncertainty u =
        CoefficientUncertainties2003(r.beta, r.p1, r.dp, r.reD, r.d, r.kappa, r.fluid, r.type);
    EXPECT_NEAR(u.c, r.c, 2E-6) << r.type << " " << r.beta;
    EXPECT_NEAR(u.epsilon, r.epsilon, 2E-6) << r.type << " " << r.beta;
  }
}

// The check-value meter in the solver: 0.12 kg/s of a gas at rho 1.165 and
// 20 bar (so that dp stays a few % of p1). "Diff" for that flow evaluates C at
// ReD 111 742, the check value of each tapping.
TEST(Edition2003, SolverUsesTheEditionsCoefficient) {
  FlowInputs in;
  in.fluidType = kAir;
  in.pipeDiameter = 0.07391f;
  in.inletDensity = 1.165f;
  in.inletViscosity = 1.85E-5f;
  in.inletPressure = 2E6f;
  in.isentropicExponent = 1.4f;
  const struct {
    DeviceKind type;
    double c;
  } taps[] = {{kF, 0.59903}, {kC, 0.60004}, {kR, 0.59885}};
  for (const auto& t : taps) {
    in.deviceType = t.type;
    FlowSolver solver;
    CollectingSink sink;
    FlowState s;
    s.flow = 0.12f;
    s.beta = 0.0222f / 0.07391f;
    ASSERT_EQ(solver.SolveFlow(SolveOperation::kDiff, test::k2003, in, s, sink), SolveStatus::kSolved);
    EXPECT_NEAR(s.dischargeCoefficient, t.c, 1E-5) << t.type;
    EXPECT_EQ(s.reynoldsForC, s.reynolds);
    // ... and epsilon is the 2003 one of the dp it found.
    const double tau = 1 - s.diffPressure / 2E6, b4 = std::pow(double(s.beta), 4);
    EXPECT_NEAR(s.expansionFactor, 1 - (0.351 + 0.256 * b4 + 0.93 * b4 * b4) * (1 - std::pow(tau, 1 / 1.4)), 1E-6);
  }
}

TEST(Edition2003, RoundTripFlowDiffBetaForEveryDevice) {
  for (DeviceKind type = DeviceKind::kFlangeTaps; type <= DeviceKind::kVenturiC; ++type) {
    FlowInputs in = test::GasOrifice();
    in.deviceType = type;
    const float beta = 0.55f, dp = 25000;
    FlowSolver solver;
    CollectingSink sink;
    FlowState s;
    s.diffPressure = dp;
    s.beta = beta;
    ASSERT_EQ(solver.SolveFlow(SolveOperation::kFlow, test::k2003, in, s, sink), SolveStatus::kSolved) << type;
    const float flow = s.flow, c = s.dischargeCoefficient;
    FlowState back;
    back.flow = flow;
    back.diffPressure = dp * 0.3f;
    back.beta = beta;
    ASSERT_EQ(solver.SolveFlow(SolveOperation::kDiff, test::k2003, in, back, sink), SolveStatus::kSolved) << type;
    EXPECT_NEAR(back.diffPressure, dp, 2E-6 * dp) << type;
    EXPECT_NEAR(back.dischargeCoefficient, c, 1E-6) << type;
    FlowState b;
    b.flow = flow;
    b.diffPressure = dp;
    b.beta = beta;
    int steps = 0;
    ASSERT_EQ(solver.SolveFlow(SolveOperation::kBeta, test::k2003, in, b, sink, &steps), SolveStatus::kSolved) << type;
    EXPECT_NEAR(b.beta, beta, 1E-6) << type;
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_LE(steps, 20);
  }
}

}  // namespace
}  // namespace ventaro
