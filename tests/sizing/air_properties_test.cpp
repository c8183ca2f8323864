// The air of a case: its ranges, its moisture and the properties computed
// from them, with the published figures of the humid-air formulation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fluids/near_digits.h"
#include "sizing/fluid_physics.h"

namespace ventaro {
namespace {

using fluid_test::NearDigits;

CaseRecord AirAt(float basePressure, float baseTemperature, float inletPressure, float inletTemperature) {
  CaseRecord c;
  c.fluidType = FluidKind::kAir;
  c.basePressure = basePressure;
  c.baseTemperature = baseTemperature;
  c.inletPressure = inletPressure;
  c.inletTemperature = inletTemperature;
  return c;
}

TEST(AirProperties, HumidAirAndFirstUseFigures) {
  struct Case {
    const char* why;
    float baseTemperature, inletTemperature, dewpoint;
    const char *vapourPressure, *humidity, *molecularMass, *baseDensity, *inletDensity;
  };
  const Case cases[] = {
      {"humid air, dewpoint 10 deg C", 0, 20, 10, "1227", "0.007626", "28.827", "1.28666", "1.19861"},
      // The air screen on first use: 101325 Pa and 0 deg C everywhere, dewpoint 0 deg C.
      {"first use", 0, 0, 0, "610.8", "0.003773", "28.894", "1.28963", "1.28963"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.why);
    CaseRecord c = AirAt(101325, k.baseTemperature, 101325, k.inletTemperature);
    c.dewpointTemperature = k.dewpoint;
    CollectingSink sink;
    EXPECT_EQ(ComputeAir(c, MoistureInput::kDewpoint, sink), MoistureInput::kDewpoint);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_TRUE(NearDigits(c.vapourPressure, k.vapourPressure));
    EXPECT_TRUE(NearDigits(c.airHumidity, k.humidity));
    EXPECT_TRUE(NearDigits(c.molecularMass, k.molecularMass));
    EXPECT_TRUE(NearDigits(c.baseDensity, k.baseDensity));
    EXPECT_TRUE(NearDigits(c.inletDensity, k.inletDensity));
  }
  CaseRecord c = AirAt(101325, 0, 101325, 20);
  c.vapourPressure = 1227;
  ComputeAirProperties(c);
  EXPECT_TRUE(NearDigits(c.inletCompressibility, "0.99981"));
  EXPECT_TRUE(NearDigits(c.inletViscosity, "1.8326E-5"));
  EXPECT_TRUE(NearDigits(c.isentropicExponent, "1.40175"));
}

TEST(AirProperties, DryAirHasTheMolecularMassOfDryAir) {
  CaseRecord c = AirAt(101325, 15, 200000, 30);
  c.vapourPressure = 0;
  ComputeAirProperties(c);
  EXPECT_FLOAT_EQ(c.molecularMass, 28.96f);
  EXPECT_FLOAT_EQ(c.baseDensity, 28.96f / (22.414f * c.baseCompressibility));
}

TEST(AirProperties, RangesAreCorrectedWithTheirMessages) {
  struct Case {
    const char* why;
    float p, t, expectedP, expectedT;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"inside", 101325, 20, 101325, 20, {}},
      {"high pressure", 6E6, 20, 5E6, 20, {"High pressure corrected"}},
      {"low pressure", 500, 20, 1000, 20, {"Low pressure corrected"}},
      {"hot", 101325, 600, 101325, 500, {"High temperature corrected"}},
      {"cold", 101325, -150, 101325, -100, {"Low temperature corrected"}},
      {"all at once", 1E7, 1E4, 5E6, 500, {"High pressure corrected", "High temperature corrected"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.why);
    // The inlet state first, then the base state.
    CaseRecord c = AirAt(k.p, k.t, k.p, k.t);
    CollectingSink sink;
    CorrectAirRanges(c, sink);
    EXPECT_EQ(c.inletPressure, k.expectedP);
    EXPECT_EQ(c.inletTemperature, k.expectedT);
    EXPECT_EQ(c.basePressure, k.expectedP);
    EXPECT_EQ(c.baseTemperature, k.expectedT);
    std::vector<std::string> twice = k.messages;
    twice.insert(twice.end(), k.messages.begin(), k.messages.end());
    EXPECT_EQ(sink.messages, twice);
  }
}

TEST(AirProperties, MoistureSettlesFromItsDriverWithinTheLimits) {
  using M = MoistureInput;
  struct Case {
    const char* why;
    float p1, t1;
    M driver;
    float humidity, dewpoint;
    M expectedDriver;
    const char* expectedHumidity;  // to the digits given
    const char* expectedDewpoint;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"dewpoint drives", 101325, 20, M::kDewpoint, 0.05f, 10, M::kDewpoint, "0.007626", "10", {}},
      {"limits apply to the driven side too",
       101325,
       20,
       M::kDewpoint,
       0.5f,
       10,
       M::kDewpoint,
       "0.007626",
       "10",
       {"High humidity corrected"}},
      {"humidity drives", 101325, 20, M::kHumidity, 0.01f, -50, M::kHumidity, "0.01", "14.06", {}},
      {"humidity too high, then dewpoint above inlet",
       101325,
       40,
       M::kHumidity,
       0.2f,
       0,
       M::kDewpoint,
       "0.04883",
       "40",
       {"High humidity corrected", "High dewpoint corrected"}},
      {"humidity 0.1 below the inlet temperature",
       101325,
       60,
       M::kHumidity,
       0.2f,
       0,
       M::kHumidity,
       "0.1",
       "52.6",
       {"High humidity corrected"}},
      {"dewpoint above inlet",
       101325,
       20,
       M::kDewpoint,
       0,
       25,
       M::kDewpoint,
       "0.01468",
       "20",
       {"High dewpoint corrected"}},
      {"dewpoint above inlet, humidity then too high",
       101325,
       80,
       M::kDewpoint,
       0,
       90,
       M::kHumidity,
       "0.1",
       "52.6",
       {"High dewpoint corrected", "High humidity corrected"}},
      {"dewpoint vapour pressure above inlet pressure",
       101325,
       150,
       M::kDewpoint,
       0,
       120,
       M::kHumidity,
       "0.1",
       "52.6",
       {"High humidity corrected"}},
      {"low dewpoint", 101325, 20, M::kDewpoint, 0, -150, M::kDewpoint, "8.63E-9", "-100", {"Low dewpoint corrected"}},
      {"frost point from the humidity", 101325, 20, M::kHumidity, 0.001f, 5, M::kHumidity, "0.001", "-15.176", {}},
      {"frost point drives", 101325, 20, M::kDewpoint, 0, -40, M::kDewpoint, "7.9E-5", "-40", {}},
      {"humidity below the lowest frost point",
       101325,
       20,
       M::kHumidity,
       1e-10f,
       5,
       M::kDewpoint,
       "8.63E-9",
       "-100",
       {"Low dewpoint corrected"}},
      {"negative humidity", 101325, 20, M::kHumidity, -0.1f, 5, M::kHumidity, "0", "-100", {"Low humidity corrected"}},
      // Dry air has no dewpoint: it shows the lowest, and nothing is corrected.
      {"dry air", 101325, 20, M::kHumidity, 0, 5, M::kHumidity, "0", "-100", {}},
      {"NaN humidity", 101325, 20, M::kHumidity, NAN, 5, M::kHumidity, "0", "-100", {"Low humidity corrected"}},
      {"NaN dewpoint", 101325, 20, M::kDewpoint, 0, NAN, M::kDewpoint, "8.63E-9", "-100", {"Low dewpoint corrected"}},
      // At the lowest pressure the limit of 0.1 is a frost point of about -16.9 deg C.
      {"cold thin air, humidity drives", 1000, -10, M::kHumidity, 0.05f, -20, M::kHumidity, "0.05", "-23.369", {}},
      {"cold thin air, dewpoint at the inlet temperature",
       1000,
       -10,
       M::kDewpoint,
       0.05f,
       30,
       M::kHumidity,
       "0.1",
       "-16.902",
       {"High dewpoint corrected", "High humidity corrected"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.why);
    CaseRecord c = AirAt(101325, 0, k.p1, k.t1);
    c.airHumidity = k.humidity;
    c.dewpointTemperature = k.dewpoint;
    c.vapourPressure = -1;
    CollectingSink sink;
    EXPECT_EQ(SettleAirMoisture(c, k.driver, sink), k.expectedDriver);
    EXPECT_TRUE(NearDigits(c.airHumidity, k.expectedHumidity));
    EXPECT_TRUE(NearDigits(c.dewpointTemperature, k.expectedDewpoint));
    EXPECT_EQ(sink.messages, k.messages);
    // The vapour pressure always belongs to the humidity left.
    EXPECT_NEAR(c.vapourPressure / k.p1, c.airHumidity / (c.airHumidity + 0.6221f), 1e-6);
  }
}

// Where the frost point of the humidity limit lies far below the inlet temperature (1000 Pa,
// -10 deg C), every start settles within two rounds: each correction shown once (the humidity
// limit twice only when the entered humidity was above it too), the vapour pressure that of
// the humidity kept.
TEST(AirProperties, MoistureSettlesOnceInColdThinAir) {
  for (MoistureInput driver : {MoistureInput::kDewpoint, MoistureInput::kHumidity}) {
    for (float humidity : {0.0f, 1e-6f, 0.05f, 0.1f, 0.5f}) {
      for (float dewpoint : {-150.0f, -100.0f, -30.0f, -16.0f, -10.0f, 0.0f, 30.0f}) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(driver) << ", " << humidity << ", " << dewpoint);
        CaseRecord c = AirAt(101325, 0, 1000, -10);
        c.airHumidity = humidity;
        c.dewpointTemperature = dewpoint;
        CollectingSink sink;
        const MoistureInput settledDriver = SettleAirMoisture(c, driver, sink);
        const std::string highHumidity = "High humidity corrected";
        for (const std::string& text :
             {highHumidity, std::string("High dewpoint corrected"), std::string("Low dewpoint corrected")}) {
          const int allowed = text == highHumidity && humidity > 0.1f ? 2 : 1;
          EXPECT_LE(std::count(sink.messages.begin(), sink.messages.end(), text), allowed) << text;
        }
        EXPECT_GE(c.airHumidity, 0.0f);
        EXPECT_LE(c.airHumidity, 0.1f);
        EXPECT_GE(c.dewpointTemperature, -100.0f);
        EXPECT_LE(c.dewpointTemperature, -10.0f);
        EXPECT_NEAR(c.vapourPressure / 1000, c.airHumidity / (c.airHumidity + 0.6221f), 1e-6);
        // Settled: another pass changes nothing and says nothing.
        const CaseRecord settled = c;
        CollectingSink again;
        EXPECT_EQ(SettleAirMoisture(c, settledDriver, again), settledDriver);
        EXPECT_TRUE(again.messages.empty());
        EXPECT_EQ(c.airHumidity, settled.airHumidity);
        EXPECT_EQ(c.dewpointTemperature, settled.dewpointTemperature);
      }
    }
  }
}

