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
  const HumidityResult humid = HumidityFromDewpoint(10, 101325);
  EXPECT_TRUE(NearDigits(humid.vapourPressure, "1227"));
  EXPECT_TRUE(NearDigits(humid.humidity, "0.007626"));
  EXPECT_TRUE(NearDigits(HumidAirMolecularMass(humid.vapourPressure, 101325), "28.827"));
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

// The sublimation equation against the check value of its release (230 K) and a value of its
// tables, and against the independent equation of Murphy and Koop (Q. J. R. Meteorol. Soc. 131
// (2005) 1539, eq. 7), which agrees within 0.11 % down to -100 deg C; a wrong coefficient
// or exponent is far outside that.
TEST(AirGas, SublimationPressureOverIce) {
  EXPECT_TRUE(NearDigits(SublimationPressure(230), "8.947352740", fluid_test::Stored::kDouble));
  EXPECT_TRUE(NearDigits(SublimationPressure(263.15), "259.874", fluid_test::Stored::kDouble));
  EXPECT_TRUE(NearDigits(SublimationPressure(273.16), "611.657", fluid_test::Stored::kDouble));
  for (double kelvin = 173.15; kelvin <= 273.16; kelvin += 5) {
    const double murphyKoop = std::exp(9.550426 - 5723.265 / kelvin + 3.53068 * std::log(kelvin) - 0.00728332 * kelvin);
    EXPECT_NEAR(SublimationPressure(kelvin) / murphyKoop, 1.0, 0.0011) << kelvin;
    EXPECT_NEAR(SublimationTemperature(SublimationPressure(kelvin)), kelvin, 1e-9) << kelvin;
  }
  EXPECT_NEAR(SublimationTemperature(10), 230.961, 0.0005);
  // No pressure, or none to speak of, is the equation's lower end.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double p : {0.0, -1.0, nan, 1e-300}) EXPECT_EQ(SublimationTemperature(p), 50) << p;
  EXPECT_EQ(SublimationPressure(nan), 0);
}

// Dewpoint and humidity round-trip over the whole range of the air screen, the frost point
// below 0 deg C included, at the lowest, an ordinary and the highest inlet pressure.
TEST(AirGas, DewpointAndHumidityRoundTrip) {
  for (float p1 : {1000.0f, 101325.0f, 5E6f}) {
    for (float dewpoint : {-100.0f, -60.0f, -40.0f, -20.5f, -10.0f, -1.0f, -0.02f, 0.0f, 0.5f, 10.0f, 60.0f}) {
      SCOPED_TRACE(::testing::Message() << p1 << " Pa, " << dewpoint << " deg C");
      const HumidityResult h = HumidityFromDewpoint(dewpoint, p1);
      if (h.vapourPressure >= p1) continue;  // no humidity at 1000 Pa above about 7 deg C
      const DewpointResult d = DewpointFromHumidity(h.humidity, p1);
      EXPECT_NEAR(d.dewpoint, dewpoint, 2e-4);
      EXPECT_NEAR(d.vapourPressure / h.vapourPressure, 1.0, 1e-6);
      EXPECT_EQ(d.dewpoint < 0, dewpoint < 0);
    }
  }
  // Over ice at -10 deg C (259.87 Pa), not over water (about 286 Pa).
  EXPECT_TRUE(NearDigits(HumidityFromDewpoint(-10, 101325).vapourPressure, "259.87"));
  EXPECT_TRUE(NearDigits(DewpointFromHumidity(0.001f, 101325).dewpoint, "-15.176"));
}

// At 0 deg C the water line gives 610.8 Pa and ice 611.15 Pa: the frost points of the last
// 0.008 K below 0 deg C come back as 0 deg C, no further off.
TEST(AirGas, DewpointsAroundZeroCelsius) {
  for (float dewpoint : {-0.01f, -0.007f, -0.004f, -0.001f, 0.0f, 0.001f}) {
    const DewpointResult d = DewpointFromHumidity(HumidityFromDewpoint(dewpoint, 101325).humidity, 101325);
    EXPECT_NEAR(d.dewpoint, dewpoint, 0.008f) << dewpoint;
  }
  EXPECT_LT(DewpointFromHumidity(HumidityFromDewpoint(-0.01f, 101325).humidity, 101325).dewpoint, 0.0f);
}

TEST(AirGas, DryAir) {
  const DewpointResult dry = DewpointFromHumidity(0, 101325);
  EXPECT_EQ(dry.vapourPressure, 0.0f);
  EXPECT_NEAR(dry.dewpoint, -223.15f, 1e-4);
  EXPECT_FLOAT_EQ(HumidAirMolecularMass(0, 101325), 28.96f);
}

// Air screen on first use: 101325 Pa and 0 deg C everywhere, dewpoint 0 deg C.
TEST(AirGas, FirstUseValues) {
  const HumidityResult humid = HumidityFromDewpoint(0, 101325);
  EXPECT_TRUE(NearDigits(humid.vapourPressure, "610.8"));
  EXPECT_TRUE(NearDigits(humid.humidity, "0.003773"));
  EXPECT_TRUE(NearDigits(HumidAirMolecularMass(humid.vapourPressure, 101325), "28.894"));

  GasDensityState gas;
  gas.molecularMass = 28.96f;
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
  const DensityCoefficients gas = GasDensityCoefficients(101325, 0, 200000, 20, 1, 0.9f, 1.3f);
  EXPECT_NEAR(gas.densityTemperatureCoefficient, -0.5 / 303.15, 1e-5 * 0.5 / 303.15);
  EXPECT_NEAR(gas.densityPressureCoefficient, 1.0 / 400000, 1e-5 / 400000);

  const double t1 = 20 + 273.15f;
  const double z1 = AirCompressibility(101325, 20);
  const double hotter = (t1 * z1 / ((t1 + 10) * AirCompressibility(101325, 30)) - 1) / 20;
  const double lower = (1 - 91325 * z1 / (101325 * AirCompressibility(91325, 20))) / 20000;
  const DensityCoefficients air = AirDensityCoefficients(101325, 0, 101325, 20, 28.96f);
  EXPECT_NEAR(air.densityTemperatureCoefficient, hotter, 1e-5 * std::fabs(hotter));
  EXPECT_NEAR(air.densityPressureCoefficient, lower, 1e-5 * lower);
  EXPECT_GT(std::fabs(air.densityTemperatureCoefficient - gas.densityTemperatureCoefficient), 1e-6);
}

TEST(AirGas, EveryFunctionIsFiniteForAnyInput) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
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
      for (GasDriver driver : {GasDriver::kMolecularMass, GasDriver::kBaseDensity, GasDriver::kInletDensity}) {
        const GasDensityState s = GasDensities(driver, a, b, b, a, a, b, {a, b, a});
        EXPECT_TRUE(finite(s.molecularMass) && finite(s.baseDensity) && finite(s.inletDensity));
      }
      for (const DensityCoefficients& k :
           {AirDensityCoefficients(a, b, b, a, a), GasDensityCoefficients(a, b, b, a, a, b, a)})
        EXPECT_TRUE(finite(k.densityPressureCoefficient) && finite(k.densityTemperatureCoefficient));
    }
  }
}

}  // namespace
}  // namespace ventaro
