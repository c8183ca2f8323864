/*
 * Holds the water and steam property functions to published figures, then to the rules for input
 * outside their range. Some functions take Pa and deg C; the viscosity, the isentropic exponent
 * and the pressure curves take reduced values, so those tests first go through ReducedPressure and
 * ReducedTemperature. Expected figures are kept as text because NearDigits derives its tolerance
 * from the digits written, so adding or dropping a trailing digit changes how strict a check is.
 * The two range tests share one case type and one driver, and the last tests cover non-finite and
 * unevaluable input.
 */
#include "fluids/water_steam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "near_digits.h"

namespace ventaro {
namespace {

using fluid_test::NearDigits;

// The f suffixes matter: each literal is rounded to float before it widens to double, so kTc is
// not the 647.3 that the tables below divide by. Scaling results back with plain double literals
// would shift them by around the eighth digit.
constexpr double kPc = 22120000.0f;  // as the formulation uses it
constexpr double kTc = 647.3f;
constexpr double kT0 = 273.15f;

// Published values of the reduced functions at exact double inputs, good to about 1E-12.
TEST(Ifc67, ReducedFunctionsMatchPublishedValues) {
  // beta is 0 in the sat and L rows because the loop does not pass it to those curves.
  // relativeSlack is added to half a unit of the last digit: for 0.316103143817 the tolerance is
  // 5E-13 plus 1E-12 times the value, about 8.2E-13.
  struct Case {
    const char* function;
    double beta;
    double theta;
    const char* expected;
    double relativeSlack;
  };
  // The sat and L rows at 623.15 K differ by only 1.3E-9, yet their tolerance is about 8E-12, so
  // swapping the two curves would fail. The L row at theta 1.0 gives just eight digits and is held
  // to about 1.4E-8.
  const Case cases[] = {
      {"chi1", 3E6 / 22.12E6, 300 / 647.3, "0.316103143817", 1e-12},
      {"chi1", 80E6 / 22.12E6, 300 / 647.3, "0.306350921097", 1e-12},
      {"chi1", 3E6 / 22.12E6, 500 / 647.3, "0.379227578905", 1e-12},
      {"chi1", 0.5, 0.9, "0.453694579356", 1e-12},
      {"chi2", 3.5E3 / 22.12E6, 300 / 647.3, "12460.3853961", 1e-12},
      {"chi2", 3.5E3 / 22.12E6, 700 / 647.3, "29116.1676899", 1e-12},
      {"chi2", 30E6 / 22.12E6, 700 / 647.3, "1.71537081883", 5e-12},
      {"chi2", 0.5, 1.1, "8.15310254316", 5e-12},
      {"chi2", 3.5, 1.3, "0.978285619078", 5e-12},
      {"sat", 0, 273.15 / 647.3, "2.76130482088E-05", 1e-11},
      {"sat", 0, 300 / 647.3, "1.59689989043E-04", 1e-11},
      {"sat", 0, 373.15 / 647.3, "4.58070804572E-03", 1e-11},
      {"sat", 0, 500 / 647.3, "0.119331632945", 1e-11},
      {"sat", 0, 600 / 647.3, "0.558290697722", 1e-11},
      {"sat", 0, 623.15 / 647.3, "0.747519170722", 1e-11},
      {"L", 0, 623.15 / 647.3, "0.747519171974", 1e-11},
      {"L", 0, 1.0, "0.88692056", 1e-8},
      {"L", 0, 863.15 / 647.3, "4.5207956614", 1e-10},
  };
  for (const Case& c : cases) {
    // A std::string makes == compare characters, where two char pointers would compare addresses.
    // The last branch takes whatever name the others did not, so a new function needs its own
    // branch or it is evaluated as curve L.
    const std::string f = c.function;
    const double actual = f == "chi1"  ? Ifc67VolumeSubregion1(c.beta, c.theta)
                          : f == "chi2" ? Ifc67VolumeSubregion2(c.beta, c.theta)
                          : f == "sat"  ? SaturationPressureRatio(c.theta)
                                        : BoundaryPressureRatio(c.theta);
    // kDouble leaves out the half float step, which near 0.3 is about 1.5E-8 and would swamp the
    // twelve digits being checked.
    EXPECT_TRUE(NearDigits(actual, c.expected, fluid_test::Stored::kDouble, c.relativeSlack))
        << f << " at beta " << c.beta << ", theta " << c.theta;
  }
}

// With the default float storage, 999.8263 may be off by 5E-5 for its digits plus about 3E-5 for
// half a float step, so roughly 8E-5 in all.
TEST(WaterSteam, CompressedWaterDensityAndViscosity) {
  struct Case {
    float p, t;
    const char* density;
    const char* viscosity;
  };
  const Case cases[] = {
      {101325, 0, "999.8263", "1.791756E-03"},  {101325, 20, "998.3233", "1.002649E-03"},
      {101325, 80, "971.6601", "3.549668E-04"}, {1E6, 150, "917.0793", "1.820207E-04"},
      {1E7, 300, "715.3835", "8.638782E-05"},   {5E7, 100, "980.4126", "2.955616E-04"},
      {1E8, 20, "1039.890", "9.910301E-04"},    {1E8, 350, "760.5820", "9.549255E-05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.p << " Pa, " << c.t << " deg C");
    EXPECT_TRUE(NearDigits(WaterDensity(c.p, c.t), c.density));
    EXPECT_TRUE(NearDigits(
        WaterSteamViscosity(ReducedPressure(c.p), ReducedTemperature(c.t), "Y"), c.viscosity));
  }
}

TEST(WaterSteam, SuperheatedSteamDensityViscosityAndExponent) {
  struct Case {
    float p, t;
    const char* density;
    const char* viscosity;
    const char* kappa;
  };
  // 426.85 deg C is 700 K, since 426.85 + 273.15 = 700.
  const Case cases[] = {
      {1000, 20, "7.394919E-03", "9.729554E-06", "1.332286"},
      {101325, 100, "0.5977282", "1.227550E-05", "1.321357"},
      {400000, 160, "2.067362", "1.445926E-05", "1.309627"},
      {1E6, 250, "4.296487", "1.807043E-05", "1.295694"},
      {1E7, 400, "37.86708", "2.449009E-05", "1.275135"},
      {3E7, 426.85f, "183.9004", "3.153731E-05", "1.265598"},
      {5E7, 600, "163.6309", "3.927448E-05", "1.305827"},
      {1E8, 700, "282.8362", "5.168497E-05", "1.321180"},
      {1E8, 800, "230.3585", "5.193816E-05", "1.282507"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.p << " Pa, " << c.t << " deg C");
    // The viscosity and the exponent share these reduced values, while SteamDensity is given the
    // raw Pa and deg C.
    const double pr = ReducedPressure(c.p);
    const double theta = ReducedTemperature(c.t);
    EXPECT_TRUE(NearDigits(SteamDensity(c.p, c.t), c.density));
    EXPECT_TRUE(NearDigits(WaterSteamViscosity(pr, theta, "N"), c.viscosity));
    EXPECT_TRUE(NearDigits(SteamIsentropicExponent(pr, theta), c.kappa));
  }
}

// The liquid viscosity here is about 1.0E-3, so another flag has to lead to a visibly different
// result. YES shows that the whole text is matched rather than its first letter, and an empty flag
// does not mean liquid.
TEST(WaterSteam, LiquidFlagIsCaseInsensitiveYOnly) {
  const double pr = ReducedPressure(101325);
  const double theta = ReducedTemperature(20);
  const float water = WaterSteamViscosity(pr, theta, "Y");
  EXPECT_EQ(WaterSteamViscosity(pr, theta, "y"), water);
  EXPECT_NE(WaterSteamViscosity(pr, theta, "N"), water);
  EXPECT_NE(WaterSteamViscosity(pr, theta, "YES"), water);
  EXPECT_NE(WaterSteamViscosity(pr, theta, ""), water);
}

TEST(WaterSteam, SaturationLineAndItsInverse) {
  const std::pair<float, const char*> pressures[] = {
      {0, "610.8006"},    {10, "1226.987"},  {20, "2336.561"},  {50, "12335.27"},
      {100, "101325.3"},  {150, "475996.9"}, {200, "1554880"},  {250, "3977603"},
      {300, "8592693"},   {350, "16535125"},
  };
  // Multiplying the ratio by kPc gives Pa. A figure without decimals, such as 1554880, allows 0.5
  // Pa plus half a float step of 0.0625 Pa.
  for (const auto& [t, expected] : pressures)
    EXPECT_TRUE(NearDigits(SaturationPressureRatio(ReducedTemperature(t)) * kPc, expected))
        << t << " deg C";

  // The same curve read backwards: 100 deg C gives 101325.3 Pa above, so 101325 Pa has to come out
  // a trace lower, at 99.9999. The boundary test uses 16.54E6 Pa too and expects 350.0473, so
  // 350.0240 here also shows which curve was searched.
  const std::pair<float, const char*> temperatures[] = {
      {1000, "6.9828"},    {101325, "99.9999"},  {400000, "143.6231"},
      {1E6, "179.8844"},   {1E7, "310.9607"},    {16.54E6, "350.0240"},
  };
  for (const auto& [p, expected] : temperatures)
    EXPECT_TRUE(NearDigits(SaturationTemperature(p), expected)) << p << " Pa";
}

TEST(WaterSteam, BoundaryLAndItsInverse) {
  // The last pair ties in with the reduced table: the L ratio 4.5207956614 at 863.15 K, times
  // 22.12E6 Pa, is 1E8 Pa, and 863.15 K is 590 deg C.
  const std::pair<float, const char*> temperatures[] = {
      {16.54E6, "350.0473"}, {2E7, "376.6130"}, {5E7, "487.5439"}, {1E8, "590.0000"}};
  for (const auto& [p, expected] : temperatures)
    EXPECT_TRUE(NearDigits(BoundaryTemperature(p), expected)) << p << " Pa";
}

// The searches settle within 1E-8 of the root; the result rules put the answer just below
// the last point found under the target.
TEST(WaterSteam, InverseSearchesLandOnTheRoot) {
  // Each theta goes through the forward curve and back. The window allows 1E-9 above the start and
  // 2E-8 below it, the latter about 1.3E-5 K. Theta 0.99 is 640.8 K, already above the 623.15 K at
  // which the boundary values below begin.
  for (double theta : {300 / 647.3, 373.15 / 647.3, 500 / 647.3, 0.99}) {
    const double found = SaturationTemperatureRatio(SaturationPressureRatio(theta));
    EXPECT_LE(found, theta + 1e-9) << theta;
    EXPECT_GE(found, theta - 2e-8) << theta;
  }
  for (double theta : {623.15 / 647.3, 1.0, 863.15 / 647.3}) {
    const double found = BoundaryTemperatureRatio(BoundaryPressureRatio(theta));
    EXPECT_LE(found, theta + 1e-9) << theta;
    EXPECT_GE(found, theta - 2e-8) << theta;
  }
}

// Below 0 deg C the saturation search cannot step down: the dewpoint floor.
TEST(WaterSteam, SaturationSearchFloorsAtZeroCelsius) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The first ratio belongs to 260 K, which is -13.15 deg C; the others are tiny, zero, negative
  // and not a number. NaN makes every ordered comparison false, so a search that steers by
  // comparisons must still end, and end on the floor.
  for (double pr : {SaturationPressureRatio(260 / 647.3), 1e-9, 0.0, -1.0, nan}) {
    const double theta = SaturationTemperatureRatio(pr);
    // The upper bound of 1E-4 deg C equals about 1.5E-7 in theta, wide enough for the search's
    // settling error of about 1E-8.
    const double celsius = theta * kTc - kT0;
    EXPECT_GE(celsius, 0.0) << pr;
    EXPECT_LT(celsius, 1e-4) << pr;
  }
}

TEST(WaterSteam, ExampleValues) {
  const double pr = ReducedPressure(101325);
  const double theta = ReducedTemperature(20);
  EXPECT_TRUE(NearDigits(WaterDensity(101325, 20), "998.32"));
  EXPECT_TRUE(NearDigits(WaterDensity(1E7, 300), "715.4"));
  EXPECT_TRUE(NearDigits(WaterSteamViscosity(pr, theta, "Y"), "1.0026E-3"));
  EXPECT_TRUE(NearDigits(SaturationTemperature(101325), "100.00"));
  // The two curves all but meet at 350 deg C: their ratios differ by some 0.03 Pa once scaled, so
  // both give 16.535 MPa.
  EXPECT_TRUE(NearDigits(SaturationPressureRatio(ReducedTemperature(350)) * kPc / 1E6, "16.535"));
  EXPECT_TRUE(NearDigits(BoundaryPressureRatio(ReducedTemperature(350)) * kPc / 1E6, "16.535"));
  // Both roundings must fit the full figure 2.067362: they allow 5E-4 and 5E-5, and the value
  // misses them by 3.6E-4 and 3.8E-5.
  EXPECT_TRUE(NearDigits(SteamDensity(400000, 160), "2.067"));
  EXPECT_TRUE(NearDigits(SteamDensity(400000, 160), "2.0674"));
  const double prSteam = ReducedPressure(400000);
  const double thetaSteam = ReducedTemperature(160);
  EXPECT_TRUE(NearDigits(SteamIsentropicExponent(prSteam, thetaSteam), "1.3096"));
  EXPECT_TRUE(NearDigits(WaterSteamViscosity(prSteam, thetaSteam, "N"), "1.446E-5"));
  EXPECT_TRUE(NearDigits(SaturationTemperature(400000), "143.6"));
  EXPECT_TRUE(NearDigits(BoundaryTemperature(2E7), "376.6"));
}

TEST(WaterSteam, ExitCoefficients) {
  EXPECT_TRUE(NearDigits(WaterDensityTemperatureCoefficient(101325, 20), "-9.20962E-05"));
  // One decimal with exponent -5 gives a half unit of 5E-7, and -9.20962E-05 is only about 1E-7
  // away.
  EXPECT_TRUE(NearDigits(WaterDensityTemperatureCoefficient(101325, 20), "-9.2E-5"));
  // The signs are part of the check: steam gets thinner when heated and denser when compressed.
  const DensityCoefficients steam = SteamDensityCoefficients(400000, 160);
  EXPECT_TRUE(NearDigits(steam.densityTemperatureCoefficient, "-1.294788E-03"));
  EXPECT_TRUE(NearDigits(steam.densityPressureCoefficient, "1.293139E-06"));
  EXPECT_TRUE(NearDigits(steam.densityTemperatureCoefficient, "-1.295E-3"));
  EXPECT_TRUE(NearDigits(steam.densityPressureCoefficient, "1.293E-6"));
}

// Water is densest near 4 deg C: at and below 10 deg C the step goes upward (4 -> 8 deg C,
// density falling), above it downward (12 -> 8 deg C, density rising towards 12 - 4).
TEST(WaterSteam, WaterCoefficientStepsUpNearFreezing) {
  const float at4 = WaterDensityTemperatureCoefficient(101325, 4);
  const double rho4 = WaterDensity(101325, 4);
  // The 4 degree difference is divided by 8 times the density at the requested temperature, not at
  // the far end of the step, which gives half the relative density change per degree.
  EXPECT_FLOAT_EQ(at4, (WaterDensity(101325, 8) - rho4) / (8 * rho4));
  EXPECT_LT(at4, 0);
  const double rho10 = WaterDensity(101325, 10);
  EXPECT_FLOAT_EQ(WaterDensityTemperatureCoefficient(101325, 10),
                  (WaterDensity(101325, 14) - rho10) / (8 * rho10));
  // Together with the check at 10 deg C this pins the switch between the two directions. The
  // operands swap places with the step, so the result keeps the sign of a change with rising
  // temperature.
  const double rho11 = WaterDensity(101325, 11);
  EXPECT_FLOAT_EQ(WaterDensityTemperatureCoefficient(101325, 11),
                  (rho11 - WaterDensity(101325, 7)) / (8 * rho11));
}

// expectedP is compared exactly, because a corrected pressure lands on a limit and an accepted one
// is left untouched. The messages must match in number and order, and an empty list demands
// silence.
struct RangeCase {
  const char* name;
  float p, t;
  float expectedP;
  const char* expectedT;  // to the digits the text gives
  std::vector<std::string> messages;
};

void CheckRange(void (*correct)(float&, float&, MessageSink&), const RangeCase& c) {
  SCOPED_TRACE(c.name);
  // The corrections write through their references, so they work on copies and the case keeps its
  // input.
  float p = c.p;
  float t = c.t;
  CollectingSink sink;
  correct(p, t, sink);
  // This also catches a NaN left in place, since NaN equals nothing.
  EXPECT_EQ(p, c.expectedP);
  EXPECT_TRUE(NearDigits(t, c.expectedT));
  EXPECT_EQ(sink.messages, c.messages);
}

TEST(WaterSteam, CorrectWaterRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Pressure is settled before temperature, because the temperature limit follows from the
  // corrected pressure: 500 Pa is raised to 1000 Pa, whose saturation temperature is 6.9828 deg C,
  // so 20 deg C is then too hot. At 16.54E6 Pa the limit is still the saturation line; at 2E7 Pa
  // it is 350 deg C.
  const RangeCase cases[] = {
      {"inside", 101325, 20, 101325, "20", {}},
      {"above 350 at high pressure", 2E7, 380, 2E7, "350", {"High temperature corrected"}},
      {"above saturation", 101325, 120, 101325, "99.9999", {"High temperature corrected"}},
      {"split pressure uses saturation", 16.54E6, 360, 16.54E6, "350.0240",
       {"High temperature corrected"}},
      {"low pressure", 500, 5, 1000, "5", {"Low pressure corrected"}},
      {"low pressure lowers the limit", 500, 20, 1000, "6.9828",
       {"Low pressure corrected", "High temperature corrected"}},
      {"high pressure", 2E8, 20, 1E8, "20", {"Pressure > 1000 bar corrected"}},
      {"negative temperature", 101325, -5, 101325, "0", {"Negative temperature corrected"}},
      {"zero pressure", 0, 20, 1000, "6.9828",
       {"Low pressure corrected", "High temperature corrected"}},
      {"not a number", nan, nan, 1000, "0",
       {"Low pressure corrected", "Negative temperature corrected"}},
      {"infinite", inf, inf, 1E8, "350",
       {"Pressure > 1000 bar corrected", "High temperature corrected"}},
  };
  for (const RangeCase& c : cases) CheckRange(CorrectWaterRange, c);
}

TEST(WaterSteam, CorrectSteamRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // For steam the curve is the lower limit, saturation at 400000 Pa and boundary L at 2E7 Pa, with
  // 800 deg C on top. A temperature exactly on the limit must pass without a message, which the
  // dry saturated row checks. A negative temperature is reported only as low, unlike for water.
  const RangeCase cases[] = {
      {"inside", 400000, 160, 400000, "160", {}},
      {"below saturation", 400000, 120, 400000, "143.6231", {"Low temperature corrected"}},
      {"dry saturated stays", 400000, SaturationTemperature(400000), 400000, "143.6231", {}},
      {"below boundary L", 2E7, 300, 2E7, "376.6130", {"Low temperature corrected"}},
      {"negative temperature silently to 0 first", 400000, -5, 400000, "143.6231",
       {"Low temperature corrected"}},
      {"too hot", 1E6, 900, 1E6, "800", {"High temperature corrected"}},
      {"low pressure", 500, 100, 1000, "100", {"Low pressure corrected"}},
      {"high pressure", 1E9, 700, 1E8, "700", {"Pressure > 1000 bar corrected"}},
      {"not a number", nan, nan, 1000, "6.9828",
       {"Low pressure corrected", "Low temperature corrected"}},
  };
  for (const RangeCase& c : cases) CheckRange(CorrectSteamRange, c);
}

// Any input gives a finite result; the searches return for every target.
TEST(WaterSteam, EveryFunctionIsFiniteForAnyInput) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each value serves in turn as Pa, deg C and reduced quantity, and the inner loop pairs it with
  // every value, 289 pairs in all.
  const float values[] = {nan,  inf,   -inf,  0.0f, -0.0f, -1.0f, -1E5f, 1E-30f, 1.0f,
                          20.0f, 350.0f, 374.0f, 1E4f, 1E8f, 1E12f, 3.4E38f, -3.4E38f};
  for (float a : values) {
    EXPECT_TRUE(std::isfinite(SaturationTemperature(a))) << a;
    EXPECT_TRUE(std::isfinite(BoundaryTemperature(a))) << a;
    EXPECT_TRUE(std::isfinite(SaturationTemperatureRatio(a))) << a;
    EXPECT_TRUE(std::isfinite(BoundaryTemperatureRatio(a))) << a;
    EXPECT_TRUE(std::isfinite(SaturationPressureRatio(a))) << a;
    EXPECT_TRUE(std::isfinite(BoundaryPressureRatio(a))) << a;
    EXPECT_TRUE(std::isfinite(WaterDensityTemperatureCoefficient(a, a))) << a;
    for (float b : values) {
      SCOPED_TRACE(::testing::Message() << a << ", " << b);
      const double pr = ReducedPressure(a);
      const double theta = ReducedTemperature(b);
      EXPECT_TRUE(std::isfinite(Ifc67VolumeSubregion1(a, b)));
      EXPECT_TRUE(std::isfinite(Ifc67VolumeSubregion2(a, b)));
      EXPECT_TRUE(std::isfinite(WaterDensity(a, b)));
      EXPECT_TRUE(std::isfinite(SteamDensity(a, b)));
      EXPECT_TRUE(std::isfinite(WaterSteamViscosity(pr, theta, "Y")));
      EXPECT_TRUE(std::isfinite(WaterSteamViscosity(pr, theta, "N")));
      EXPECT_TRUE(std::isfinite(SteamIsentropicExponent(pr, theta)));
      const DensityCoefficients steam = SteamDensityCoefficients(a, b);
      EXPECT_TRUE(std::isfinite(steam.densityPressureCoefficient));
      EXPECT_TRUE(std::isfinite(steam.densityTemperatureCoefficient));
      // Fresh copies are needed before each correction, since the previous one has overwritten
      // them.
      float p = a, t = b;
      CollectingSink sink;
      CorrectWaterRange(p, t, sink);
      EXPECT_TRUE(std::isfinite(p) && std::isfinite(t));
      // Finite is enough for raw input, where a density of 0 may stand for no answer. After the
      // correction the state must be one the equation can evaluate, so 0 is a failure here.
      EXPECT_GT(WaterDensity(p, t), 0);
      p = a, t = b;
      CorrectSteamRange(p, t, sink);
      EXPECT_TRUE(std::isfinite(p) && std::isfinite(t));
      EXPECT_GT(SteamDensity(p, t), 0);
    }
  }
}

// Outside its subregion an equation that cannot be evaluated says so with 0.
TEST(WaterSteam, UnevaluableStatesGiveZero) {
  EXPECT_EQ(WaterDensity(101325, 370), 0.0f);  // no real root in the subregion-1 volume
  // A NaN pressure must not travel on into the result; it ends in the same exact 0 as a state
  // without a root.
  EXPECT_EQ(WaterDensity(std::numeric_limits<float>::quiet_NaN(), 20), 0.0f);
  EXPECT_EQ(SteamDensity(0, 160), 0.0f);
}

}  // namespace
}  // namespace ventaro
