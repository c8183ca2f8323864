#include "engine/flow_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/device_table.h"
#include "engine/discharge.h"
#include "kinds.h"
#include "solver_cases.h"

namespace ventaro {
namespace {

using test::GasOrifice;
using test::WaterVenturi;

// Sets just the three quantities a solve reads or returns. The coefficients and Reynolds numbers
// keep FlowState's defaults, so values found in them after a solve were written by the solver.
FlowState Point(float flow, float dp, float beta) {
  FlowState s;
  s.flow = flow;
  s.diffPressure = dp;
  s.beta = beta;
  return s;
}

// Compares with exact ==, without a tolerance, because a refused solve must leave the state
// untouched. A NaN in either state makes the two unequal, even when both hold it.
bool Same(const FlowState& a, const FlowState& b) {
  return a.flow == b.flow && a.diffPressure == b.diffPressure && a.beta == b.beta &&
         a.dischargeCoefficient == b.dischargeCoefficient && a.flowCoefficient == b.flowCoefficient &&
         a.expansionFactor == b.expansionFactor && a.reynolds == b.reynolds && a.reynoldsForC == b.reynoldsForC;
}

TEST(FlowSolver, RoundTripFlowDiffBetaForEveryDevice) {
  for (bool gas : {true, false}) {
    for (DeviceKind type = DeviceKind::kFlangeTaps; type <= DeviceKind::kVenturiC; ++type) {
      FlowInputs in = gas ? GasOrifice() : WaterVenturi();
      in.deviceType = type;
      const float beta = 0.55f, dp = gas ? 25000.0f : 40000.0f;
      FlowSolver solver;
      CollectingSink sink;
      FlowState s = Point(0, dp, beta);
      ASSERT_EQ(solver.SolveFlow(SolveOperation::kFlow, test::k1980, in, s, sink), SolveStatus::kSolved) << type;
      const float flow = s.flow;
      const float c = s.dischargeCoefficient, eps = s.expansionFactor;
      EXPECT_GT(flow, 0);
      EXPECT_EQ(eps == 1, !gas) << type;
      EXPECT_FLOAT_EQ(s.flowCoefficient, c / std::sqrt(1 - std::pow(beta, 4.0f)));

      // The flow equation holds with the returned C and epsilon.
      const double d = beta * in.pipeDiameter;
      const double q = c * eps / std::sqrt(1 - std::pow(double(beta), 4)) * M_PI / 4 * d * d *
                       std::sqrt(2 * double(dp) * in.inletDensity);
      EXPECT_NEAR(flow, q, 2E-6 * q) << type;

      FlowState back = Point(flow, dp * 0.3f, beta);
      ASSERT_EQ(solver.SolveFlow(SolveOperation::kDiff, test::k1980, in, back, sink), SolveStatus::kSolved) << type;
      EXPECT_NEAR(back.diffPressure, dp, 2E-6 * dp) << type;
      EXPECT_NEAR(back.dischargeCoefficient, c, 1E-6) << type;

      FlowState b = Point(flow, dp, beta);
      int steps = 0;
      ASSERT_EQ(solver.SolveFlow(SolveOperation::kBeta, test::k1980, in, b, sink, &steps), SolveStatus::kSolved)
          << type;
      EXPECT_NEAR(b.beta, beta, 1E-6) << type;
      EXPECT_TRUE(sink.messages.empty()) << sink.messages.front();
      EXPECT_LE(steps, 20);
    }
  }
}

TEST(FlowSolver, WaterVenturiHasClosedForm) {
  const FlowInputs in = WaterVenturi();
  FlowSolver solver;
  CollectingSink sink;
  FlowState s = Point(0, 20000, 0.6f);
  int steps = 0;
  ASSERT_EQ(solver.SolveFlow(SolveOperation::kFlow, test::k1980, in, s, sink, &steps), SolveStatus::kSolved);
  EXPECT_EQ(steps, 2);  // C constant, epsilon 1
  const double c = 0.995f, b4 = std::pow(0.6f, 4.0), qm = 30.0;
  FlowState d = Point(30, 0, 0.6f);
  ASSERT_EQ(solver.SolveFlow(SolveOperation::kDiff, test::k1980, in, d, sink), SolveStatus::kSolved);
  const double area = 3.1415926535 * 0.2f * 0.2f;
  const double expected = (1 - b4) / b4 * 8 * (qm / area) * (qm / area) / 998.2f / (c * c);
  EXPECT_NEAR(d.diffPressure, expected, 1E-6 * expected);
}

TEST(FlowSolver, ReynoldsBelowMinimumUsesTheMinimumForC) {
  const FlowInputs in = WaterVenturi();
  FlowSolver solver;
  CollectingSink sink;
  FlowState s = Point(0, 100, 0.6f);  // a slow flow: ReD far below 200 000
  ASSERT_EQ(solver.SolveFlow(SolveOperation::kFlow, test::k1980, in, s, sink), SolveStatus::kSolved);
  EXPECT_LT(s.reynolds, 2E5f);
  EXPECT_EQ(s.reynoldsForC, 2E5f);
  const double trueRe = s.flow / (0.2f * 1.002E-3f) * 1.27324;
  EXPECT_NEAR(s.reynolds, trueRe, 1E-5 * trueRe);

  // An ISA nozzle's C depends on ReD, so the floor shows in C.
  FlowInputs nozzle = in;
  nozzle.deviceType = DeviceKind::kIsaNozzle;
  FlowState n = Point(0, 1, 0.5f);
  ASSERT_EQ(solver.SolveFlow(SolveOperation::kFlow, test::k1980, nozzle, n, sink), SolveStatus::kSolved);
  EXPECT_EQ(n.reynoldsForC, 20000);
  const double cAtMin =
      DischargeAndExpansion(FluidKind::kWater, 3E5, 1, 0.5f, 0.2f, 20000, 0, DeviceKind::kIsaNozzle).c;
  EXPECT_FLOAT_EQ(n.dischargeCoefficient, static_cast<float>(cAtMin));
}

TEST(FlowSolver, ZeroInputs) {
  const FlowInputs in = GasOrifice();
  FlowSolver solver;
  CollectingSink sink;
  FlowState solved = Point(0, 25000, 0.5f);
  ASSERT_EQ(solver.SolveFlow(SolveOperation::kFlow, test::k1980, in, solved, sink), SolveStatus::kSolved);

  struct Case {
    SolveOperation op;
    FlowState start, expected;
    SolveStatus status;
    const char* message;
  } cases[] = {
      {SolveOperation::kFlow, Point(3, 0, 0.5f), Point(0, 0, 0.5f), SolveStatus::kZeroInput,
       "Values may be inconsistent"},
      {SolveOperation::kBeta, Point(0, 25000, 0.4f), Point(0, 0, 0.4f), SolveStatus::kZeroInput,
       "Values may be inconsistent"},
      {SolveOperation::kBeta, Point(2, 0, 0.4f), Point(0, 0, 0.4f), SolveStatus::kZeroInput,
       "Values may be inconsistent"},
      {SolveOperation::kDiff, Point(0, 25000, 0.4f), Point(0, 0, 0.4f), SolveStatus::kZeroInput,
       "Values may be inconsistent"},
  };
  for (const Case& c : cases) {
    CollectingSink messages;
    // The caller passes the previous solution's C and epsilon in.
    FlowState s = c.start;
    s.dischargeCoefficient = solved.dischargeCoefficient;
    s.expansionFactor = solved.expansionFactor;
    EXPECT_EQ(solver.SolveFlow(c.op, test::k1980, in, s, messages), c.status) << int(c.op);
    EXPECT_EQ(s.flow, c.expected.flow) << int(c.op);
    EXPECT_EQ(s.diffPressure, c.expected.diffPressure) << int(c.op);
    EXPECT_EQ(s.beta, c.expected.beta) << int(c.op);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0], c.message);
    // C and epsilon repeat the last solution; the flow coefficient follows the beta passed.
    EXPECT_EQ(s.dischargeCoefficient, solved.dischargeCoefficient) << int(c.op);
    EXPECT_EQ(s.expansionFactor, solved.expansionFactor) << int(c.op);
    const float b = c.start.beta;
    EXPECT_FLOAT_EQ(s.flowCoefficient, solved.dischargeCoefficient / std::sqrt(1 - b * b * b * b));
    // Reynolds numbers of the common start: the flow passed in, with the floor of its beta.
    const float re = c.start.flow / (0.1f * 1.1E-5f) * 1.27324f;
    EXPECT_FLOAT_EQ(s.reynolds, re) << int(c.op);
    EXPECT_FLOAT_EQ(s.reynoldsForC, std::max(re, MinimumReynolds(b, 0.1f, DeviceKind::kFlangeTaps))) << int(c.op);

