// The gas screen with a composition: F2, the composition screen and the gas data from
// GERG-2008.
#include <gtest/gtest.h>

#include "fixtures/input_screen_fixture.h"
#include "fluids/gerg2008.h"
#include "screens/fluid_screens.h"
#include "screens/gas_composition.h"

namespace ventaro {
namespace {

class GasCompositionInputTest : public InputScreenTest {
 protected:
  // On the composition screen: the amount of the component under the cursor.
  void Amount(const std::string& text) {
    console.Press(keys::kHome);
    for (int i = 0; i < 9; ++i) console.Press(keys::kDel);
    console.Type(text);
  }
  void OpenGasScreen() {
    c.fluidType = FluidKind::kGas;
    c.inletPressure = 6e6f;
    c.inletTemperature = 10;
  }
};

// 90 / 5 / 4 mol % sums to 99: normalised with its message; the gas screen then shows the
// equation's values at both states and says where they come from.
TEST_F(GasCompositionInputTest, CompositionNormalisedAndGasDataComputed) {
  OpenGasScreen();
  console.Press(keys::kF2);
  Amount("90");
  Down();
  Amount("5");
  Down();
  Amount("4");
  console.Press({keys::kEnter, keys::kPgDn, keys::kPgDn});
  ASSERT_TRUE(Run([&] { GasInput(program); }));
  EXPECT_EQ(console.messages, (std::vector<std::string>{"The composition sums to 99 %: normalised to 100 %"}));
  EXPECT_FLOAT_EQ(c.gasComposition[0], static_cast<float>(9000.0 / 99));
  EXPECT_FLOAT_EQ(c.gasComposition[2], static_cast<float>(400.0 / 99));

  GergComposition x{};
  x[0] = 90 / 99.0, x[1] = 5 / 99.0, x[2] = 4 / 99.0;
  const GergMixture mixture(x);
  const GergState inlet = mixture.AtPressure(6e6, 283.15);
  const GergState base = mixture.AtPressure(101325, 273.15);
  EXPECT_NEAR(c.molecularMass, mixture.MolarMass(), 1e-4);
  EXPECT_NEAR(c.inletDensity, inlet.density, 1e-4 * inlet.density);
  EXPECT_NEAR(c.baseDensity, base.density, 1e-4 * base.density);
  EXPECT_NEAR(c.inletCompressibility, inlet.compressibility, 1e-6);
  EXPECT_NEAR(c.isentropicExponent, inlet.isentropicExponent, 1e-5);
  EXPECT_EQ(At(18, 10, 35), "Gas data by GERG-2008 (ISO 20765-2)");
}

// With a composition the computed lines are skipped: from the inlet temperature Down goes
// to the viscosity. The typed gas screen names F2.
TEST_F(GasCompositionInputTest, ComputedLinesAreNotEdited) {
  OpenGasScreen();
  ASSERT_FALSE(Run([&] { GasInput(program); }));
  EXPECT_EQ(At(18, 10, 20), "<F2>: the gas compos");
  c.gasComposition[0] = 100;
  Down(2);  // inlet pressure -> inlet temperature -> inlet viscosity
  ASSERT_FALSE(Run([&] { GasInput(program); }));
  EXPECT_EQ(CursorLine(), 10);
}

TEST_F(GasCompositionInputTest, HelpNamesTheKey) {
  OpenGasScreen();
  console.Press(keys::kF1);
  ASSERT_FALSE(Run([&] { GasInput(program); }));
  EXPECT_EQ(At(21, 16, 37), "Gas composition (GERG-2008) with <F2>");
}

// A negative amount is refused with its name and the cursor goes there; Esc leaves the case
// as it was; all 0 removes the composition.
TEST_F(GasCompositionInputTest, RefusedCancelledAndRemoved) {
  OpenGasScreen();
  console.Press(keys::kF2);
  Amount("101");
  Down(19);  // to helium
  Amount("-1");
  console.Press({keys::kEnter, keys::kPgDn});
  ASSERT_FALSE(Run([&] { GasCompositionInput(program); }));
  EXPECT_EQ(console.messages, (std::vector<std::string>{"He is negative (-1 %)"}));
  EXPECT_EQ(c.gasComposition, GasComposition{});
  EXPECT_EQ(At(13, 42, 6), "Helium");
  EXPECT_EQ(CursorLine() + 4, 13);  // the cursor on the helium line

  console.Press(keys::kEsc);
  EXPECT_TRUE(Run([&] { EXPECT_EQ(GasCompositionInput(program), keys::kEsc); }));
  EXPECT_EQ(c.gasComposition, GasComposition{});

  c.gasComposition[0] = 100;
  Amount("0");
  console.Press(keys::kPgDn);
  EXPECT_TRUE(Run([&] { EXPECT_EQ(GasCompositionInput(program), keys::kPgDn); }));
  EXPECT_EQ(c.gasComposition, GasComposition{});
}

// An emptied methane field leaves 9.5 %: PgDn asks before normalising. N stays on the screen
// with the amounts as typed (Esc then leaves the case as it was); Y normalises.
TEST_F(GasCompositionInputTest, AFarSumIsNormalisedOnlyWhenTheUserSaysSo) {
  OpenGasScreen();
  c.gasComposition[0] = 90.5f, c.gasComposition[1] = 1.5f, c.gasComposition[3] = 8;
  const GasComposition before = c.gasComposition;
  const std::string question = "The composition sums to 9.5 %. Normalise Y/N ?";
  Amount("0");
  console.Press({keys::kPgDn, 'x', 'n', keys::kEsc});
  EXPECT_TRUE(Run([&] { EXPECT_EQ(GasCompositionInput(program), keys::kEsc); }));
  EXPECT_EQ(console.messages, (std::vector<std::string>{question, question}));  // 'x' asks again
  EXPECT_EQ(c.gasComposition, before);

  console.messages.clear();
  Amount("0");
  console.Press({keys::kPgDn, 'y'});
  EXPECT_TRUE(Run([&] { EXPECT_EQ(GasCompositionInput(program), keys::kPgDn); }));
  EXPECT_EQ(console.messages, std::vector<std::string>{question});
  EXPECT_EQ(c.gasComposition[0], 0);
  EXPECT_FLOAT_EQ(c.gasComposition[1], static_cast<float>(150 / 9.5));
  EXPECT_FLOAT_EQ(c.gasComposition[3], static_cast<float>(800 / 9.5));
}

}  // namespace
}  // namespace ventaro
