// The main menu's Steam tables item: the pickbox opens on the case's tables, a choice
// computes a steam case again and says so, Esc changes nothing.
#include <gtest/gtest.h>

#include "fixtures/input_screen_fixture.h"
#include "screens/actions.h"
#include "sizing/fluid_physics.h"

namespace ventaro {
namespace {

class SteamTablesChoiceTest : public InputScreenTest {
 protected:
  void SteamCase() {
    c.fluidType = FluidKind::kSteam;
    c.inletPressure = 4E6;
    c.inletTemperature = 400;
    CollectingSink unseen;
    ComputeSteam(c, unseen);
    SteamExitCoefficients(c);
  }
};

TEST_F(SteamTablesChoiceTest, IF97ComputesTheSteamAgain) {
  SteamCase();
  const float ifc67Density = c.inletDensity;
  console.Press({keys::kDown, keys::kEnter});
  ASSERT_TRUE(Run([&] { ChooseSteamTables(program); }));
  EXPECT_EQ(c.steamTables, SteamTables::kIf97);
  EXPECT_NEAR(c.inletDensity, 13.618, 0.001);
  EXPECT_NE(c.inletDensity, ifc67Density);
  EXPECT_EQ(console.messages, std::vector<std::string>{"Steam tables IF97: fluid computed again, Compute again"});

  // It opens on IF97 now; Esc keeps it, Up and Enter go back to IFC-67.
  console.messages.clear();
  console.Press(keys::kEsc);
  ASSERT_TRUE(Run([&] { ChooseSteamTables(program); }));
  EXPECT_EQ(At(7, 10, 8), " W. IF97");
  EXPECT_EQ(console.frame().AttrAt(7, 10), tui.state().inverseAttr);
  EXPECT_EQ(c.steamTables, SteamTables::kIf97);
  EXPECT_TRUE(console.messages.empty());
  console.Press({keys::kUp, keys::kEnter});
  ASSERT_TRUE(Run([&] { ChooseSteamTables(program); }));
  EXPECT_EQ(c.inletDensity, ifc67Density);
}

TEST_F(SteamTablesChoiceTest, ANewCaseTakesTheChoiceWithoutComputing) {
  console.Type("w");
  ASSERT_TRUE(Run([&] { ChooseSteamTables(program); }));
  EXPECT_EQ(c.steamTables, SteamTables::kIf97);
  EXPECT_EQ(c.inletDensity, 0);
  EXPECT_EQ(console.messages, std::vector<std::string>{"Steam tables IF97"});
}

}  // namespace
}  // namespace ventaro
