// The flow points of page 2 and of the calculator, without a screen.
#include <gtest/gtest.h>

#include <cmath>

#include "sizing/calculation.h"
#include "sizing/flow_point.h"
#include "fixtures/sample_case.h"

namespace ventaro {
namespace {

class FlowPointTest : public SampleCaseTest {
 protected:
  void Calculate(const char* name) {
    LoadSample(name);
    struct Yes : Questions {
      bool AskContinue(std::string_view) override { return true; }
    } yes;
    ASSERT_TRUE(ComputeLoadedCase(r, units, solver, sink, yes).ok()) << name;
    sink.Clear();
  }
  CaseRecord& r = caseRecord;
  CollectingSink sink;
};

TEST_F(FlowPointTest, EachTypedQuantityOfTheSamePointGivesTheSamePoint) {
  // Half the full-scale flow typed five ways: the calculator and page 2
  // (at a quarter of the dp) agree on the flow, and on its uncertainty
  // where both take it at the same Reynolds number.
  for (const char* name : {"WATER", "OIL", "STEAM", "AIR", "GAS"}) {
    Calculate(name);
    const FlowPoint page2 = ComputeFlowPoint(r, solver, sink, 0.25f, context);
    struct Typed {
      CalculatorInput input;
      void (*set)(CalculatorPoint&, const CaseRecord&, const FlowPoint&);
    };
    const Typed typed[] = {
        {CalculatorInput::kFlowFraction, [](CalculatorPoint& p, const CaseRecord&, const FlowPoint&) {
           p.flowFraction = 0.5f;
         }},
        {CalculatorInput::kIndicatedFlow, [](CalculatorPoint& p, const CaseRecord& c, const FlowPoint&) {
           p.indicatedFlow = 0.5f * c.fullScaleFlow;
         }},
        {CalculatorInput::kDiffPressureFraction, [](CalculatorPoint& p, const CaseRecord&, const FlowPoint&) {
           p.dpFraction = 0.25f;
         }},
        {CalculatorInput::kDiffPressure, [](CalculatorPoint& p, const CaseRecord& c, const FlowPoint&) {
           p.diffPressure = 0.25f * c.fullScaleDiffPressure;
         }},
        {CalculatorInput::kRealFlow, [](CalculatorPoint& p, const CaseRecord&, const FlowPoint& pt) {
           p.realFlow = pt.realFlow;
         }},
    };
    for (const Typed& t : typed) {
      const int which = static_cast<int>(t.input);
      CalculatorPoint p;
      p.realFlow = r.fullScaleFlow;
      p.diffPressure = r.fullScaleDiffPressure;
      t.set(p, r, page2);
      RecalculatePoint(p, t.input, r, solver, sink);
      EXPECT_NEAR(p.diffPressure, page2.dp, 2e-5f * page2.dp) << name << " " << which;
      EXPECT_NEAR(p.realFlow, page2.realFlow, 2e-6f * page2.realFlow) << name << " " << which;
      EXPECT_NEAR(p.flowFraction, 0.5f, 2e-6f) << name << " " << which;
      EXPECT_NEAR(p.indicatedFlow, page2.indicatedFlow, 2e-6f * page2.indicatedFlow) << name << " " << which;
      EXPECT_NEAR(p.reynoldsForC, page2.reynoldsUsed, 2e-6f * page2.reynoldsUsed) << name << " " << which;
      if (page2.reynoldsUsed == page2.reynolds) {
        EXPECT_NEAR(p.sFlow, page2.sFlow, 1e-5f) << name << " " << which;
        EXPECT_NEAR(p.sDp, page2.sDp, 1e-4f) << name << " " << which;
      }
    }
  }
}

TEST_F(FlowPointTest, TypedQuantitiesAreBroughtIntoTheCalculatorsRange) {
  Calculate("WATER");
  struct Case {
    CalculatorInput input;
    float typed;  // as a fraction of its full-scale value
    float wantFlowFraction;
  };
  const Case cases[] = {
      {CalculatorInput::kFlowFraction, 0.05f, 0.1f},
      {CalculatorInput::kIndicatedFlow, 0.02f, 0.1f},
      {CalculatorInput::kDiffPressureFraction, 0.005f, 0.1f},
      {CalculatorInput::kDiffPressure, 0.001f, 0.1f},
  };
  for (const Case& c : cases) {
    CalculatorPoint p;
    p.flowFraction = p.dpFraction = c.typed;
    p.indicatedFlow = c.typed * r.fullScaleFlow;
    p.diffPressure = c.typed * r.fullScaleDiffPressure;
    RecalculatePoint(p, c.input, r, solver, sink);
    EXPECT_NEAR(p.flowFraction, c.wantFlowFraction, 1e-6f) << static_cast<int>(c.input);
  }

  // A real flow above what the largest dp can give stops at that dp.
  CalculatorPoint p;
  p.realFlow = 100 * r.fullScaleFlow;
  p.diffPressure = r.fullScaleDiffPressure;
  RecalculatePoint(p, CalculatorInput::kRealFlow, r, solver, sink);
  EXPECT_NEAR(p.diffPressure, r.maxDiffPressure, 1e-5f * r.maxDiffPressure);
  EXPECT_LT(p.realFlow, 100 * r.fullScaleFlow);
}

}  // namespace
}  // namespace ventaro
