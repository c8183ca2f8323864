// The kind each computation gives its messages: a batch tells the corrections
// from the refusals by it, never by the text.
#include <gtest/gtest.h>

#include "engine/flow_solver.h"
#include "fixtures/sample_case.h"
#include "sizing/calculation.h"
#include "sizing/flow_point.h"
#include "sizing/fluid_physics.h"

namespace ventaro {
namespace {

using K = MessageKind;

// Inputs beyond the correlations' ranges are brought into them: corrections,
// with their texts as the screens show them.
TEST(MessageKinds, FluidRangesAreCorrections) {
  struct Case {
    const char* why;
    void (*compute)(CaseRecord&, MessageSink&);
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"water above its boiling point",
       [](CaseRecord& c, MessageSink& m) {
         c.inletPressure = 5e5f;
         c.inletTemperature = 300;
         c.basePressure = 101325;
         c.baseTemperature = -5;
         ComputeWater(c, m);
       },
       {"High temperature corrected", "Negative temperature corrected"}},
      {"air beyond the correlations",
       [](CaseRecord& c, MessageSink& m) {
         c.inletPressure = 1e8f;
         c.inletTemperature = 20;
         c.basePressure = 10;
         c.baseTemperature = 900;
         CorrectAirRanges(c, m);
       },
       {"High pressure corrected", "Low pressure corrected", "High temperature corrected"}},
      {"a steam flow in a volume unit",
       [](CaseRecord&, MessageSink& m) {
         UnitSet units = BasicSiUnitSet();
         units.flowFactor = -1;
         ApplySteamFlowUnitRule(units, m);
       },
       {"Steam: flow unit changed to kg/s"}},
  };
  for (const Case& c : cases) {
    CaseRecord record;
    CollectingSink sink;
    c.compute(record, sink);
    EXPECT_EQ(sink.messages, c.texts) << c.why;
    EXPECT_EQ(sink.Of(K::kCorrection), c.texts) << c.why;
  }
}

// The solver's refusal is said as one and comes back as its reason.
TEST(MessageKinds, TheSolverSaysItsRefusalAndReturnsIt) {
  FlowInputs in;
  in.fluidType = FluidKind::kWater;
  in.pipeDiameter = 0.1f;
  in.inletDensity = 1000;
  in.inletViscosity = 0;
  in.inletPressure = 5e5f;
  in.isentropicExponent = 1.4f;
  in.deviceType = DeviceKind::kFlangeTaps;
  FlowState state{.flow = 1, .diffPressure = 25000, .beta = 0.6f};
  FlowSolver solver;
  CollectingSink sink;
  const SolveOutcome outcome = solver.Solve(SolveOperation::kFlow, {}, in, state, sink);
  EXPECT_EQ(outcome.status, SolveStatus::kNoSolution);
  ASSERT_NE(outcome.refusal, nullptr);
  EXPECT_EQ(sink.messages, std::vector<std::string>{outcome.refusal});
  EXPECT_EQ(sink.kinds, std::vector<K>{K::kRefusal});
}

class CalculatorKinds : public SampleCaseTest {};

// The calculator brings a typed value into its range: a correction; its
// Reynolds warnings are notes.
TEST_F(CalculatorKinds, ATypedValueBroughtIntoRangeIsACorrection) {
  LoadSample("WATER");
  struct Yes : Questions {
    bool AskContinue(std::string_view) override { return true; }
  } yes;
  CollectingSink sink;
  ASSERT_TRUE(ComputeLoadedCase(caseRecord, units, solver, sink, yes).ok());
  CalculatorPoint point;
  point.realFlow = 0;
  sink.Clear();
  EXPECT_TRUE(RecalculatePoint(point, CalculatorInput::kRealFlow, caseRecord, solver, sink).ok());
  ASSERT_FALSE(sink.messages.empty());
  EXPECT_EQ(sink.messages.front(), "Too low flow corrected");
  EXPECT_EQ(sink.kinds.front(), K::kCorrection);
  for (std::size_t i = 1; i < sink.messages.size(); ++i) EXPECT_EQ(sink.kinds[i], K::kNote) << sink.messages[i];
}

}  // namespace
}  // namespace ventaro
