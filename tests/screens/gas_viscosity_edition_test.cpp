// F3 on the gas screen (the viscosity of a gas with a composition), the base density's
// deviation on the uncertainty screen, and F3 on the device screen (the edition).
#include <gtest/gtest.h>

#include "fixtures/input_screen_fixture.h"
#include "fluids/gas_viscosity.h"
#include "screens/actions.h"
#include "screens/fluid_screens.h"

namespace ventaro {
namespace {

class GasViscosityEditionTest : public InputScreenTest {
 protected:
  void MethaneCase() {
    c.fluidType = FluidKind::kGas;
    c.gasComposition[0] = 100;
    c.inletPressure = 6e6f;
    c.inletTemperature = 10;
    c.basePressure = 101325;  // and 0 deg C
  }
};

// F3 takes the viscosity from the correlation and shows it, not types it; F3 again types it,
// starting from the computed value.
TEST_F(GasViscosityEditionTest, F3ChoosesWhereTheGasViscosityComesFrom) {
  MethaneCase();
  c.inletViscosity = 1.7e-5f;
  console.Press(keys::kF3);
  ASSERT_FALSE(Run([&] { GasInput(program); }));
  EXPECT_EQ(c.gasViscosity, GasViscosity::kLeeGonzalezEakin);
  const double expected = LeeGonzalezEakinViscosity(c.molecularMass, 283.15, c.inletDensity);
  EXPECT_NEAR(c.inletViscosity, expected, 1e-5 * expected);
  EXPECT_EQ(At(19, 10, 48), "Viscosity by Lee, Gonzalez and Eakin (1966) <F3>");
  const float computed = c.inletViscosity;

  // Down from the inlet temperature skips the shown viscosity.
  console.Press(keys::kF3);
  Down(2);
  ASSERT_FALSE(Run([&] { GasInput(program); }));
  EXPECT_EQ(c.gasViscosity, GasViscosity::kTyped);
  EXPECT_EQ(c.inletViscosity, computed);
  EXPECT_EQ(At(19, 10, 53), "<F3>: the viscosity by Lee, Gonzalez and Eakin (1966)");
  EXPECT_EQ(CursorLine(), 10) << "the typed viscosity is edited again";
}

// Without a composition F3 does nothing and the screen does not mention it.
TEST_F(GasViscosityEditionTest, ATypedGasHasNoViscosityChoice) {
  c.fluidType = FluidKind::kGas;
  console.Press(keys::kF3);
  ASSERT_FALSE(Run([&] { GasInput(program); }));
  EXPECT_EQ(c.gasViscosity, GasViscosity::kTyped);
  EXPECT_EQ(At(19, 10, 20), std::string(20, ' '));
}

// With a composition the base density's deviation is asked with the other uncertainties,
// with the default GERG-2008's density gives it plus the gas analysis's; a typed value stays.
TEST_F(GasViscosityEditionTest, TheUncertaintyScreenOffersTheEquationsDefault) {
  MethaneCase();
  ASSERT_FALSE(Run([&] { FluidUncertaintyInput(program); }));
  EXPECT_EQ(At(9, 10, 25), "Gas analysis standard dev");
  EXPECT_EQ(At(10, 10, 24), "Base dens. standard dev.");
  EXPECT_FLOAT_EQ(c.baseDensitySdev, 0.05f);
  EXPECT_NE(At(19, 10, 60).find("0.05 %"), std::string::npos);

  Down();  // the temperature deviation -> the gas analysis
  Enter(".3");
  ASSERT_FALSE(Run([&] { FluidUncertaintyInput(program); }));
  EXPECT_FLOAT_EQ(c.gasAnalysisSdev, 0.3f);
  EXPECT_FLOAT_EQ(c.baseDensitySdev, 0.35f);

  Down(2);
  Enter("1.5");
  console.Press(keys::kUp);
  Enter(".1");
  ASSERT_FALSE(Run([&] { FluidUncertaintyInput(program); }));
  EXPECT_FLOAT_EQ(c.baseDensitySdev, 1.5f) << "typed: it no longer follows the analysis";
}

// F3 on the device pickbox changes the edition in force, shown on the status line and kept
// with the case; the device's limits are the new edition's.
TEST_F(GasViscosityEditionTest, F3OnTheDeviceScreenChangesTheEdition) {
  c.pipeDiameter = 0.1f;
  c.deviceType = DeviceKind::kFlangeTaps;
  console.Press(keys::kEnter);  // the material
  ASSERT_FALSE(Run([&] { DeviceInput(program); }));
  EXPECT_EQ(At(25, 58, 21), "[ F3: ISO 5167:1980 ]");
  console.Press({keys::kEnter, keys::kF3});
  ASSERT_FALSE(Run([&] { DeviceInput(program); }));
  EXPECT_EQ(At(25, 58, 21), "[ F3: ISO 5167:2003 ]");
  EXPECT_EQ(program.context.edition, Edition::k2003);
  EXPECT_EQ(c.edition, Edition::k2003);
  EXPECT_FLOAT_EQ(c.limits.minBeta, 0.1f) << "the 2003 orifice limit";
  console.Press({keys::kEnter, keys::kF3, keys::kEnter, keys::kEsc});
  ASSERT_TRUE(Run([&] { DeviceInput(program); }));
  EXPECT_EQ(program.context.edition, Edition::k1980);
  EXPECT_EQ(c.edition, Edition::k1980);
  EXPECT_FLOAT_EQ(c.limits.minBeta, 0.2f);
  EXPECT_EQ(c.deviceType, DeviceKind::kFlangeTaps) << "the device under the bar is kept";
}

}  // namespace
}  // namespace ventaro
