/*
 * Drives the device input screen with scripted keys and checks the case record it fills, the
 * questions it asks and the text it shows. Each test queues its keys first and then calls Run,
 * which is true when the screen returned and false when it was still waiting after the last key.
 * Keys are consumed strictly in order by the material pickbox, the device pickbox, a possible
 * limit question and the standard deviation fields, so one key too many or too few shifts every
 * later answer.
 */
#include <gtest/gtest.h>

#include "screens/actions.h"
#include "engine/device_table.h"
#include "fixtures/input_screen_fixture.h"

namespace ventaro {
namespace {

class DeviceInputTest : public InputScreenTest {
 protected:
  // With these values flange taps and Venturi B raise no question; a test that wants one raises
  // the temperature or changes the diameter.
  DeviceInputTest() {
    c.inletTemperature = 20;
    c.pipeDiameter = 0.1f;
  }
};

TEST_F(DeviceInputTest, FirstVisitTakesTheHighlightedItemsAndShowsTheDefaults) {
  console.Press({keys::kEnter, keys::kEnter});
  // No key leaves the standard deviation fields here, so Run is false and the screen can still be
  // read below.
  ASSERT_FALSE(Run([&] { DeviceInput(program); }));
  EXPECT_EQ(c.deviceMaterial, 1);
  EXPECT_EQ(c.deviceMaterialName, "Carbon Steel");
  EXPECT_EQ(c.deviceType, DeviceKind::kFlangeTaps);
  EXPECT_EQ(c.deviceTypeName, "Flange taps");
  EXPECT_EQ(c.deviceExpansionFactor, 1);
  EXPECT_TRUE(console.questions.empty());
  EXPECT_NE(Row(3).find("Standard deviation input"), std::string::npos);
  EXPECT_EQ(At(5, 10, 19), "Sdev of device bore");
  EXPECT_EQ(At(6, 10, 24), "Sdev of F.S. diff. pres.");
  EXPECT_EQ(At(6, 36, 1), "%");
  EXPECT_EQ(FieldText(1), " .05");
  EXPECT_EQ(FieldText(2), " .5");
  EXPECT_EQ(CursorLine(), 1);
  EXPECT_EQ(c.limits.maxBeta, LoadDeviceLimits(DeviceKind::kFlangeTaps).maxBeta);
}

TEST_F(DeviceInputTest, PipeDiameterOutsideTheDeviceRangeAsks) {
  struct Case {
    const char* hotkey;
    float diameter;
    const char* question;  // empty: none
  };
  // The same 0.06 m is accepted by one device and questioned by the other, which shows that the
  // range belongs to the chosen device.
  const Case cases[] = {
      {"I", 0.06f, ""},                          // Venturi B: 0.05 .. 0.25 m
      {"U", 0.06f, "Min. pipe diam =  .1 m"},     // Venturi A: from 0.1 m
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.hotkey);
    console.questions.clear();
    c.pipeDiameter = k.diameter;
    console.Press(keys::kEnter);
    console.Type(k.hotkey);
    console.Type("N");  // the answer, if asked; else a key for the sdev field
    console.Press(keys::kPgDn);
    ASSERT_TRUE(Run([&] { DeviceInput(program); }));
    if (*k.question) {
      EXPECT_EQ(console.questions, std::vector<std::string>{k.question});
      EXPECT_EQ(program.lastKey, keys::kEsc);
    } else {
      EXPECT_TRUE(console.questions.empty());
      EXPECT_EQ(program.lastKey, keys::kPgDn);
    }
    // The limits are loaded even when the user declines and the screen ends with Esc.
    EXPECT_EQ(c.limits.minPipeDiameter, LoadDeviceLimits(c.deviceType).minPipeDiameter);
  }
}

TEST_F(DeviceInputTest, MaximumPipeDiameterInTheLengthUnit) {
  program.units.lengthUnit = "mm";
  program.units.lengthFactor = 1E-3f;
  // The diameter stays in metres, and 2 m is above the maximum for this device; only the unit in
  // the question follows the setting.
  c.pipeDiameter = 2;
  console.Press(keys::kEnter);
  console.Type("U");
  console.Type("Y");
  console.Press(keys::kPgDn);
  ASSERT_TRUE(Run([&] { DeviceInput(program); }));
  ASSERT_EQ(console.questions.size(), 1u);
  EXPECT_EQ(console.questions[0].substr(0, 17), "Max. pipe diam = ");
  EXPECT_NE(console.questions[0].find(" mm"), std::string::npos);
  EXPECT_EQ(program.lastKey, keys::kPgDn);  // "Y" went on to the sdev screen
}

TEST_F(DeviceInputTest, EscInTheDevicePickboxStillReadsTheLimits) {
  c.deviceType = DeviceKind::kVenturiB;
  console.Press({keys::kEsc, keys::kEsc});  // material, device: both go on
  console.Press(keys::kPgDn);
  ASSERT_TRUE(Run([&] { DeviceInput(program); }));
  EXPECT_EQ(c.deviceType, DeviceKind::kVenturiB);
  EXPECT_EQ(c.deviceTypeName, "Venturi B");
  EXPECT_EQ(c.limits.maxPipeDiameter, LoadDeviceLimits(DeviceKind::kVenturiB).maxPipeDiameter);
  EXPECT_EQ(c.boreSdev, 0.05f);
  EXPECT_EQ(program.lastKey, keys::kPgDn);
}

TEST_F(DeviceInputTest, DeviceMaterialAboveItsLimitAsks) {
  c.inletTemperature = 150;
  console.Type("Y");  // "Titanium"
  console.Type("N");
  // Declining ends the screen before the device pickbox, so the material is already stored while
  // the device type is still unset.
  ASSERT_TRUE(Run([&] { DeviceInput(program); }));
  EXPECT_EQ(console.questions, std::vector<std::string>{"Device temperature limit =  100 deg C"});
  EXPECT_EQ(program.lastKey, keys::kEsc);
  EXPECT_EQ(c.deviceMaterial, 6);
  EXPECT_EQ(c.deviceType, DeviceKind::kNone);
}

TEST_F(DeviceInputTest, SdevLinesSwapAndAreStored) {
  console.Press({keys::kEnter, keys::kEnter});
  // With two lines, Up from the first wraps to the second and Down wraps back; the final Esc still
  // keeps both typed values.
  console.Press(keys::kUp);  // 1 -> 2
  TypeValue("0.25");
  console.Press(keys::kDown);  // 2 -> 1
  TypeValue("0.1");
  console.Press(keys::kEsc);
  ASSERT_TRUE(Run([&] { DeviceInput(program); }));
  EXPECT_EQ(c.diffPressureSdev, 0.25f);
  EXPECT_EQ(c.boreSdev, 0.1f);
  EXPECT_EQ(program.lastKey, keys::kEsc);
}

TEST_F(DeviceInputTest, OwnDeviceMaterial) {
  program.memory.material.ownMaterialName = "Monel";
  program.memory.material.ownMaterialMultiplier = "1.002";
  console.Type("I");
  console.Press({keys::kEnter, keys::kEnter, keys::kEnter, keys::kPgDn});
  ASSERT_TRUE(Run([&] { DeviceInput(program); }));
  EXPECT_EQ(c.deviceMaterialName, "Monel");
  EXPECT_EQ(c.deviceExpansionFactor, 1.002f);
  EXPECT_EQ(c.deviceTemperatureLimit, 0);
}

}  // namespace
}  // namespace ventaro