    // Without a previous solution, whatever the same solver solved before:
    // each solve reads only its own state.
    FlowState fresh = c.start;
    EXPECT_EQ(solver.SolveFlow(c.op, test::k1980, in, fresh, messages), c.status) << int(c.op);
    EXPECT_EQ(fresh.dischargeCoefficient, 0) << int(c.op);
    EXPECT_EQ(fresh.flowCoefficient, 0) << int(c.op);
    EXPECT_EQ(fresh.expansionFactor, 0) << int(c.op);
  }
}

// Each case must return kNoSolution with exactly one message. Beta is checked even for kBeta,
// where it is just the starting value.
TEST(FlowSolver, StatesWithoutSolutionAreRefusedAndLeaveTheState) {
  struct Case {
    SolveOperation op;
    FlowInputs in;
    FlowState start;
    const char* message;
  };
  const FlowInputs gas = GasOrifice();
  // Takes the inputs by value and returns the changed copy, so gas stays intact for the other rows
  // and calls can be nested to change two fields.
  auto with = [](FlowInputs in, auto field, auto value) {
    in.*field = value;
    return in;
  };
  FlowInputs nozzleGas = with(gas, &FlowInputs::deviceType, DeviceKind::kIsaNozzle);
  FlowInputs tinyFlange = with(with(gas, &FlowInputs::pipeDiameter, 1E-4f), &FlowInputs::fluidType, FluidKind::kWater);
  const Case cases[] = {
      {SolveOperation::kFlow, gas, Point(0, 6E5f, 0.5f), "No solution: diff. pressure must be below inlet pressure"},
      {SolveOperation::kBeta, gas, Point(1, 5E5f, 0.5f), "No solution: diff. pressure must be below inlet pressure"},
      {SolveOperation::kFlow, gas, Point(0, -5, 0.5f), "No solution: negative differential pressure"},
      {SolveOperation::kBeta, gas, Point(-1, 500, 0.5f), "No solution: negative flow"},
      {SolveOperation::kDiff, gas, Point(-1, 500, 0.5f), "No solution: negative flow"},
      {SolveOperation::kFlow, with(gas, &FlowInputs::isentropicExponent, 1.0f), Point(0, 500, 0.5f),
       "No solution: isentropic exponent must be above 1"},
      {SolveOperation::kDiff, with(gas, &FlowInputs::isentropicExponent, 0.0f), Point(1, 0, 0.5f),
       "No solution: isentropic exponent must be above 1"},
      {SolveOperation::kDiff, with(gas, &FlowInputs::inletPressure, 0.0f), Point(1, 0, 0.5f),
       "No solution: inlet pressure must be above 0"},
      {SolveOperation::kFlow, with(gas, &FlowInputs::pipeDiameter, 0.0f), Point(0, 500, 0.5f),
       "No solution: pipe diameter must be above 0"},
      {SolveOperation::kFlow, with(gas, &FlowInputs::inletDensity, 0.0f), Point(0, 500, 0.5f),
       "No solution: inlet density must be above 0"},
      {SolveOperation::kDiff, with(gas, &FlowInputs::inletViscosity, 0.0f), Point(1, 0, 0.5f),
       "No solution: inlet viscosity must be above 0"},
      {SolveOperation::kFlow, gas, Point(0, 500, 1.0f), "No solution: beta must lie between 0 and 1"},
      {SolveOperation::kDiff, gas, Point(1, 0, 0.0f), "No solution: beta must lie between 0 and 1"},
      {SolveOperation::kBeta, gas, Point(1, 500, -0.1f), "No solution: beta must lie between 0 and 1"},
      {SolveOperation::kFlow, with(gas, &FlowInputs::inletPressure, NAN), Point(0, 500, 0.5f),
       "No solution: an input is not a finite number"},
      // The flow needs a dp beyond the inlet pressure: epsilon reaches 0 on the way.
      {SolveOperation::kDiff, nozzleGas, Point(200, 0, 0.5f), "No solution: expansion factor reaches 0 (dP too high)"},
      {SolveOperation::kDiff, gas, Point(200, 0, 0.5f), "No solution: expansion factor reaches 0 (dP too high)"},
      // A flange-tap term of a 0.1 mm pipe drives C below 0.
      {SolveOperation::kFlow, tinyFlange, Point(0, 500, 0.7f), "No solution: discharge coefficient not above 0"},
      {SolveOperation::kDiff, with(WaterVenturi(), &FlowInputs::inletDensity, 1E-30f), Point(3E38f, 0, 0.5f),
       "No solution: result out of range"},
  };
  for (const Case& c : cases) {
    FlowSolver solver;
    CollectingSink sink;
    FlowState s = c.start;
    // Gives two output fields recognisable values, so that a refusal which wrote or cleared them
    // would show up in Same.
    s.dischargeCoefficient = 0.6f;
    s.reynolds = 7;
    const FlowState before = s;
    EXPECT_EQ(solver.SolveFlow(c.op, test::k1980, c.in, s, sink), SolveStatus::kNoSolution) << c.message;
    EXPECT_TRUE(Same(s, before)) << c.message;
    ASSERT_EQ(sink.messages.size(), 1u) << c.message;
    EXPECT_EQ(sink.messages[0], c.message);
    // Holds the messages to 58 characters; the longest in the table has 56.
    EXPECT_LE(sink.messages[0].size(), 58u);
  }
}

