// Load units, Pick units and Save units.
#include <gtest/gtest.h>

#include "screens/actions.h"
#include "screens/file_actions.h"
#include "fixtures/file_fixture.h"
#include "app/main_menu.h"
#include "formats/unit_file.h"

namespace ventaro {
namespace {

class UnitFileTest : public FileFixture {
 protected:
  bool Menu() {
    return Run([&] { RunMainMenu(program); });
  }
  void Enters(int n) {
    for (int i = 0; i < n; ++i) console.Press(keys::kEnter);
  }
  void Downs(int n) {
    for (int i = 0; i < n; ++i) console.Press(keys::kDown);
  }
  UnitSet& u = program.units;
};

TEST_F(UnitFileTest, SavingTheBasicSetWritesEightLinesThatLoadBack) {
  console.Type("R");  // Save this
  ASSERT_TRUE(Run([&] { SaveUnitFile(program); }));
  EXPECT_EQ(program.menuSelection, 3);
  EXPECT_EQ(Read("BASIC-SI.UNI"),
            "\"kg/s\",1\r\n\"Pa\",1\r\n\"Pa\",1\r\n\"m\",1\r\n\"m/s\",1\r\n\"kg/m3\",1\r\n\"Pa.s\",1\r\n\"deg C\"\r\n");

  u = UnitSet{};
  u.name = "OTHER";
  console.Type("x");  // the units box
  console.Press(keys::kEnter);
  console.Type("x");
  ASSERT_TRUE(Run([&] { LoadUnitFile(program); }));
  EXPECT_EQ(u, BasicSiUnitSet());
  EXPECT_EQ(program.lastKey, keys::kEnter);
}

TEST_F(UnitFileTest, AHandMadeFileLoadsWithItsOwnNamesAndFactors) {
  Write("hand.uni",
        "kg/h, 2.77778E-04\r\nbar,1E+05\r\nmm wg,9.80665\r\ncm,.01\r\nm/s,1\r\nm3/kg,-1\r\ncP,1e-3\r\ndeg C\r\nnotes\r\n");
  console.Type("x");
  console.Press(keys::kEnter);
  console.Type("x");
  ASSERT_TRUE(Run([&] { LoadUnitFile(program); }));
  EXPECT_EQ(u.name, "hand");
  EXPECT_EQ(u.flowUnit, "kg/h");
  EXPECT_EQ(u.flowFactor, 2.77778E-04f);
  EXPECT_EQ(u.pressureFactor, 1E+05f);
  EXPECT_EQ(u.diffPressureUnit, "mm wg");
  EXPECT_EQ(u.lengthUnit, "cm");
  EXPECT_EQ(u.densityFactor, -1.0f);
  EXPECT_EQ(u.viscosityFactor, 1E-3f);
  EXPECT_EQ(u.temperatureUnit, "deg C");
  EXPECT_FLOAT_EQ(ToDisplay(u, QuantityKind::kLength, .5f), 50.0f);  // used with the file's factor
}

TEST_F(UnitFileTest, AMalformedFileChangesNothing) {
  Write("BAD.UNI", "\"kg/h\",fast\r\n");
  console.Type("x");
  console.Press(keys::kEnter);
  ASSERT_TRUE(Run([&] { LoadUnitFile(program); }));
  EXPECT_EQ(console.messages, (std::vector<std::string>{"Not a unit file: Line 1, item 2: not a number"}));
  EXPECT_EQ(u, BasicSiUnitSet());
  EXPECT_EQ(program.lastKey, keys::kEsc);
}

// Read as far as one byte past 1 MiB, a larger file is refused as too large
// rather than cut there and reported as ending early.
TEST_F(UnitFileTest, AFileOverOneMebibyteIsTooLarge) {
  Write("HUGE.UNI", "\"kg/s\"," + std::string(2 << 20, '1'));
  console.Type("h");
  console.Press(keys::kEnter);
  ASSERT_TRUE(Run([&] { LoadUnitFile(program); }));
  EXPECT_EQ(console.messages,
            (std::vector<std::string>{"Not a unit file: the file is too large (more than 1 MiB)"}));
  EXPECT_EQ(u, BasicSiUnitSet());
}

TEST_F(UnitFileTest, AZeroFactorIsRefusedAndTheCaseKeepsItsValues) {
  Write("ZERO.UNI", "\"kg/s\",1\r\n\"Pa\",1\r\n\"mbar\",0\r\n\"m\",1\r\n\"m/s\",1\r\n"
                    "\"kg/m3\",1\r\n\"Pa.s\",1\r\n\"deg C\"\r\n");
  program.caseRecord.fullScaleDiffPressure = 25000;
  console.Type("z");
  console.Press(keys::kEnter);
  ASSERT_TRUE(Run([&] { LoadUnitFile(program); }));
  EXPECT_EQ(console.messages, (std::vector<std::string>{"Not a unit file: Line 3: factor must be above 0"}));
  EXPECT_EQ(u, BasicSiUnitSet());
  EXPECT_EQ(program.caseRecord.fullScaleDiffPressure, 25000);
}

TEST_F(UnitFileTest, TheHighlightStaysOnLoadUnitsOnlyWhenTheListIsLeftWithEsc) {
  Write("METRIC.UNI", WriteUnitFile(BasicSiUnitSet()));
  program.menuSelection = 11;
  console.Press(keys::kEnter);  // Load units
  console.Type("x");
  console.Press(keys::kEsc);
  EXPECT_FALSE(Menu());
  EXPECT_EQ(program.menuSelection, 11);
  EXPECT_EQ(u.name, "BASIC-SI");

  console.Press(keys::kEnter);
  console.Type("x");
  console.Press(keys::kEnter);
  console.Type("x");
  EXPECT_FALSE(Menu());
  EXPECT_EQ(program.menuSelection, 3);
  EXPECT_EQ(u.name, "METRIC");

  program.menuSelection = 13;  // Save units, Skip
  console.Press(keys::kEnter);
  console.Type("Q");
  EXPECT_FALSE(Menu());
  EXPECT_EQ(program.menuSelection, 3);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"METRIC.UNI"}));
}

