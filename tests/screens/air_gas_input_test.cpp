#include <gtest/gtest.h>

#include <cmath>

#include "screens/actions.h"
#include "sizing/fluid_physics.h"
#include "screens/fluid_screens.h"
#include "fixtures/input_screen_fixture.h"

namespace ventaro {
namespace {

class AirGasInputTest : public InputScreenTest {};

TEST_F(AirGasInputTest, AirFirstUse) {
  console.Type("R");  // "Air"
  console.Press({keys::kPgDn, keys::kPgDn});
  ASSERT_TRUE(Run([&] { FluidInput(program); }));
  EXPECT_EQ(c.inletPressure, 101325);
  EXPECT_EQ(c.basePressure, 101325);
  EXPECT_EQ(c.inletTemperature, 0);
  EXPECT_EQ(c.dewpointTemperature, 0);
  EXPECT_NEAR(c.vapourPressure, 610.8, 0.2);
  EXPECT_NEAR(c.airHumidity, 0.003773, 0.000002);
  EXPECT_NEAR(c.molecularMass, 28.894, 0.001);
  EXPECT_NEAR(c.baseDensity, 1.28963, 0.00002);
  EXPECT_NEAR(c.inletDensity, 1.28963, 0.00002);
  EXPECT_EQ(c.baseDensitySdev, 0);
  EXPECT_TRUE(console.messages.empty());
}

TEST_F(AirGasInputTest, AirScreenLayout) {
  console.Type("R");
  ASSERT_FALSE(Run([&] { FluidInput(program); }));
  EXPECT_NE(Row(3).find("Air properties input"), std::string::npos);
  EXPECT_EQ(At(10, 10, 27), "Air humidity  kg/kg dry air");
  EXPECT_EQ(At(15, 36, 7), "kg/kmol");
  EXPECT_EQ(At(18, 10, 14), "Vapor pressure");
  EXPECT_EQ(At(18, 36, 2), "Pa");
  EXPECT_EQ(At(22, 7, 12), "volume flow ");
  EXPECT_EQ(CursorLine(), 1);
}

// A humidity above 0.1 is cut to 0.1 (a 32-bit 0.1, so it is not "too high"
// again); its dewpoint above the inlet temperature is then cut as well and
// the humidity recomputed from it.
TEST_F(AirGasInputTest, HumidityAboveTheLimitThenDewpointCut) {
  c.inletPressure = 101325;
  c.basePressure = 101325;
  c.inletTemperature = 40;
  Down(5);
  TypeValue("0.2");
  console.Press({keys::kEnter, keys::kPgDn});
  ASSERT_TRUE(Run([&] { AirInput(program); }));
  EXPECT_EQ(console.messages, (std::vector<std::string>{"High humidity corrected", "High dewpoint corrected"}));
  EXPECT_NEAR(c.dewpointTemperature, 40, 1E-4);
  EXPECT_NEAR(c.airHumidity, 0.0489, 0.0005);
}

TEST_F(AirGasInputTest, HumidityCutToTheLimitIsNotTooHighAgain) {
  c.inletPressure = 101325;
  c.basePressure = 101325;
  c.inletTemperature = 60;  // the dewpoint of 0.1 (about 52.6 deg C) fits
  Down(5);
  TypeValue("0.2");
  console.Press({keys::kEnter, keys::kPgDn});
  ASSERT_TRUE(Run([&] { AirInput(program); }));
  EXPECT_EQ(console.messages, std::vector<std::string>{"High humidity corrected"});
  EXPECT_EQ(c.airHumidity, 0.1f);
  EXPECT_NEAR(c.dewpointTemperature, 52.6, 0.1);
}

TEST_F(AirGasInputTest, AirRangeCorrections) {
  struct Case {
    int line;
    const char* typed;
    const char* message;
    float* field;
    float expected;
  };
  const Case cases[] = {
      {1, "6E6", "High pressure corrected", &c.inletPressure, 5E6f},
      {3, "500", "Low pressure corrected", &c.basePressure, 1000},
      {2, "600", "High temperature corrected", &c.inletTemperature, 500},
      {4, "-150", "Low temperature corrected", &c.baseTemperature, -100},
      {5, "30", "High dewpoint corrected", &c.dewpointTemperature, 20},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    c.inletPressure = c.basePressure = 101325;
    c.inletTemperature = 20;
    c.baseTemperature = 0;
    c.dewpointTemperature = 10;
    console.messages.clear();
    Down(k.line - 1);
    TypeValue(k.typed);
    console.Press({keys::kEnter, keys::kPgDn});
    ASSERT_TRUE(Run([&] { AirInput(program); }));
    EXPECT_EQ(console.messages, std::vector<std::string>{k.message});
    EXPECT_EQ(*k.field, k.expected);
  }
}

// In psi the minimum 1000 Pa shows as 0.145038. Read back, the line's
// unrounded display value (0.14503774 psi) is the value the screen showed, not
// a typed one: converted back it would be 999.99994 Pa, below the minimum,
// and the correction would come back on every later pass. (The base
// pressure: at an inlet pressure of 1000 Pa no dewpoint above 0 deg C holds.)
TEST_F(AirGasInputTest, APressureCorrectedInPsiStaysCorrectedOnLaterPasses) {
  program.units.pressureUnit = "psi";
  program.units.pressureFactor = 6.894757E+3f;
  program.units.temperatureUnit = "deg F";
  c.inletPressure = c.basePressure = 101325;
  c.inletTemperature = 20;
  c.baseTemperature = 0;
  c.dewpointTemperature = 10;
  Down(2);
  TypeValue("0.1");
  console.Press(keys::kEnter);
  // Lines 4, 5 and back up to 1, a pass at each (the dewpoint stays the driver).
  console.Press({keys::kDown, keys::kDown, keys::kEnter, keys::kUp, keys::kUp, keys::kUp, keys::kUp,
                 keys::kEnter, keys::kPgDn});
  ASSERT_TRUE(Run([&] { AirInput(program); }));
  EXPECT_EQ(console.messages, std::vector<std::string>{"Low pressure corrected"});
  EXPECT_EQ(c.basePressure, 1000);
  // The lines never typed in keep their stored values exactly.
  EXPECT_EQ(c.inletPressure, 101325);
  EXPECT_EQ(c.inletTemperature, 20);
  EXPECT_EQ(c.baseTemperature, 0);
  EXPECT_EQ(c.dewpointTemperature, 10);
}

TEST_F(AirGasInputTest, HumidityDriverIsKeptBetweenVisits) {
  c.inletPressure = c.basePressure = 101325;
  c.inletTemperature = 30;
  Down(5);
  TypeValue("0.01");
  console.Press(keys::kPgDn);
  ASSERT_TRUE(Run([&] { AirInput(program); }));
  EXPECT_EQ(program.memory.fluid.airMoistureInput, MoistureInput::kHumidity);
  EXPECT_NEAR(c.dewpointTemperature, 14.06, 0.05);

  // A new inlet pressure: the humidity stays and the dewpoint follows.
  c.inletPressure = 200000;
  console.Press(keys::kPgDn);
  ASSERT_TRUE(Run([&] { AirInput(program); }));
  EXPECT_NEAR(c.airHumidity, 0.01, 1E-6);
  EXPECT_GT(c.dewpointTemperature, 20);
}

TEST_F(AirGasInputTest, DryAirAndExitCoefficients) {
  c.inletPressure = c.basePressure = 101325;
  c.inletTemperature = 20;
  Down(5);
  TypeValue("0");
  console.Press(keys::kPgDn);
  ASSERT_TRUE(Run([&] { AirInput(program); }));
  EXPECT_EQ(c.airHumidity, 0);
  EXPECT_NEAR(c.molecularMass, 28.96, 0.0005);
  EXPECT_EQ(c.dewpointTemperature, -100);  // the lowest the screen takes
  EXPECT_TRUE(console.messages.empty());
  // Close to an ideal gas: -1/(2 T) per K and 1/(2 p) per Pa.
  EXPECT_NEAR(c.densityTemperatureCoefficient, -1 / (2 * (293.15 + 10)), 1E-5);
  EXPECT_NEAR(c.densityPressureCoefficient, 1 / (2 * 101325.0), 2E-7);
}

TEST_F(AirGasInputTest, GasFirstUse) {
  console.Type("T");  // "Gas"
  console.Press({keys::kPgDn, keys::kPgDn});
  ASSERT_TRUE(Run([&] { FluidInput(program); }));
  EXPECT_EQ(c.molecularMass, 28.96f);
  EXPECT_EQ(c.baseCompressibility, 1);
  EXPECT_EQ(c.inletCompressibility, 1);
  EXPECT_EQ(c.inletPressure, 101325);
  EXPECT_EQ(c.basePressure, 101325);
  EXPECT_NEAR(c.baseDensity, 1.29205, 0.00001);
  EXPECT_NEAR(c.inletDensity, 1.29205, 0.00001);
  EXPECT_EQ(c.inletViscosity, 1.7E-5f);
  EXPECT_EQ(c.isentropicExponent, 1.4f);
  EXPECT_EQ(c.baseDensitySdev, 2);
  EXPECT_EQ(c.inletPressureSdev, 0.5f);
}

TEST_F(AirGasInputTest, GasStartsOnInletPressureAndCyclesAllTwelveLines) {
  console.Press(keys::kUp);
  ASSERT_FALSE(Run([&] { GasInput(program); }));
  EXPECT_NE(Row(3).find("Gas data input"), std::string::npos);
  EXPECT_EQ(At(16, 10, 25), "Base density standard dev");
  EXPECT_EQ(CursorLine(), 4);
  Down(9);  // 4 -> 12 -> 1
  ASSERT_FALSE(Run([&] { GasInput(program); }));
  EXPECT_EQ(CursorLine(), 2);
}

TEST_F(AirGasInputTest, GasDriversFollowTheLastEditedLine) {
  // Base density on line 4.
  console.Press(keys::kUp);
  TypeValue("2.0");
  console.Press({keys::kEnter, keys::kPgDn});
  ASSERT_TRUE(Run([&] { GasInput(program); }));
  EXPECT_NEAR(c.molecularMass, 44.828, 0.0005);
  EXPECT_NEAR(c.inletDensity, 2.0, 1E-6);

  // The next visit drives from the molecular mass again; inlet density on line 8.
  c.inletPressure = 202650;
  Down(3);
  TypeValue("4.0");
  console.Press({keys::kEnter, keys::kPgDn});
  ASSERT_TRUE(Run([&] { GasInput(program); }));
  EXPECT_NEAR(c.baseDensity, 2.0, 1E-5);
  EXPECT_NEAR(c.molecularMass, 44.828, 0.001);

  // A sdev typed on line 12 reaches the case.
  Down(7);
  TypeValue("3.5");
  console.Press(keys::kPgDn);
  ASSERT_TRUE(Run([&] { GasInput(program); }));
  EXPECT_EQ(c.baseDensitySdev, 3.5f);
}

TEST_F(AirGasInputTest, NegativeGasPressuresBecomePositiveWithABeep) {
  TypeValue("-200000");
  console.Press(keys::kEnter);
  Down(8);  // 5 -> 1
  TypeValue("-50000");
  console.Press({keys::kEnter, keys::kPgDn});
  ASSERT_TRUE(Run([&] { GasInput(program); }));
  EXPECT_EQ(c.inletPressure, 200000);
  EXPECT_EQ(c.basePressure, 50000);
  EXPECT_EQ(console.bells(), 2);
  EXPECT_TRUE(console.messages.empty());

  // Below 1000 Pa: raised, with a beep for the sign and one for the limit.
  c.inletPressure = -500;
  console.Press(keys::kPgDn);
  ASSERT_TRUE(Run([&] { GasInput(program); }));
  EXPECT_EQ(c.inletPressure, 1000);
  EXPECT_EQ(console.bells(), 4);
}

TEST_F(AirGasInputTest, GasRefusesAnExponentOfOneOrLess) {
  for (const char* typed : {"1", ".8", "0", "-1.3"}) {
    SCOPED_TRACE(typed);
    console.messages.clear();
    c.isentropicExponent = 1.31f;
    Down(6);
    TypeValue(typed);
    console.Press({keys::kEnter, keys::kPgDn});
    ASSERT_TRUE(Run([&] { GasInput(program); }));
    EXPECT_EQ(c.isentropicExponent, 1.31f);
    EXPECT_EQ(console.messages, std::vector<std::string>{"Isentropic exponent must be above 1"});
  }
  Down(6);
  TypeValue("1.001");
  console.Press(keys::kPgDn);
  ASSERT_TRUE(Run([&] { GasInput(program); }));
  EXPECT_EQ(c.isentropicExponent, 1.001f);
}

TEST_F(AirGasInputTest, GasRefusesValuesThatMakeTheDensitiesInfinite) {
  c.baseTemperature = 15;
  Down(10);  // 5 -> 3
  TypeValue("0");
  console.Press(keys::kUp);  // to 2
  TypeValue("-300");
  console.Press({keys::kEnter, keys::kPgDn});
  ASSERT_TRUE(Run([&] { GasInput(program); }));
  EXPECT_EQ(c.baseCompressibility, 1);
  EXPECT_EQ(c.baseTemperature, 15);
  EXPECT_EQ(console.messages,
            (std::vector<std::string>{"Compressibility must be above 0", "Temperature below absolute zero"}));
  EXPECT_TRUE(std::isfinite(c.inletDensity));
}

TEST_F(AirGasInputTest, GasRefusesADensityOfZeroOrLess) {
  program.units.viscosityUnit = "cSt";
  program.units.viscosityFactor = -1E-6f;
  console.Press(keys::kPgDn);
  ASSERT_TRUE(Run([&] { GasInput(program); }));
  const CaseRecord before = c;
  for (int line : {4, 8}) {
    for (const char* typed : {"0", "-1.2"}) {
      SCOPED_TRACE(std::string(typed) + " on line " + std::to_string(line));
      console.messages.clear();
      Down((line - 5 + 12) % 12);  // from line 5
      TypeValue(typed);
      console.Press({keys::kEnter, keys::kPgDn});
      ASSERT_TRUE(Run([&] { GasInput(program); }));
      EXPECT_EQ(console.messages, std::vector<std::string>{kDensityRefusedText});
      EXPECT_EQ(c.inletDensity, before.inletDensity);
      EXPECT_EQ(c.baseDensity, before.baseDensity);
      EXPECT_EQ(c.inletViscosity, before.inletViscosity);
    }
  }
}

TEST(GasExitCoefficients, OverflowingScaledDensitiesGiveFiniteCoefficients) {
  struct Case {
    float baseDensity, inletPressure, basePressure, inletDensity, compressibility;
  } cases[] = {
      {1E30f, 1E30f, 1000, 1, 1},     // the scaled densities overflow
      {1, 1E5f, 1E5f, 1, 1E-40f},     // a denormal compressibility
      {1, 1E5f, 1E5f, 1E-44f, 1},     // a denormal inlet density
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.baseDensity << " " << k.inletDensity << " " << k.compressibility);
    CaseRecord c;
    c.baseDensity = k.baseDensity;
    c.inletPressure = k.inletPressure;
    c.basePressure = k.basePressure;
    c.inletDensity = k.inletDensity;
    c.baseCompressibility = 1;
    c.inletCompressibility = k.compressibility;
    c.inletTemperature = c.baseTemperature = 15;
    GasExitCoefficients(c);
    EXPECT_TRUE(std::isfinite(c.densityTemperatureCoefficient));
    EXPECT_TRUE(std::isfinite(c.densityPressureCoefficient));
  }
}

}  // namespace
}  // namespace ventaro