TEST(FlowSolver, WaterMaySolveUpToTheInletPressure) {
  // Water has epsilon 1, so dp = p1 (the screens' maxDiffPressure) is a valid state.
  FlowInputs in = WaterVenturi();
  FlowSolver solver;
  CollectingSink sink;
  FlowState s = Point(0, in.inletPressure, 0.6f);
  EXPECT_EQ(solver.SolveFlow(SolveOperation::kFlow, test::k1980, in, s, sink), SolveStatus::kSolved);
  // A start dp that cannot be evaluated for a gas is replaced by 0.
  FlowInputs gas = test::GasOrifice();
  // For kDiff the dp passed is only a guess, so 9E5 does not lead to a refusal, although kFlow
  // refuses 6E5 for this gas.
  FlowState d = Point(0.5f, 9E5f, 0.5f);
  EXPECT_EQ(solver.SolveFlow(SolveOperation::kDiff, test::k1980, gas, d, sink), SolveStatus::kSolved);
  EXPECT_GT(d.diffPressure, 0);
  EXPECT_LT(d.diffPressure, gas.inletPressure);
  EXPECT_TRUE(sink.messages.empty());
}

TEST(FlowSolver, RandomStatesNeverGiveNaN) {
  std::mt19937 rng(7);
  auto logUniform = [&rng](double lo, double hi) {
    return static_cast<float>(std::exp(std::uniform_real_distribution<double>(std::log(lo), std::log(hi))(rng)));
  };
  const SolveOperation ops[] = {SolveOperation::kFlow, SolveOperation::kDiff, SolveOperation::kBeta};
  FlowSolver solver;
  for (int i = 0; i < 20000; ++i) {
    FlowInputs in;
    in.fluidType = FluidKindOfCode(static_cast<std::int16_t>(rng() % 6));
    in.deviceType = DeviceKindOfCode(static_cast<std::int16_t>(rng() % 11));
    in.pipeDiameter = logUniform(1E-4, 10);
    in.inletDensity = logUniform(1E-3, 2E4);
    in.inletViscosity = logUniform(1E-7, 1);
    in.inletPressure = logUniform(1, 1E8);
    in.isentropicExponent = std::uniform_real_distribution<float>(0.5f, 2.0f)(rng);
    FlowState s = Point(logUniform(1E-6, 1E6), logUniform(1E-3, 1E8), std::uniform_real_distribution<float>(0, 1)(rng));
    CollectingSink sink;
    int steps = 0;
    const SolveStatus st = solver.SolveFlow(ops[rng() % 3], test::k1980, in, s, sink, &steps);
    for (float v : {s.flow, s.diffPressure, s.beta, s.dischargeCoefficient, s.flowCoefficient, s.expansionFactor,
                    s.reynolds, s.reynoldsForC})
      ASSERT_TRUE(std::isfinite(v)) << i;
    EXPECT_EQ(st == SolveStatus::kSolved, sink.messages.empty()) << i;
    ASSERT_LE(steps, 200);
  }
}

}  // namespace
}  // namespace ventaro
