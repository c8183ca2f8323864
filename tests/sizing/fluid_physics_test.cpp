// Air and gas set by quantity, without their screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sizing/fluid_physics.h"

namespace ventaro {
namespace {

CaseRecord Air(float inletTemperature) {
  CaseRecord c;
  c.inletPressure = c.basePressure = 101325;
  c.inletTemperature = inletTemperature;
  return c;
}

TEST(ComputeAir, TheDriverSaysWhichMoistureWasSetAndMovesToTheSideThatWasCut) {
  struct Case {
    const char* why;
    float inletTemperature, humidity, dewpoint;
    MoistureInput driver;
    MoistureInput wantDriver;
    float wantHumidity, wantDewpoint;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"dewpoint given", 20, 0, 10, MoistureInput::kDewpoint, MoistureInput::kDewpoint, 0.007626f, 10, {}},
      {"humidity given", 20, 0.01f, 0, MoistureInput::kHumidity, MoistureInput::kHumidity, 0.01f, 14.06f, {}},
      {"humidity too high, its dewpoint above the inlet", 40, 0.2f, 0, MoistureInput::kHumidity,
       MoistureInput::kDewpoint, 0.0489f, 40, {"High humidity corrected", "High dewpoint corrected"}},
  };
  for (const Case& k : cases) {
    CaseRecord c = Air(k.inletTemperature);
    c.airHumidity = k.humidity;
    c.dewpointTemperature = k.dewpoint;
    CollectingSink sink;
    EXPECT_EQ(ComputeAir(c, k.driver, sink), k.wantDriver) << k.why;
    EXPECT_NEAR(c.airHumidity, k.wantHumidity, 0.01f * k.wantHumidity) << k.why;
    EXPECT_NEAR(c.dewpointTemperature, k.wantDewpoint, 0.05f) << k.why;
    EXPECT_EQ(sink.messages, k.messages) << k.why;
    EXPECT_GT(c.inletDensity, 0) << k.why;
  }
}

TEST(ComputeGas, TheDensityOrMolecularMassGivenDrivesTheOtherTwo) {
  CollectingSink sink;
  CaseRecord c;
  DefaultGasInputs(c);
  c.baseDensity = 2.0f;
  EXPECT_EQ(ComputeGas(c, GasDriver::kBaseDensity, sink), 0);
  EXPECT_NEAR(c.molecularMass, 44.828f, 1E-3f);
  EXPECT_NEAR(c.inletDensity, 2.0f, 1E-6f);

  c.inletPressure = 2 * c.basePressure;
  c.inletDensity = 5.0f;
  ComputeGas(c, GasDriver::kInletDensity, sink);
  EXPECT_NEAR(c.baseDensity, 2.5f, 1E-6f);
  EXPECT_NEAR(c.molecularMass, 2.5f * 22.414f, 1E-3f);

  c.inletPressure = -200000;
  c.basePressure = 500;
  c.molecularMass = 28.96f;
  EXPECT_EQ(ComputeGas(c, GasDriver::kMolecularMass, sink), 2) << "a negative and a too low pressure, a beep each";
  EXPECT_EQ(c.inletPressure, 200000);
  EXPECT_EQ(c.basePressure, 1000);
  EXPECT_NEAR(c.baseDensity, 28.96f / 22.414f, 1E-5f);
}

}  // namespace
}  // namespace ventaro