TEST(AirProperties, NaNStatesCountAsTooLow) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  CaseRecord c = AirAt(nan, nan, nan, nan);
  CollectingSink sink;
  CorrectAirRanges(c, sink);
  EXPECT_EQ(c.inletPressure, 1000);
  EXPECT_EQ(c.inletTemperature, -100);
  EXPECT_EQ(c.basePressure, 1000);
  EXPECT_EQ(c.baseTemperature, -100);
  const std::vector<std::string> low = {"Low pressure corrected", "Low temperature corrected"};
  std::vector<std::string> twice = low;
  twice.insert(twice.end(), low.begin(), low.end());
  EXPECT_EQ(sink.messages, twice);
}

TEST(AirProperties, EveryResultIsFiniteForAnyState) {
  const float inf = std::numeric_limits<float>::infinity();
  const float values[] = {inf, -inf, 0.0f, -1.0f, -273.15f, 1.0f, 20.0f, 101325.0f, 1E30f, 3.4E38f};
  for (float a : values) {
    for (float b : values) {
      SCOPED_TRACE(::testing::Message() << a << ", " << b);
      CaseRecord c = AirAt(b, a, b, a);
      c.airHumidity = a;
      c.dewpointTemperature = b;
      CollectingSink sink;
      ComputeAir(c, MoistureInput::kHumidity, sink);
      for (float v :
           {c.airHumidity, c.dewpointTemperature, c.vapourPressure, c.baseCompressibility, c.inletCompressibility,
            c.molecularMass, c.baseDensity, c.inletDensity, c.inletViscosity, c.isentropicExponent})
        EXPECT_TRUE(std::isfinite(v));
      EXPECT_GE(c.airHumidity, 0.0f);
      EXPECT_LE(c.airHumidity, 0.1f);
    }
  }
}

}  // namespace
}  // namespace ventaro
