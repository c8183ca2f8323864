/*
 * Checks the humid-air and gas-density functions against worked numbers, limits and extreme input.
 * The humid-air tests follow the data path: a dewpoint or a humidity gives a vapour pressure,
 * which joins the base and inlet states to give molecular mass, densities and the other air
 * properties. The two correction functions are driven from tables, since they change their
 * arguments in place and report what they changed, in order, to a sink. Pressures are in Pa and
 * temperatures in deg C. The tests share no state, so their order does not matter.
 */
#include "fluids/air_gas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fluids/water_steam.h"
#include "near_digits.h"

namespace ventaro {
namespace {

using fluid_test::NearDigits;

TEST(AirGas, AirCorrelations) {
  EXPECT_TRUE(NearDigits(AirCompressibility(101325, 20), "0.99981"));
  EXPECT_TRUE(NearDigits(AirViscosity(20), "1.8326E-5"));
  // At 20 deg C the uncapped k0 would be 1.408, so it is held at 1.4; the remaining 0.00175 is
  // what the pressure adds.
  EXPECT_TRUE(NearDigits(AirIsentropicExponent(101325, 20), "1.40175"));
}

// k0 = 1.41 - t/10000 is capped at 1.4, which it reaches at 100 deg C; at zero pressure the
// exponent is k0 alone.
TEST(AirGas, IsentropicExponentCapsAtOnePointFour) {
  EXPECT_FLOAT_EQ(AirIsentropicExponent(0, 20), 1.4f);
  EXPECT_FLOAT_EQ(AirIsentropicExponent(0, 100), 1.4f);
  // Above 100 deg C the cap no longer acts: 1.41 - 300/10000 = 1.38.
  EXPECT_FLOAT_EQ(AirIsentropicExponent(0, 300), 1.41f - 0.03f);
}

TEST(AirGas, HumidAirExample) {
  // Humidity follows from the vapour pressure as 0.6221 pv / (p - pv): 0.6221 * 1227 / (101325 -
  // 1227) = 0.007626.
  const HumidityResult humid = HumidityFromDewpoint(10, 101325);
  EXPECT_TRUE(NearDigits(humid.vapourPressure, "1227"));
  EXPECT_TRUE(NearDigits(humid.humidity, "0.007626"));
  const AirProperties air = ComputeAirProperties(101325, 0, 101325, 20, humid.vapourPressure);
  EXPECT_TRUE(NearDigits(air.molecularMass, "28.827"));
  EXPECT_TRUE(NearDigits(air.baseDensity, "1.28666"));
  EXPECT_TRUE(NearDigits(air.inletDensity, "1.19861"));
  // These last three values equal the ones AirCorrelations expects at the same pressure and
  // temperature: to the digits given, moisture changes the molecular mass and densities but not
  // these.
  EXPECT_TRUE(NearDigits(air.inletCompressibility, "0.99981"));
  EXPECT_TRUE(NearDigits(air.inletViscosity, "1.8326E-5"));
  EXPECT_TRUE(NearDigits(air.isentropicExponent, "1.40175"));
}

TEST(AirGas, DewpointFromHumidity) {
  // The inverse relation is pv = p x / (x + 0.6221), here 101325 * 0.01 / 0.6321 = 1603 Pa; the
  // dewpoint is then the temperature at which that is the saturation pressure.
  const DewpointResult humid = DewpointFromHumidity(0.01f, 101325);
  EXPECT_TRUE(NearDigits(humid.vapourPressure, "1603"));
  EXPECT_TRUE(NearDigits(humid.dewpoint, "14.06"));
  // The round trip lands back on the dewpoint.
  const HumidityResult back = HumidityFromDewpoint(humid.dewpoint, 101325);
  EXPECT_NEAR(back.humidity, 0.01f, 1e-8);
}

TEST(AirGas, DryAirAndTheDewpointFloor) {
  const DewpointResult dry = DewpointFromHumidity(0, 101325);
  EXPECT_EQ(dry.vapourPressure, 0.0f);
  // Saturation at 0 deg C is already 610.8 Pa, so a smaller vapour pressure has no dewpoint at or
  // above zero. The result may stop slightly above the floor, hence a narrow band rather than
  // equality. A humidity of 1E-4 gives about 16 Pa and ends in the same band.
  EXPECT_GE(dry.dewpoint, 0.0f);
  EXPECT_LT(dry.dewpoint, 1e-4f);
  EXPECT_FLOAT_EQ(HumidAirMolecularMass(0, 101325), 28.96f);
  const AirProperties air = ComputeAirProperties(101325, 15, 200000, 30, 0);
  EXPECT_FLOAT_EQ(air.baseDensity, 28.96f / (22.414f * air.baseCompressibility));
  // A humidity too small for a dewpoint at or above 0 deg C still floors there.
  EXPECT_LT(DewpointFromHumidity(1e-4f, 101325).dewpoint, 1e-4f);
}

// Air screen on first use: 101325 Pa and 0 deg C everywhere, dewpoint 0 deg C.
TEST(AirGas, FirstUseValues) {
  const HumidityResult humid = HumidityFromDewpoint(0, 101325);
  EXPECT_TRUE(NearDigits(humid.vapourPressure, "610.8"));
  EXPECT_TRUE(NearDigits(humid.humidity, "0.003773"));
  // Base and inlet states are the same here, so the two densities must agree as well.
  const AirProperties air = ComputeAirProperties(101325, 0, 101325, 0, humid.vapourPressure);
  EXPECT_TRUE(NearDigits(air.molecularMass, "28.894"));
  EXPECT_TRUE(NearDigits(air.baseDensity, "1.28963"));
  EXPECT_TRUE(NearDigits(air.inletDensity, "1.28963"));

  GasDensityState gas;
  gas.molecularMass = 28.96f;
  // With both compressibilities 1 the base density is simply 28.96 / 22.414 = 1.29205, a little
  // above the humid value, because water vapour lowers the molecular mass.
  gas = GasDensities(GasDriver::kMolecularMass, 101325, 0, 101325, 0, 1, 1, gas);
  EXPECT_TRUE(NearDigits(gas.baseDensity, "1.29205"));
  EXPECT_TRUE(NearDigits(gas.inletDensity, "1.29205"));
}

TEST(AirGas, GasDensityDrivers) {
  // The three fields are deliberately inconsistent, so a result that used a field other than the
  // driving one would show. The driving value itself must come back unchanged, hence the exact
  // comparisons for it below.
  GasDensityState given;
  given.molecularMass = 99;  // ignored unless it drives
  given.baseDensity = 2.0f;
  given.inletDensity = 7;
  // Base density drives: M = rhob Zb 22.414, inlet density scaled from it.
  GasDensityState s = GasDensities(GasDriver::kBaseDensity, 101325, 0, 202650, 0, 1, 1, given);
  EXPECT_TRUE(NearDigits(s.molecularMass, "44.828"));
  EXPECT_EQ(s.baseDensity, 2.0f);
  // Twice the base pressure at the same temperature and compressibility doubles the density: 2 *
  // 202650 / 101325 = 4. The 7 passed in is overwritten.
  EXPECT_FLOAT_EQ(s.inletDensity, 4.0f);

  // Inlet density drives; at equal base and inlet conditions base density equals it.
  given.inletDensity = 3.5f;
  s = GasDensities(GasDriver::kInletDensity, 150000, 40, 150000, 40, 0.95f, 0.95f, given);
  EXPECT_FLOAT_EQ(s.baseDensity, 3.5f);
  EXPECT_EQ(s.inletDensity, 3.5f);
  EXPECT_FLOAT_EQ(s.molecularMass, 3.5f * 0.95f * 22.414f);

  // Inlet density back to base with every ratio: (pb/p1)(T1/Tb)(Z1/Zb).
  given.inletDensity = 4;
  // An inlet at 273.15 deg C is at twice the absolute temperature of a 0 deg C base, which keeps
  // the ratios round: 4 * 0.25 * 2 * 0.8 = 1.6.
  s = GasDensities(GasDriver::kInletDensity, 100000, 0, 400000, 273.15f, 1.0f, 0.8f, given);
  EXPECT_FLOAT_EQ(s.baseDensity, 4 * 0.25f * 2.0f * 0.8f);

  // Molecular mass drives, with compressibilities: rho1 = rhob (p1/pb)(Tb/T1)(Zb/Z1).
  given.molecularMass = 28.96f;
  s = GasDensities(GasDriver::kMolecularMass, 101325, 0, 303975, 273.15f, 0.9f, 1.2f, given);
  EXPECT_FLOAT_EQ(s.baseDensity, 28.96f / (0.9f * 22.414f));
  // The factors are pressure 303975 / 101325 = 3, temperature 273.15 / 546.3 = 0.5 and
  // compressibility 0.9 / 1.2 = 0.75, so the inlet density is 1.125 times the base density.
  EXPECT_FLOAT_EQ(s.inletDensity, s.baseDensity * 3.0f * 0.5f * 0.75f);
  EXPECT_EQ(s.molecularMass, 28.96f);
}

// Density goes with p / (T Z): for a gas with fixed compressibilities the coefficients reduce
// to -1/(2 (T1 + 10)) and 1/(2 p1); air also follows its compressibility to the shifted states.
// The densities are stored as floats, which leaves about 1E-5 relative in the coefficients.
TEST(AirGas, ExitCoefficients) {
  // The shifts are 10 K up and 10000 Pa down, divided by 20 and 20000. With fixed compressibility,
  // (T1 / (T1 + 10) - 1) / 20 = -1 / (2 (T1 + 10)), and 10000 / (200000 * 20000) = 1 / 400000.
  const DensityCoefficients gas = GasDensityCoefficients(101325, 0, 200000, 20, 1, 0.9f, 1.3f);
  EXPECT_NEAR(gas.densityTemperatureCoefficient, -0.5 / 303.15, 1e-5 * 0.5 / 303.15);
  EXPECT_NEAR(gas.densityPressureCoefficient, 1.0 / 400000, 1e-5 / 400000);

  const double t1 = 20 + 273.15f;
  const double z1 = AirCompressibility(101325, 20);
  // Density ratio between 30 and 20 deg C at constant pressure, with the compressibility taken
  // anew at the hotter state. The next line does the same for 101325 - 10000 = 91325 Pa at
  // constant temperature.
  const double hotter = (t1 * z1 / ((t1 + 10) * AirCompressibility(101325, 30)) - 1) / 20;
  const double lower = (1 - 91325 * z1 / (101325 * AirCompressibility(91325, 20))) / 20000;
  const DensityCoefficients air = AirDensityCoefficients(101325, 0, 101325, 20, 28.96f);
  EXPECT_NEAR(air.densityTemperatureCoefficient, hotter, 1e-5 * std::fabs(hotter));
  EXPECT_NEAR(air.densityPressureCoefficient, lower, 1e-5 * lower);
  // Both inlets are at 20 deg C, so with fixed compressibility the two temperature coefficients
  // would agree. The gap shows that air really uses its own compressibility at the shifted state.
  EXPECT_GT(std::fabs(air.densityTemperatureCoefficient - gas.densityTemperatureCoefficient),
            1e-6);
}

// One row of input state, corrected state and the messages in the order they must arrive, pressure
// before temperature.
struct AirRangeCase {
  const char* name;
  float p, t, expectedP, expectedT;
  std::vector<std::string> messages;
};

TEST(AirGas, CorrectAirRange) {
  // Comparisons with NaN are false, so a plain "below the limit" check would let it through; the
  // table requires it to end at the lower limits, 1000 Pa and -100 deg C.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const AirRangeCase cases[] = {
      {"inside", 101325, 20, 101325, 20, {}},
      {"high pressure", 6E6, 20, 5E6, 20, {"High pressure corrected"}},
      {"low pressure", 500, 20, 1000, 20, {"Low pressure corrected"}},
      {"hot", 101325, 600, 101325, 500, {"High temperature corrected"}},
      {"cold", 101325, -150, 101325, -100, {"Low temperature corrected"}},
      {"not a number", nan, nan, 1000, -100, {"Low pressure corrected", "Low temperature corrected"}},
      {"all at once", 1E7, 1E4, 5E6, 500, {"High pressure corrected", "High temperature corrected"}},
  };
  for (const AirRangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The correction works in place, so it gets copies of the constant row. The fresh sink keeps
    // messages of earlier rows out of the comparison.
    float p = c.p, t = c.t;
    CollectingSink sink;
    CorrectAirRange(p, t, sink);
    EXPECT_EQ(p, c.expectedP);
    EXPECT_EQ(t, c.expectedT);
    EXPECT_EQ(sink.messages, c.messages);
  }
}

// Marker 6 means the humidity drives and the dewpoint is computed from it; with 0 or 5 the
// dewpoint drives. The expected marker can differ from the given one, because a limit hit on the
// driven side makes that side the driver.
struct MoistureCase {
  const char* name;
  float p1, t1;
  int marker;
  float humidity, dewpoint;
  int expectedMarker;
  const char* expectedHumidity;  // to the digits given
  const char* expectedDewpoint;
  std::vector<std::string> messages;
};

TEST(AirGas, CorrectAirMoisture) {
  // Example at 40 deg C: humidity 0.2 is cut to 0.1, whose dewpoint of 52.6 lies above the inlet
  // temperature. The dewpoint is therefore set to 40 and takes over as driver, marker 5, giving
  // humidity 0.04883. At 60 deg C the 52.6 is allowed and the humidity stays the driver.
  const MoistureCase cases[] = {
      {"dewpoint drives", 101325, 20, 0, 0.05f, 10, 0, "0.007626", "10", {}},
      {"limits apply to the driven side too", 101325, 20, 0, 0.5f, 10, 0, "0.007626", "10",
       {"High humidity corrected"}},
      {"humidity drives", 101325, 20, 6, 0.01f, -50, 6, "0.01", "14.06", {}},
      {"humidity too high, then dewpoint above inlet", 101325, 40, 6, 0.2f, 0, 5, "0.04883",
       "40", {"High humidity corrected", "High dewpoint corrected"}},
      {"humidity 0.1 below the inlet temperature", 101325, 60, 6, 0.2f, 0, 6, "0.1", "52.6",
       {"High humidity corrected"}},
      {"dewpoint above inlet", 101325, 20, 5, 0, 25, 5, "0.01468", "20",
       {"High dewpoint corrected"}},
      {"dewpoint above inlet, humidity then too high", 101325, 80, 5, 0, 90, 6, "0.1", "52.6",
       {"High dewpoint corrected", "High humidity corrected"}},
      {"dewpoint vapour pressure above inlet pressure", 101325, 150, 5, 0, 120, 6, "0.1", "52.6",
       {"High humidity corrected"}},
      {"low dewpoint", 101325, 20, 5, 0, -150, 5, "2E-8", "-100", {"Low dewpoint corrected"}},
      {"negative humidity", 101325, 20, 6, -0.1f, 5, 6, "0", "0.0000",
       {"Low humidity corrected"}},
      {"dry air", 101325, 20, 6, 0, 5, 6, "0", "0.0000", {}},
  };
  for (const MoistureCase& c : cases) {
    SCOPED_TRACE(c.name);
    int marker = c.marker;
    // The impossible start value of -1 makes the vapour pressure check below fail if the function
    // leaves it unset, even in the dry rows, where zero is expected.
    float humidity = c.humidity, dewpoint = c.dewpoint, vapourPressure = -1;
    CollectingSink sink;
    CorrectAirMoisture(c.p1, c.t1, marker, humidity, dewpoint, vapourPressure, sink);
    EXPECT_EQ(marker, c.expectedMarker);
    EXPECT_TRUE(NearDigits(humidity, c.expectedHumidity));
    EXPECT_TRUE(NearDigits(dewpoint, c.expectedDewpoint));
    EXPECT_EQ(sink.messages, c.messages);
    // The vapour pressure always belongs to the humidity left.
    EXPECT_NEAR(vapourPressure / c.p1, humidity / (humidity + 0.6221f), 1e-6);
  }
}

// At low pressure below 0 deg C the humidity limit needs a dewpoint under the 0 deg C floor of
// the saturation search; the loop stops with the humidity-driven state instead of cycling.
TEST(AirGas, MoistureLoopEndsBelowTheDewpointFloor) {
  // Humidity 0.1 at 1000 Pa needs about 138.5 Pa of vapour, far below the 610.8 Pa at 0 deg C, so
  // its dewpoint is floored at 0, above the -10 inlet. Setting the dewpoint to -10 would push the
  // humidity over 0.1 again. Both starting drivers must end in the same state.
  for (int marker0 : {5, 6}) {
    int marker = marker0;
    float humidity = 0.05f, dewpoint = 30, vapourPressure = 0;
    CollectingSink sink;
    CorrectAirMoisture(1000, -10, marker, humidity, dewpoint, vapourPressure, sink);
    EXPECT_EQ(marker, 6);
    EXPECT_FLOAT_EQ(humidity, 0.1f);
    EXPECT_NEAR(vapourPressure, 1000 * 0.1 / 0.7221, 1e-3);
    // The bound on messages shows that the two corrections do not keep alternating and reporting.
    EXPECT_LE(sink.messages.size(), 3u);
  }
}

TEST(AirGas, EveryFunctionIsFiniteForAnyInput) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Besides NaN and the infinities, -273.15 makes the absolute temperature zero, a possible
  // divisor, and the values near the float maximum overflow when multiplied.
  const float values[] = {nan, inf, -inf, 0.0f, -1.0f, -273.15f, 1.0f, 20.0f, 101325.0f, 1E30f, 3.4E38f};
  auto finite = [](float v) { return std::isfinite(v); };
  for (float a : values) {
    EXPECT_TRUE(finite(AirViscosity(a))) << a;
    for (float b : values) {
      SCOPED_TRACE(::testing::Message() << a << ", " << b);
      EXPECT_TRUE(finite(AirCompressibility(a, b)));
      EXPECT_TRUE(finite(AirIsentropicExponent(a, b)));
      const HumidityResult h = HumidityFromDewpoint(a, b);
      EXPECT_TRUE(finite(h.vapourPressure) && finite(h.humidity));
      const DewpointResult d = DewpointFromHumidity(a, b);
      EXPECT_TRUE(finite(d.vapourPressure) && finite(d.dewpoint));
      EXPECT_TRUE(finite(HumidAirMolecularMass(a, b)));
      // Pressures and temperatures are filled from the same two values in mixed order, so a
      // pressure may be negative or a temperature enormous.
      const AirProperties air = ComputeAirProperties(a, b, b, a, a);
      for (float v : {air.baseCompressibility, air.inletCompressibility, air.molecularMass,
                      air.baseDensity, air.inletDensity, air.inletViscosity, air.isentropicExponent})
        EXPECT_TRUE(finite(v));
      for (GasDriver driver : {GasDriver::kMolecularMass, GasDriver::kBaseDensity, GasDriver::kInletDensity}) {
        const GasDensityState s = GasDensities(driver, a, b, b, a, a, b, {a, b, a});
        EXPECT_TRUE(finite(s.molecularMass) && finite(s.baseDensity) && finite(s.inletDensity));
      }
      for (const DensityCoefficients& k : {AirDensityCoefficients(a, b, b, a, a),
                                           GasDensityCoefficients(a, b, b, a, a, b, a)})
        EXPECT_TRUE(finite(k.densityPressureCoefficient) && finite(k.densityTemperatureCoefficient));
      float p = a, t = b, humidity = a, dewpoint = b, pv = 0;
      int marker = 6;
      CollectingSink sink;
      // The range correction runs first, so the moisture correction sees a pressure and
      // temperature within limits, while humidity and dewpoint still arrive raw. Whatever they
      // were, the humidity must end between 0 and 0.1.
      CorrectAirRange(p, t, sink);
      CorrectAirMoisture(p, t, marker, humidity, dewpoint, pv, sink);
      EXPECT_TRUE(finite(humidity) && finite(dewpoint) && finite(pv));
      EXPECT_GE(humidity, 0.0f);
      EXPECT_LE(humidity, 0.1f);
    }
  }
}

}  // namespace
}  // namespace ventaro
