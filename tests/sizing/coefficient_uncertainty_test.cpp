// The uncertainties of C and epsilon as the sheet combines and prints them.
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "engine/device_table.h"
#include "engine/uncertainty_2003.h"
#include "fixtures/test_data.h"
#include "formats/case_file.h"
#include "sizing/flow_point.h"
#include "sizing/calculation.h"
#include "sizing/edition_results.h"

namespace ventaro {
namespace {

// One standard deviation each: the 1980 figures as they are, the 2003 ones
// (stated at 95 %) halved; a liquid's epsilon (exactly 1) has none.
TEST(CaseCoefficientUncertainties, OneStandardDeviationAndNoneForALiquidsEpsilon) {
  struct Case {
    FluidKind fluid;
    DeviceKind device;
    float beta;
  };
  const Case cases[] = {
      {FluidKind::kWater, DeviceKind::kFlangeTaps, 0.5f},    {FluidKind::kWater, DeviceKind::kVenturiNozzle, 0.75f},
      {FluidKind::kLiquid, DeviceKind::kCornerTaps, 0.7f},   {FluidKind::kLiquid, DeviceKind::kVenturiB, 0.6f},
      {FluidKind::kSteam, DeviceKind::kRadiusTaps, 0.65f},   {FluidKind::kAir, DeviceKind::kIsaNozzle, 0.7f},
      {FluidKind::kGas, DeviceKind::kVenturiNozzle, 0.75f},  {FluidKind::kGas, DeviceKind::kLongRadiusNozzle, 0.4f},
  };
  const float p1 = 5E5f, dp = 5E4f, reD = 2E5f, d = 0.1f, kappa = 1.3f;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fluid " << FluidCode(c.fluid) << " device " << DeviceCode(c.device));
    CaseRecord r;
    r.fluidType = c.fluid;
    r.deviceType = c.device;
    r.workingBeta = c.beta;
    r.inletPressure = p1;
    r.pipeDiameter = d;
    r.isentropicExponent = kappa;
    const bool liquid = IsLiquid(c.fluid);

    const ComputeContext old{Edition::k1980}, now{Edition::k2003};
    r.limits = LoadDeviceLimits(c.device, old);
    const CoefficientUncertainty u1980 = CaseCoefficientUncertainties(r, dp, reD, old);
    const CoefficientUncertainty e1980 = CoefficientUncertainties(c.beta, p1, dp, reD, c.device);
    EXPECT_EQ(u1980.c, e1980.c);
    EXPECT_EQ(u1980.epsilon, liquid ? 0.0f : e1980.epsilon);
    EXPECT_GT(e1980.epsilon, 0) << "the standard's rule gives epsilon a figure";

    r.limits = LoadDeviceLimits(c.device, now);
    const CoefficientUncertainty u2003 = CaseCoefficientUncertainties(r, dp, reD, now);
    const CoefficientUncertainty e2003 =
        CoefficientUncertainties2003(c.beta, p1, dp, reD, d, kappa, FluidKind::kGas, c.device);
    EXPECT_FLOAT_EQ(u2003.c, e2003.c / 2);
    EXPECT_FLOAT_EQ(u2003.epsilon, liquid ? 0.0f : e2003.epsilon / 2);
  }
}

// Water through a venturi nozzle at a dp of 96 % of the inlet pressure: the
// flow's deviation is that of the other terms (2 % or less), not the 50 % that
// an uncertainty of an epsilon of exactly 1 would make it, in both editions.
TEST(CaseCoefficientUncertainties, WaterVenturiNozzleAtHighDpKeepsItsFlowDeviation) {
  for (Edition edition : {Edition::k1980, Edition::k2003}) {
    SCOPED_TRACE(EditionName(edition));
    CaseFileRead read = ReadCaseFile(ReadWholeFile(TestDataDir() / "WATER.CAS"));
    ASSERT_TRUE(read.ok);
    CaseRecord& r = read.record;
    r.deviceType = DeviceKind::kVenturiNozzle;
    const ComputeContext context{edition};
    r.limits = LoadDeviceLimits(r.deviceType, context);
    r.workingBeta = 0.775f;
    r.fullScaleDiffPressure = 0.96f * r.inletPressure;
    FlowSolver solver;
    CollectingSink sink;
    struct : Questions {
      bool AskContinue(std::string_view) override { return true; }
    } yes;
    ASSERT_TRUE(ComputeLoadedCase(r, read.units, solver, sink, yes, context).ok());
    const std::array<FlowPoint, 4> points = ComputeFlowPoints(r, solver, sink, context);
    for (const FlowPoint& pt : points) EXPECT_EQ(pt.sEps, 0);
    EXPECT_GT(points[0].sFlow, 0.5f);
    EXPECT_LT(points[0].sFlow, 3.0f);
  }
}

}  // namespace
}  // namespace ventaro