TEST_F(UnitFileTest, EscInTheUnitsBoxChangesNothing) {
  console.Press(keys::kEsc);
  ASSERT_TRUE(Run([&] { PickUnits(program); }));
  EXPECT_EQ(u, BasicSiUnitSet());
}

TEST_F(UnitFileTest, EscInTheThirdListKeepsWhatWasPicked) {
  console.Type("x");
  Downs(2);
  console.Press(keys::kEnter);  // kg/h
  Downs(3);
  console.Press(keys::kEnter);  // bar
  console.Press(keys::kDown);
  console.Press(keys::kEsc);  // kPa
  ASSERT_TRUE(Run([&] { PickUnits(program); }));
  UnitSet expected = BasicSiUnitSet();
  expected.name = "NEW_MIX";
  expected.flowUnit = "kg/h";
  expected.flowFactor = 2.77778E-4f;
  expected.pressureUnit = "bar";
  expected.pressureFactor = 1E+5f;
  expected.diffPressureUnit = "kPa";
  expected.diffPressureFactor = 1E+3f;
  EXPECT_EQ(u, expected);
  EXPECT_EQ(At(6, 30, 6), "DiffPr");
}

TEST_F(UnitFileTest, ASteamCaseCannotLeaveTheFlowListOnAVolumeUnit) {
  program.caseRecord.fluidType = FluidKind::kSteam;
  u.flowUnit = "m3/h";
  u.flowFactor = -2.77778E-4f;
  console.Type("x");
  console.Press(keys::kEnter);  // refused
  console.Press(keys::kEsc);    // refused as well
  console.Press(keys::kHome);
  console.Press(keys::kEsc);  // kg/s, and the end of picking
  ASSERT_TRUE(Run([&] { PickUnits(program); }));
  EXPECT_EQ(console.messages, (std::vector<std::string>(2, "Not steam with volume flow units")));
  EXPECT_EQ(u.flowUnit, "kg/s");
  EXPECT_EQ(u.flowFactor, 1.0f);
  EXPECT_EQ(u.pressureUnit, "Pa");
}

TEST_F(UnitFileTest, AUnitNoTableHoldsStartsWhereTheListBeforeEnded) {
  u.lengthUnit = "cm";
  u.lengthFactor = .01f;
  console.Type("x");
  console.Press(keys::kEnter);  // flow kg/s
  console.Press(keys::kEnter);  // pressure Pa
  Downs(2);
  console.Press(keys::kEnter);  // MPa, the third entry
  Enters(5);                    // "in", the third length, then the rest as they are
  console.Type("x");            // the units box at the end
  ASSERT_TRUE(Run([&] { PickUnits(program); }));
  EXPECT_EQ(u.diffPressureUnit, "MPa");
  EXPECT_EQ(u.lengthUnit, "in");
  EXPECT_EQ(u.lengthFactor, .0254f);
  EXPECT_EQ(u.velocityUnit, "m/s");
  EXPECT_EQ(u.temperatureUnit, "deg C");
  EXPECT_EQ(program.lastKey, keys::kEnter);
  EXPECT_EQ(console.KeysLeft(), 0u);
}

TEST(FindUnitIndex, GivesThePositionFromOne) {
  EXPECT_EQ(FindUnitIndex("kg/s", FlowUnitTable()), 1);
  EXPECT_EQ(FindUnitIndex("CFH", FlowUnitTable()), 13);
  EXPECT_EQ(FindUnitIndex("deg R", TemperatureUnitTable()), 4);
  EXPECT_EQ(FindUnitIndex("cm", LengthUnitTable()), std::nullopt);
  EXPECT_EQ(FindUnitIndex("KG/S", FlowUnitTable()), std::nullopt);
}

}  // namespace
}  // namespace ventaro
