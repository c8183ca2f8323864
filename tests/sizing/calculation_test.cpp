// The recomputation on the case record, without a screen.
#include <gtest/gtest.h>

#include "sizing/calculation.h"
#include "fixtures/screen_fixture.h"

namespace ventaro {
namespace {

class Calculation : public ScreenFixture {
 protected:
  CaseRecord& r = program.caseRecord;
  CollectingSink sink;
  MainCalculationRun run{r, program.solver, sink};
};

TEST_F(Calculation, RefusedPassesKeepTheLastGoodValues) {
  struct Case {
    const char* why;
    CalcMode mode;
    int line;
    void (*spoil)(CaseRecord&);
    const char* message;
  };
  const Case cases[] = {
      {"beta outside the device while the flow is solved", CalcMode::kComputeFlow, 5,
       [](CaseRecord& c) { c.workingBeta = 0.9f; }, "Beta wrong"},
      {"beta outside the device while the dp is solved", CalcMode::kComputeDiffPressure, 4,
       [](CaseRecord& c) { c.workingBeta = 0.1f; }, "Beta wrong"},
      {"full-scale dp above the limit while the bore is solved", CalcMode::kComputeBore, 4,
       [](CaseRecord& c) { c.fullScaleDiffPressure = 2 * c.maxDiffPressure; }, "DiffFS wrong"},
      {"full-scale dp above the limit while the flow is solved", CalcMode::kComputeFlow, 7,
       [](CaseRecord& c) { c.fullScaleDiffPressure = 2 * c.maxDiffPressure; }, "DiffFS wrong"},
      {"bore typed as 0", CalcMode::kComputeFlow, 8, [](CaseRecord& c) { c.normalBore = 0; },
       "Bore diameter must be above 0"},
  };
  for (const Case& c : cases) {
    LoadSample("WATER");
    run.Enter();
    ASSERT_TRUE(run.Pass(6));
    const CaseRecord good = r;
    run.mode = c.mode;
    c.spoil(r);
    sink.messages.clear();
    EXPECT_FALSE(run.Pass(c.line)) << c.why;
    EXPECT_EQ(sink.messages, std::vector<std::string>{c.message}) << c.why;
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
  EXPECT_FALSE(run.Pass(6));
  EXPECT_EQ(sink.messages, std::vector<std::string>{"DiffFS wrong"});
  EXPECT_EQ(r.fullScaleFlow, 0);
  EXPECT_FALSE(CaseCalculated(r));
  struct Asked : Questions {
    int count = 0;
    bool AskContinue(std::string_view) override { return ++count, true; }
  } asked;
  sink.messages.clear();
  EXPECT_TRUE(run.Leave(asked, program.units));
  EXPECT_EQ(asked.count, 0) << "no limit questions about results that do not exist";
  EXPECT_TRUE(sink.messages.empty());
  // Editing line 5 brings it back to the limit and computes the flow.
  EXPECT_TRUE(run.Pass(5));
  EXPECT_EQ(r.fullScaleDiffPressure, 500000);
  EXPECT_TRUE(CaseCalculated(r));
}

TEST_F(Calculation, CaseFileValuesThatWouldBreakTheSolverAreRefusedOrBroughtIntoRange) {
  LoadSample("WATER");
  r.fullScaleDiffPressure = -25000;
  run.Enter();
  EXPECT_FALSE(run.Pass(6));
  EXPECT_EQ(sink.messages, std::vector<std::string>{"Full scale diff.press. must be above 0"});
  EXPECT_EQ(r.calcFlow, 0);

  LoadSample("WATER");
  r.calcFlowRatio = -2;
  r.calcDiffPressureRatio = 4;
  run.Enter();
  EXPECT_TRUE(run.Pass(6));
  EXPECT_EQ(r.calcFlowRatio, 0.3f);
  EXPECT_EQ(r.calcDiffPressureRatio, 1.0f);
}

TEST_F(Calculation, ComputeDiffPressureRaisesBetaToKeepTheDpWithinTheLimit) {
  LoadSample("WATER");
  run.Enter();
  ASSERT_TRUE(run.Pass(6));
  const float flow = r.fullScaleFlow;
  run.mode = CalcMode::kComputeDiffPressure;
  r.workingBeta = 0.2f;  // far too small a bore for this flow at 5 bar
  sink.messages.clear();
  ASSERT_TRUE(run.Pass(6));
  EXPECT_EQ(sink.messages, std::vector<std::string>{"Too low beta corrected"});
  EXPECT_GT(r.workingBeta, 0.2f);
  EXPECT_NEAR(r.fullScaleDiffPressure, r.maxDiffPressure, 0.001f * r.maxDiffPressure);
  EXPECT_NEAR(r.fullScaleFlow, flow, 1e-5f * flow);
}

TEST_F(Calculation, AFlowSolvedAndSolvedBackGivesTheSameState) {
  // Flow from dp (the first pass), then in ComputeBore beta back from flow and dp.
  LoadSample("OIL");
  run.Enter();
  ASSERT_TRUE(run.Pass(6));
  const CaseRecord first = r;
  run.mode = CalcMode::kComputeBore;
  ASSERT_TRUE(run.Pass(5));
  EXPECT_NEAR(r.workingBeta, first.workingBeta, 1e-6f);
  EXPECT_NEAR(r.dischargeCoefficient, first.dischargeCoefficient, 1e-6f);
  EXPECT_NEAR(r.calcFlow, first.calcFlow, 1e-6f * first.calcFlow);
}

TEST_F(Calculation, PrintingNeedsACalculatedCase) {
  LoadSample("WATER");
  EXPECT_FALSE(CaseCalculated(r)) << "a loaded case has no results yet";
  run.Enter();
  ASSERT_TRUE(run.Pass(6));
  EXPECT_TRUE(CaseCalculated(r));
  EXPECT_FALSE(CaseCalculated(CaseRecord{}));
}

}  // namespace
}  // namespace ventaro
