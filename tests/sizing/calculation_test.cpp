// The recomputation on the case record, without a screen.
#include "sizing/calculation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fixtures/sample_case.h"

namespace ventaro {
namespace {

using In = EditedInput;

class Calculation : public SampleCaseTest {
 protected:
  CaseRecord& r = caseRecord;
  CollectingSink sink;
  MainCalculationRun run{r, solver, sink};
};

TEST_F(Calculation, RefusedPassesKeepTheLastGoodValues) {
  struct Case {
    const char* why;
    CalcMode mode;
    EditedInput input;
    void (*spoil)(CaseRecord&);
    const char* message;
  };
  const Case cases[] = {
      {"beta outside the device while the flow is solved", CalcMode::kComputeFlow, In::kFullScaleDiffPressure,
       [](CaseRecord& c) { c.workingBeta = 0.9f; }, "Beta wrong"},
      {"beta outside the device while the dp is solved", CalcMode::kComputeDiffPressure, In::kFullScaleFlow,
       [](CaseRecord& c) { c.workingBeta = 0.1f; }, "Beta wrong"},
      {"full-scale dp above the limit while the bore is solved", CalcMode::kComputeBore, In::kFullScaleFlow,
       [](CaseRecord& c) { c.fullScaleDiffPressure = 2 * c.maxDiffPressure; }, "DiffFS wrong"},
      {"full-scale dp above the limit while the flow is solved", CalcMode::kComputeFlow, In::kWorkingBore,
       [](CaseRecord& c) { c.fullScaleDiffPressure = 2 * c.maxDiffPressure; }, "DiffFS wrong"},
      {"negative bore typed", CalcMode::kComputeFlow, In::kNormalBore, [](CaseRecord& c) { c.normalBore = -0.05f; },
       "Bore diameter must not be negative"},
      {"negative full-scale flow typed while beta is solved", CalcMode::kComputeBore, In::kFullScaleFlow,
       [](CaseRecord& c) { c.fullScaleFlow = -3; }, "Full scale flow must not be negative"},
      {"no viscosity: the solver refuses", CalcMode::kComputeFlow, In::kBeta,
       [](CaseRecord& c) { c.inletViscosity = 0; }, "No solution: inlet viscosity must be above 0"},
  };
  for (const Case& c : cases) {
    LoadSample("WATER");
    run.Enter();
    ASSERT_TRUE(run.Pass(In::kBeta).ok());
    const CaseRecord good = r;
    run.mode = c.mode;
    c.spoil(r);
    sink.Clear();
    const Status pass = run.Pass(c.input);
    EXPECT_FALSE(pass.ok()) << c.why;
    EXPECT_EQ(pass.reason(), c.message) << c.why;
    EXPECT_EQ(sink.messages, std::vector<std::string>{c.message}) << c.why;
    EXPECT_EQ(sink.kinds, std::vector<MessageKind>{MessageKind::kRefusal}) << c.why;
    EXPECT_EQ(r.workingBeta, good.workingBeta) << c.why;
    EXPECT_EQ(r.fullScaleDiffPressure, good.fullScaleDiffPressure) << c.why;
    EXPECT_EQ(r.fullScaleFlow, good.fullScaleFlow) << c.why;
    EXPECT_EQ(r.normalBore, good.normalBore) << c.why;
    EXPECT_EQ(r.calcFlow, good.calcFlow) << c.why;
  }
}

TEST_F(Calculation, ChangedInletPressureMakesTheOldFullScaleDpWrong) {
  LoadSample("WATER");
  r.fullScaleDiffPressure = 600000;  // above the inlet pressure of 5 bar
  run.Enter();
  EXPECT_FALSE(run.Pass(In::kBeta).ok());
  EXPECT_EQ(sink.messages, std::vector<std::string>{"DiffFS wrong"});
  EXPECT_EQ(r.fullScaleFlow, 0);
  EXPECT_FALSE(CaseCalculated(r));
  struct Asked : Questions {
    int count = 0;
    bool AskContinue(std::string_view) override { return ++count, true; }
  } asked;
  sink.Clear();
  EXPECT_TRUE(run.Leave(asked, units).ok());
  EXPECT_EQ(asked.count, 0) << "no limit questions about results that do not exist";
  EXPECT_TRUE(sink.messages.empty());
  // Setting the full-scale dp again brings it back to the limit and computes the flow.
  EXPECT_TRUE(run.Pass(In::kFullScaleDiffPressure).ok());
  EXPECT_EQ(r.fullScaleDiffPressure, 500000);
  EXPECT_TRUE(CaseCalculated(r));
}

TEST_F(Calculation, CaseFileValuesThatWouldBreakTheSolverAreRefusedOrBroughtIntoRange) {
  LoadSample("WATER");
  r.fullScaleDiffPressure = -25000;
  run.Enter();
  EXPECT_FALSE(run.Pass(In::kBeta).ok());
  EXPECT_EQ(sink.messages, std::vector<std::string>{"Full scale diff.press. must not be negative"});
  EXPECT_EQ(r.calcFlow, 0);
}

TEST_F(Calculation, RatiosFromACaseFileFollowTheirLinesRulesAndSaySo) {
  struct Case {
    float flowRatio, dpRatio;
    float wantFlowRatio, wantDpRatio;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {0, 0, std::sqrt(0.5f), 0.5f, {}},                      // first visit: the defaults
      {0.8f, 0.64f, 0.8f, 0.64f, {}},                         // in range: kept as they are
      {0.1f, 0.01f, 0.3f, 0.09f, {kFlowRatioCorrectedText}},  // the flow ratio's rule
      {-2, 4, 0.3f, 0.09f, {kFlowRatioCorrectedText}},
      {0.5f, 0.05f, 0.3f, 0.09f, {kDiffPressureRatioCorrectedText}},  // the dp ratio's rule
      {0.9f, 1.5f, 1, 1, {kDiffPressureRatioCorrectedText}},
  };
  for (const Case& c : cases) {
    LoadSample("WATER");
    r.calcFlowRatio = c.flowRatio;
    r.calcDiffPressureRatio = c.dpRatio;
    sink.Clear();
    run.Enter();
    EXPECT_EQ(sink.messages, c.messages) << c.flowRatio << " " << c.dpRatio;
    EXPECT_FLOAT_EQ(r.calcFlowRatio, c.wantFlowRatio) << c.flowRatio << " " << c.dpRatio;
    EXPECT_FLOAT_EQ(r.calcDiffPressureRatio, c.wantDpRatio) << c.flowRatio << " " << c.dpRatio;
    EXPECT_TRUE(run.Pass(In::kBeta).ok());
  }
}

TEST_F(Calculation, ZeroInputsFollowTheScreensRules) {
  // A zero full-scale flow while beta is solved: raised to what the smallest beta gives.
  LoadSample("WATER");
  run.Enter();
  ASSERT_TRUE(run.Pass(In::kBeta).ok());
  run.mode = CalcMode::kComputeBore;
  r.fullScaleFlow = 0;
  sink.Clear();
  EXPECT_TRUE(run.Pass(In::kFullScaleFlow).ok());
  ASSERT_FALSE(sink.messages.empty());
  EXPECT_EQ(sink.messages.front(), "Too low flow corrected");
  // So small a flow also takes the lowest Reynolds number for C, which moves
  // the solved beta a little off the one the flow was raised with.
  EXPECT_NEAR(r.workingBeta, r.limits.minBeta, 1e-3f);
  EXPECT_GT(r.fullScaleFlow, 0);

  // A zero bore: beta 0, raised to the device's smallest.
  for (In bore : {In::kWorkingBore, In::kNormalBore}) {
    const int which = static_cast<int>(bore);
    LoadSample("WATER");
    run.Enter();
    ASSERT_TRUE(run.Pass(In::kBeta).ok());
    (bore == In::kWorkingBore ? r.workingBore : r.normalBore) = 0;
    sink.Clear();
    EXPECT_TRUE(run.Pass(bore).ok()) << which;
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Too low Beta corrected"}) << which;
    EXPECT_EQ(r.workingBeta, r.limits.minBeta) << which;
    EXPECT_GT(r.fullScaleFlow, 0) << which;
  }

  // A zero full-scale dp while the flow is solved: the solver's word and no flow.
  LoadSample("WATER");
  run.Enter();
  ASSERT_TRUE(run.Pass(In::kBeta).ok());
  r.fullScaleDiffPressure = 0;
  sink.Clear();
  EXPECT_TRUE(run.Pass(In::kFullScaleDiffPressure).ok());
  EXPECT_EQ(sink.messages, std::vector<std::string>{"Values may be inconsistent"});
  EXPECT_EQ(r.fullScaleFlow, 0);
  EXPECT_EQ(r.fullScaleDiffPressure, 0);
}

// The solver holds nothing between solves: a zero input reports the C and
// epsilon of the case's own last solution, whatever case was solved between.
TEST_F(Calculation, AZeroInputReportsTheCasesOwnCoefficients) {
  auto zeroDpAfter = [&](const char* between) {
    LoadSample("WATER");
    run.Enter();
    EXPECT_TRUE(run.Pass(In::kBeta).ok()) << between;
    const CaseRecord solved = r;
    CaseFileRead other = ReadSampleCase(between, context);
    EXPECT_TRUE(other.ok) << between;
    MainCalculationRun otherRun(other.record, solver, sink);
    otherRun.Enter();
    EXPECT_TRUE(otherRun.Pass(In::kBeta).ok()) << between;
    EXPECT_NE(other.record.dischargeCoefficient, solved.dischargeCoefficient) << between;
    r.fullScaleDiffPressure = 0;
    sink.messages.clear();
    EXPECT_TRUE(run.Pass(In::kFullScaleDiffPressure).ok()) << between;
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Values may be inconsistent"}) << between;
    EXPECT_EQ(r.dischargeCoefficient, solved.dischargeCoefficient) << between;
    EXPECT_EQ(r.expansionFactor, solved.expansionFactor) << between;
    EXPECT_GT(r.dischargeCoefficient, 0) << between;
  };
  zeroDpAfter("GAS");
  zeroDpAfter("STEAM");
}

TEST_F(Calculation, AValueAHairBeyondItsLimitIsTheLimitWithoutAWord) {
  struct Case {
    const char* why;
    CalcMode mode;
    EditedInput input;
    void (*nudge)(CaseRecord&);
    bool (*atLimit)(const CaseRecord&);
  };
  const Case cases[] = {
      {"beta a bit under the smallest", CalcMode::kComputeFlow, In::kBeta,
       [](CaseRecord& c) { c.workingBeta = c.limits.minBeta * (1 - 2e-7f); },
       [](const CaseRecord& c) { return c.workingBeta == c.limits.minBeta; }},
      {"bore a bit under the smallest beta's", CalcMode::kComputeFlow, In::kWorkingBore,
       [](CaseRecord& c) { c.workingBore = c.limits.minBeta * c.pipeDiameter * (1 - 3e-7f); },
       [](const CaseRecord& c) { return c.workingBeta == c.limits.minBeta; }},
      {"full-scale dp a bit above the limit", CalcMode::kComputeFlow, In::kFullScaleDiffPressure,
       [](CaseRecord& c) { c.fullScaleDiffPressure = c.maxDiffPressure * (1 + 3e-7f); },
       [](const CaseRecord& c) { return c.fullScaleDiffPressure == c.maxDiffPressure; }},
      {"full-scale dp a bit above the limit while beta is solved", CalcMode::kComputeBore, In::kFullScaleFlow,
       [](CaseRecord& c) { c.fullScaleDiffPressure = c.maxDiffPressure * (1 + 3e-7f); },
       [](const CaseRecord& c) { return c.fullScaleDiffPressure == c.maxDiffPressure; }},
  };
  for (const Case& c : cases) {
    LoadSample("WATER");
    run.Enter();
    ASSERT_TRUE(run.Pass(In::kBeta).ok());
    run.mode = c.mode;
    c.nudge(r);
    sink.Clear();
    EXPECT_TRUE(run.Pass(c.input).ok()) << c.why;
    EXPECT_EQ(sink.messages, std::vector<std::string>{}) << c.why;
    EXPECT_TRUE(c.atLimit(r)) << c.why;
  }
}

TEST_F(Calculation, AFlowClampedInDpModeLeavesTheDpExactlyAtItsLimit) {
  // The flow is typed far too high while the dp is solved: the dp ends at the
  // limit, and the next passes in the other modes find nothing wrong with it.
  LoadSample("WATER");
  run.Enter();
  ASSERT_TRUE(run.Pass(In::kBeta).ok());
  run.mode = CalcMode::kComputeDiffPressure;
  r.fullScaleFlow *= 50;
  sink.Clear();
  ASSERT_TRUE(run.Pass(In::kFullScaleFlow).ok());
  EXPECT_EQ(sink.messages, std::vector<std::string>{"Too high flow corrected"});
  EXPECT_EQ(r.fullScaleDiffPressure, r.maxDiffPressure);
  for (CalcMode m : {CalcMode::kComputeFlow, CalcMode::kComputeBore}) {
    run.mode = m;
    sink.Clear();
    EXPECT_TRUE(run.Pass(m == CalcMode::kComputeFlow ? In::kBeta : In::kFullScaleFlow).ok());
    EXPECT_EQ(sink.messages, std::vector<std::string>{}) << static_cast<int>(m);
  }
}

TEST_F(Calculation, ComputeDiffPressureRaisesBetaToKeepTheDpWithinTheLimit) {
  LoadSample("WATER");
  run.Enter();
  ASSERT_TRUE(run.Pass(In::kBeta).ok());
  const float flow = r.fullScaleFlow;
  run.mode = CalcMode::kComputeDiffPressure;
  r.workingBeta = 0.2f;  // far too small a bore for this flow at 5 bar
  sink.Clear();
  ASSERT_TRUE(run.Pass(In::kBeta).ok());
  EXPECT_EQ(sink.messages, std::vector<std::string>{"Too low beta corrected"});
  EXPECT_GT(r.workingBeta, 0.2f);
  EXPECT_NEAR(r.fullScaleDiffPressure, r.maxDiffPressure, 0.001f * r.maxDiffPressure);
  EXPECT_NEAR(r.fullScaleFlow, flow, 1e-5f * flow);
}

TEST_F(Calculation, AFlowSolvedAndSolvedBackGivesTheSameState) {
  // Flow from dp (the first pass), then in ComputeBore beta back from flow and dp.
  LoadSample("OIL");
  run.Enter();
  ASSERT_TRUE(run.Pass(In::kBeta).ok());
  const CaseRecord first = r;
  run.mode = CalcMode::kComputeBore;
  ASSERT_TRUE(run.Pass(In::kFullScaleDiffPressure).ok());
  EXPECT_NEAR(r.workingBeta, first.workingBeta, 1e-6f);
  EXPECT_NEAR(r.dischargeCoefficient, first.dischargeCoefficient, 1e-6f);
  EXPECT_NEAR(r.calcFlow, first.calcFlow, 1e-6f * first.calcFlow);
}

TEST_F(Calculation, ACaseSetByQuantityIsSizedAsTheScreenSizesIt) {
  // As a list of meters with no screen would: set two of flow, dp and bore
  // on the record, say which was set last, compute the third. Each sample
  // solved by flow from dp and beta gives its beta and its dp back.
  struct Asked : Questions {
    bool AskContinue(std::string_view) override { return true; }
  } yes;
  for (const char* name : {"WATER", "OIL", "STEAM", "AIR", "GAS"}) {
    LoadSample(name);
    ASSERT_TRUE(ComputeLoadedCase(r, units, solver, sink, yes).ok()) << name;
    const CaseRecord sized = r;

    LoadSample(name);
    r.fullScaleFlow = sized.fullScaleFlow;
    r.fullScaleDiffPressure = sized.fullScaleDiffPressure;
    r.workingBeta = 0;
    ASSERT_TRUE(ComputeCase(r, units, solver, sink, yes, CalcMode::kComputeBore, In::kFullScaleFlow).ok()) << name;
    EXPECT_NEAR(r.workingBeta, sized.workingBeta, 2e-6f) << name;
    EXPECT_NEAR(r.normalBore, sized.normalBore, 2e-6f * sized.normalBore) << name;
    EXPECT_NEAR(r.pressureLoss, sized.pressureLoss, 1e-4f * sized.pressureLoss) << name;

    LoadSample(name);
    r.fullScaleFlow = sized.fullScaleFlow;
    r.workingBeta = sized.workingBeta;
    r.fullScaleDiffPressure = 0;
    ASSERT_TRUE(ComputeCase(r, units, solver, sink, yes, CalcMode::kComputeDiffPressure, In::kFullScaleFlow).ok())
        << name;
    EXPECT_NEAR(r.fullScaleDiffPressure, sized.fullScaleDiffPressure, 1e-5f * sized.fullScaleDiffPressure) << name;
    EXPECT_NEAR(r.dischargeCoefficient, sized.dischargeCoefficient, 1e-6f) << name;
  }
}

// A pass that corrects one input and is then refused for another: the
// correction and the refusal arrive with their kinds, and the pass gives the
// refusal's reason.
TEST_F(Calculation, ACorrectionAndARefusalArriveWithTheirKinds) {
  LoadSample("WATER");
  run.Enter();
  ASSERT_TRUE(run.Pass(In::kBeta).ok());
  r.fullScaleDiffPressure = 2 * r.maxDiffPressure;
  r.workingBeta = 0.9f;
  sink.Clear();
  const Status pass = run.Pass(In::kFullScaleDiffPressure);
  EXPECT_EQ(pass.reason(), "Beta wrong");
  EXPECT_EQ(sink.messages, (std::vector<std::string>{"Too high diff.press. corrected", "Beta wrong"}));
  EXPECT_EQ(sink.kinds, (std::vector<MessageKind>{MessageKind::kCorrection, MessageKind::kRefusal}));
  EXPECT_EQ(sink.Of(MessageKind::kCorrection), std::vector<std::string>{"Too high diff.press. corrected"});
}

// The reason a whole computation gives is where it stopped, whatever was said
// after it or around it.
TEST_F(Calculation, AComputedCaseIsRefusedForItsOwnReason) {
  struct Answer : Questions {
    bool yes = true;
    std::vector<std::string> asked;
    bool AskContinue(std::string_view text) override {
      asked.emplace_back(text);
      return yes;
    }
  } answer;

  // Computing the dp from a zero flow goes through each pass with the
  // solver's notes, and leaves no results: the reason is the missing flow.
  LoadSample("WATER");
  r.fullScaleFlow = 0;
  Status computed = ComputeCase(r, units, solver, sink, answer, CalcMode::kComputeDiffPressure, In::kBeta);
  EXPECT_EQ(computed.reason(), "the full-scale flow is not above 0");
  ASSERT_FALSE(sink.messages.empty());
  EXPECT_EQ(sink.messages.back(), "Used lowest permitted ReD to calc. C");
  EXPECT_TRUE(sink.Of(MessageKind::kRefusal).empty());

  // A question answered "N" is the reason, with the question.
  LoadSample("WATER");
  r.limits.minBore = 1;  // m: far above this meter's bore
  answer.yes = false;
  computed = ComputeLoadedCase(r, units, solver, sink, answer);
  ASSERT_EQ(answer.asked.size(), 1u);
  EXPECT_TRUE(answer.asked[0].starts_with("Minimum bore = ")) << answer.asked[0];
  EXPECT_EQ(computed.reason(), answer.asked[0] + "  Continue Y/N ? N");
  answer.yes = true;
  EXPECT_TRUE(ComputeLoadedCase(r, units, solver, sink, answer).ok());

  // A gas whose composition gives no state is refused for the equation's
  // reason, not for the density the solver then lacks.
  LoadSample("GAS");
  r.gasComposition = {};
  r.gasComposition[0] = 100;
  r.inletTemperature = 900;
  sink.Clear();
  computed = ComputeLoadedCase(r, units, solver, sink, answer);
  EXPECT_EQ(computed.reason(), "Temperature 1173.15 K: beyond GERG-2008 range (60 to 700 K)");
  EXPECT_EQ(sink.Of(MessageKind::kRefusal),
            (std::vector<std::string>{"Temperature 1173.15 K: beyond GERG-2008 range (60 to 700 K)",
                                      "No solution: inlet density must be above 0"}));

  // What is missing before a computation, as the first thing missing.
  EXPECT_EQ(ReadyForCalculation(CaseRecord{}).reason(), "Enter the fluid before Compute");
  EXPECT_EQ(CalculatedResults(CaseRecord{}).reason(), "Enter the fluid before Compute");
}

TEST_F(Calculation, PrintingNeedsACalculatedCase) {
  LoadSample("WATER");
  EXPECT_FALSE(CaseCalculated(r)) << "a loaded case has no results yet";
  run.Enter();
  ASSERT_TRUE(run.Pass(In::kBeta).ok());
  EXPECT_TRUE(CaseCalculated(r));
  EXPECT_FALSE(CaseCalculated(CaseRecord{}));
}

}  // namespace
}  // namespace ventaro
