#include <gtest/gtest.h>

#include <cfloat>

#include "case/pipe_tables.h"
#include "fixtures/input_screen_fixture.h"
#include "screens/actions.h"
#include "screens/material_input.h"

namespace ventaro {
namespace {

class PipeInputTest : public InputScreenTest {
 protected:
  PipeInputTest() { c.inletTemperature = 20; }
};

TEST(PipeTables, StandardDiameters) {
  struct Case {
    PipeKind type;
    std::int16_t schedule, size;
    float diameter;
  };
  constexpr PipeKind kAsa = PipeKind::kAsa, kDin = PipeKind::kDin;
  const Case cases[] = {
      {kAsa, 1, 1, 0.0525f}, {kAsa, 2, 6, 0.2429f}, {kAsa, 1, 12, 0.5747f},        {kAsa, 2, 12, 0.54767f},
      {kDin, 1, 1, 0.0523f}, {kDin, 3, 2, 0.0789f}, {kDin, 2, 10, 0.483f},         {kDin, 3, 10, 0.473f},
      {kAsa, 2, 13, 0},      {kDin, 4, 1, 0},       {PipeKind::kGeneral, 1, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << PipeCode(k.type) << "/" << k.schedule << "/" << k.size);
    EXPECT_EQ(StandardPipeDiameter(k.type, k.schedule, k.size), k.diameter);
  }
  EXPECT_EQ(AsaDiameters(1).size(), 12u);
  EXPECT_EQ(DinDiameters(3).size(), 10u);
}

TEST_F(PipeInputTest, AsaSchedule80TenInch) {
  c.pipeDiameterSdev = 0.1f;
  // Carbon steel, "ASA standard", "Sch 80", "10 IN".
  console.Press(keys::kEnter);
  console.Type("WWY");
  console.Press(keys::kPgDn);
  ASSERT_TRUE(Run([&] { PipeInput(program); }));
  EXPECT_EQ(c.pipeMaterialName, "Carbon Steel");
  EXPECT_EQ(c.pipeTypeName, "ASA standard");
  EXPECT_EQ(c.pipeScheduleName, "Sch 80");
  EXPECT_EQ(c.pipeSizeName, "10 IN");
  EXPECT_EQ(c.pipeExpansionFactor, 1);
  EXPECT_EQ(c.pipeDiameter20, 0.2429f);
  EXPECT_EQ(c.pipeDiameter, 0.2429f);
  EXPECT_EQ(c.pipeDiameterSdev, 0.5f);
  EXPECT_EQ(program.lastKey, keys::kPgDn);
  EXPECT_NE(Row(3).find("Pipe data input"), std::string::npos);
  EXPECT_EQ(FieldText(2), " .2429");
  EXPECT_EQ(FieldText(5), " .5");
}

// The ASME pipe: the size first, then a schedule of that size alone, each box
// scrolling; the schedule box says the wall and inside diameter.
TEST_F(PipeInputTest, AsmeFiveInchSchedule160) {
  console.Press(keys::kEnter);
  console.Type("R");  // "ASME standard"
  for (int i = 1; i < 11; ++i) console.Press(keys::kDown);
  console.Press(keys::kEnter);                         // "5 IN"
  console.Press({keys::kEnd, keys::kUp, keys::kEsc});  // XXS, then Sch 160; Esc leaves
  ASSERT_TRUE(Run([&] { PipeInput(program); }));
  EXPECT_EQ(program.lastKey, keys::kEsc);
  EXPECT_EQ(c.pipeType, PipeKind::kAsme);
  EXPECT_EQ(c.pipeSizeName, "5 IN");
  EXPECT_EQ(c.pipeScheduleName, "") << "Esc in the schedule box keeps the schedule as it was";
  EXPECT_EQ(Row(4).substr(9, 42), "  Wall 0.625 in, inside diameter 4.313 in ");
  // 5 IN has 12 schedules; the box shows 10, here the last ten, the first
  // two above.
  EXPECT_EQ(console.Text(12, 33, 12), " Q. Sch 10  ");
  EXPECT_EQ(console.Text(20, 33, 12), " O. Sch 160 ");
  EXPECT_EQ(console.Text(21, 33, 12), " P. XXS     ");
  EXPECT_EQ(console.Text(11, 51, 1), "\x18");
  EXPECT_EQ(console.Text(22, 51, 1), "\xCD");

  console.Press(keys::kEnter);
  console.Press(keys::kEnter);  // ASME remembered
  console.Press(keys::kEnter);  // 5 IN remembered
  console.Press({keys::kEnd, keys::kUp, keys::kEnter, keys::kPgDn});
  ASSERT_TRUE(Run([&] { PipeInput(program); }));
  EXPECT_EQ(program.lastKey, keys::kPgDn);
  EXPECT_EQ(c.pipeTypeName, "ASME standard");
  EXPECT_EQ(c.pipeScheduleName, "Sch 160");
  EXPECT_EQ(c.pipeScheduleIndex, 16);
  EXPECT_EQ(c.pipeSizeIndex, 11);
  EXPECT_EQ(c.pipeDiameter20, static_cast<float>(4.313 * 0.0254));
  EXPECT_EQ(c.pipeDiameterSdev, 0.5f);
  EXPECT_NE(Row(3).find("Pipe data input"), std::string::npos);
}

// The schedule offered first is the case's where the size has it, else STD.
TEST_F(PipeInputTest, AsmeScheduleFollowsTheSize) {
  c.pipeType = PipeKind::kAsme;
  struct Case {
    std::int16_t size, schedule;
    const char* name;
  };
  const Case cases[] = {
      {11, 16, "Sch 160"},  // 5 IN has Sch 160
      {11, 5, "STD"},       // but no Sch 30
      {33, 16, "STD"},      // 48 IN: STD and XS only
      {0, 0, "STD"},        // nothing chosen yet: 1/2 IN, STD
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c.pipeSizeIndex = k.size;
    c.pipeScheduleIndex = k.schedule;
    console.Press({keys::kEnter, keys::kEnter, keys::kEnter, keys::kEnter, keys::kEsc});
    ASSERT_TRUE(Run([&] { PipeInput(program); }));
    EXPECT_EQ(c.pipeScheduleName, k.name);
    EXPECT_EQ(c.pipeDiameter20, AsmeDiameter(c.pipeSizeIndex, c.pipeScheduleIndex));
  }
}

TEST_F(PipeInputTest, PipeDataScreenLayout) {
  program.units.lengthUnit = "mm";
  program.units.lengthFactor = 1E-3f;
  c.inletTemperature = 123.456f;
  c.pipeDiameter20 = 0.1f;
  c.pipeRoughness = 0.00005f;
  console.Press({keys::kEnter, keys::kEnter, keys::kEnter});  // carbon steel, general pipe, its name
  ASSERT_FALSE(Run([&] { PipeInput(program); }));
  EXPECT_EQ(At(5, 10, 17), "Inlet temperature");
  EXPECT_EQ(At(6, 10, 15), "Diam (20 deg C)");
  EXPECT_EQ(At(6, 36, 2), "mm");
  EXPECT_EQ(At(9, 36, 1), "%");
  EXPECT_EQ(At(10, 10, 14), "Diam/Roughness");
  EXPECT_EQ(At(12, 10, 57), "Sdev for measured commercial pipe is considered   = 0.1 %");
  EXPECT_EQ(At(17, 10, 50), "New welded pipe ................... 0.05 to 0.2 mm");
  EXPECT_EQ(FieldText(1), " 123.46");  // five digits
  EXPECT_EQ(FieldText(2), " 100");
  EXPECT_EQ(FieldText(4), " .05");
  EXPECT_EQ(FieldText(5), " .5");  // 0 became 0.5
  EXPECT_EQ(FieldText(6), " 2000");
  EXPECT_EQ(CursorLine(), 2);
}

TEST_F(PipeInputTest, AnOverflowingDiameterToRoughnessRatioShowsTheLargestFloat) {
  c.pipeDiameter20 = 1E37f;
  c.pipeRoughness = 5E-5f;
  console.Press({keys::kEnter, keys::kEnter, keys::kEnter});  // carbon steel, general pipe, its name
  ASSERT_FALSE(Run([&] { PipeInput(program); }));
  EXPECT_EQ(FieldText(6), " 3.40282E+38");
}

TEST_F(PipeInputTest, AnOverflowingWorkingDiameterIsTheLargestFloat) {
  c.pipeDiameter20 = 3E38f;
  console.Type("IX");  // "Own input" named X, expanding twofold
  console.Press(keys::kEnter);
  console.Type("2");
  console.Press({keys::kEnter, keys::kEnter, keys::kEnter});  // the factor, general pipe, its name
  ASSERT_FALSE(Run([&] { PipeInput(program); }));
  EXPECT_EQ(c.pipeExpansionFactor, 2);
  EXPECT_EQ(c.pipeDiameter, FLT_MAX);
  EXPECT_EQ(FieldText(3), " 3.40282E+38");
}

TEST_F(PipeInputTest, CarbonSteelAt220DegreesAndTheWorkingDiameterEdit) {
  // passes: how many times Enter is pressed after typing a working diameter.
  for (int passes : {1, 2}) {
    SCOPED_TRACE(passes);
    c.inletTemperature = 220;
    c.pipeDiameter20 = 0.1f;
    c.pipeRoughness = 0.0001f;
    console.Press({keys::kEnter, keys::kEnter, keys::kEnter});  // carbon steel, general pipe, its name
    console.Press(keys::kDown);                                 // to line 3
    TypeValue(".2");
    for (int i = 0; i < passes; ++i) console.Press(keys::kEnter);
    ASSERT_FALSE(Run([&] { PipeInput(program); }));
    EXPECT_NEAR(c.pipeExpansionFactor, 1.0024552, 2E-7);
    EXPECT_EQ(c.pipeTemperatureLimit, 500);
    EXPECT_TRUE(console.questions.empty());
    // The 20 deg C diameter follows the typed working diameter at once; the
    // ratio of the pass was taken before, so it changes one pass later.
    EXPECT_NEAR(c.pipeDiameter20, 0.2 / 1.0024552, 1E-6);
    EXPECT_EQ(FieldText(3), " .2");
    EXPECT_EQ(FieldText(6), passes == 1 ? " 1000" : " 1995.1");
    EXPECT_EQ(CursorLine(), 3);
  }
}

TEST_F(PipeInputTest, UpAndDownCycleLinesTwoToFive) {
  c.pipeDiameter20 = 0.1f;
  console.Press({keys::kEnter, keys::kEnter, keys::kEnter});
  console.Press(keys::kUp);  // 2 -> 5
  TypeValue("0.1");
  console.Press(keys::kDown);  // 5 -> 2
  TypeValue("0.3");
  console.Press(keys::kPgDn);
  ASSERT_TRUE(Run([&] { PipeInput(program); }));
  EXPECT_EQ(c.pipeDiameterSdev, 0.1f);
  EXPECT_EQ(c.pipeDiameter20, 0.3f);
  EXPECT_EQ(c.pipeDiameter, 0.3f);  // typed just before PgDn and still derived
}

// Lines the cursor passes without typing keep their stored values to the
// last bit, also where the unit's display value has more digits than shown.
TEST_F(PipeInputTest, LinesPassedWithoutTypingKeepTheirStoredValues) {
  program.units.lengthUnit = "in";
  program.units.lengthFactor = 0.0254f;
  c.pipeDiameter20 = 0.1017f;  // 4.00393724 in, which converted back is 0.101700008 m
  c.pipeRoughness = 4.57E-5f;
  c.pipeDiameterSdev = 0.13f;
  console.Press({keys::kEnter, keys::kEnter, keys::kEnter});  // material, type: on line 2
  console.Press(
      {keys::kEnter, keys::kDown, keys::kDown, keys::kEnter, keys::kDown, keys::kDown, keys::kUp, keys::kPgDn});
  ASSERT_TRUE(Run([&] { PipeInput(program); }));
  EXPECT_EQ(c.pipeDiameter20, 0.1017f);
  EXPECT_EQ(c.pipeRoughness, 4.57E-5f);
  EXPECT_EQ(c.pipeDiameterSdev, 0.13f);
  EXPECT_TRUE(console.messages.empty());
}

TEST_F(PipeInputTest, GeneralPipeKeepsItsDiametersAndTakesAName) {
  c.pipeType = PipeKind::kAsa;
  c.pipeScheduleName = "Sch 40";
  c.pipeSizeName = " 2 IN";
  c.pipeDiameter20 = 0.15f;
  c.pipeDiameterSdev = 0.1f;
  console.Press(keys::kEnter);
  console.Type("Q");  // "General pipe"
  console.Press(keys::kEnd);
  console.Type(" X");
  console.Press({keys::kEnter, keys::kPgDn});
  ASSERT_TRUE(Run([&] { PipeInput(program); }));
  EXPECT_EQ(c.pipeTypeName, "General pipe X");
  EXPECT_EQ(c.pipeScheduleName, "");
  EXPECT_EQ(c.pipeSizeName, "");
  EXPECT_EQ(c.pipeDiameter20, 0.15f);
  EXPECT_EQ(c.pipeDiameterSdev, 0.1f);
}

TEST_F(PipeInputTest, TitaniumAboveItsLimitAsks) {
  program.units.temperatureUnit = "deg F";
  c.inletTemperature = 150;
  console.Type("Y");  // "Titanium"
  console.Type("N");
  ASSERT_TRUE(Run([&] { PipeInput(program); }));
  EXPECT_EQ(console.questions, std::vector<std::string>{"Pipe temperature limit =  212 deg F"});
  EXPECT_EQ(program.lastKey, keys::kEsc);
  EXPECT_EQ(c.pipeMaterial, 6);
  EXPECT_EQ(c.pipeTemperatureLimit, 100);
  EXPECT_EQ(c.pipeType, PipeKind::kNone);  // abandoned before the pipe type

  console.Type("YY");         // Titanium again, then "Y" to continue
  console.Press(keys::kEsc);  // the pipe type pickbox
  ASSERT_TRUE(Run([&] { PipeInput(program); }));
  EXPECT_EQ(console.questions.size(), 2u);
  EXPECT_EQ(program.lastKey, keys::kEsc);
}

TEST_F(PipeInputTest, EscInTheMaterialPickboxCountsAfterTheMaterialStep) {
  c.inletTemperature = 200;
  console.Press(keys::kEsc);
  ASSERT_TRUE(Run([&] { PipeInput(program); }));
  EXPECT_EQ(program.lastKey, keys::kEsc);
  EXPECT_EQ(c.pipeMaterial, 1);
  EXPECT_NEAR(c.pipeExpansionFactor, 1.002178, 1E-6);
}

TEST_F(PipeInputTest, EscInTheLaterPickboxesLeavesTheirItemsAsTheyWere) {
  // Pipe type: "ASA standard" highlighted, then Esc.
  c.pipeType = PipeKind::kGeneral;
  c.pipeTypeName = "Line 7";
  console.Press({keys::kEnter, keys::kDown, keys::kEsc});
  ASSERT_TRUE(Run([&] { PipeInput(program); }));
  EXPECT_EQ(program.lastKey, keys::kEsc);
  EXPECT_EQ(c.pipeType, PipeKind::kGeneral);
  EXPECT_EQ(c.pipeTypeName, "Line 7");
  // DIN chosen; pressure class and size each left with Esc after a move.
  for (int leftAt : {1, 2}) {
    SCOPED_TRACE(leftAt);
    c.pipeScheduleIndex = 1;
    c.pipeScheduleName = "ND 25";
    c.pipeSizeIndex = 1;
    c.pipeSizeName = "NW  50";
    console.Press(keys::kEnter);
    console.Type("E");  // "DIN standard"
    if (leftAt == 2) console.Press(keys::kEnter);
    console.Press({keys::kDown, keys::kEsc});
    ASSERT_TRUE(Run([&] { PipeInput(program); }));
    EXPECT_EQ(program.lastKey, keys::kEsc);
    EXPECT_EQ(c.pipeType, PipeKind::kDin);
    EXPECT_EQ(c.pipeScheduleIndex, 1);
    EXPECT_EQ(c.pipeScheduleName, "ND 25");
    EXPECT_EQ(c.pipeSizeIndex, 1);
    EXPECT_EQ(c.pipeSizeName, "NW  50");
  }
}

TEST_F(PipeInputTest, OwnMaterialFactorMustBeAPositiveNumber) {
  c.pipeDiameter20 = 0.1f;
  console.Type("I");  // "Own input"
  // Name, then three unusable factors, then a good one.
  console.Type("Monel");
  console.Press(keys::kEnter);
  console.Type("0");
  console.Press(keys::kEnter);
  console.Press(keys::kEnter);  // keep the name
  console.Type("-1.2");         // the first key replaces the 0 shown
  console.Press(keys::kEnter);
  console.Press(keys::kEnter);
  for (int i = 0; i < 4; ++i) console.Press(keys::kBackspace);
  console.Press(keys::kEnter);  // an emptied field reads 0
  console.Press(keys::kEnter);
  // The factor is a number field: letters beep and are not taken, and a text
  // that is not one number beeps and stays (it was read as far as it went).
  console.Type("abc1.01.5");
  console.Press({keys::kEnter, keys::kDel, keys::kDel, keys::kEnter});
  console.Press({keys::kEnter, keys::kEnter, keys::kPgDn});  // general pipe, its name, data screen
  ASSERT_TRUE(Run([&] { PipeInput(program); }));
  EXPECT_EQ(console.messages, std::vector<std::string>(3, "Multiplier must be a number above 0"));
  EXPECT_EQ(console.tones().size(), 14u);  // three refusals, three letters, one malformed text
  EXPECT_EQ(c.pipeMaterialName, "Monel");
  EXPECT_EQ(c.pipeExpansionFactor, 1.01f);
  EXPECT_EQ(c.pipeDiameter, 0.1f * 1.01f);
  EXPECT_EQ(program.memory.material.ownMaterialMultiplier, "1.01");
}

// A good factor is stored as before, all its digits; Esc with a text that is
// no number leaves the factor remembered.
TEST_F(PipeInputTest, OwnMaterialFactorKeepsItsDigitsAndEscKeepsTheLastOne) {
  c.pipeDiameter20 = 0.1f;
  program.memory.material.ownMaterialName = "Monel";
  program.memory.material.ownMaterialMultiplier = "1.002";
  console.Type("I");
  console.Press(keys::kEnter);
  console.Type("1.0024552");
  console.Press({keys::kEnter, keys::kEnter, keys::kEnter, keys::kPgDn});
  ASSERT_TRUE(Run([&] { PipeInput(program); }));
  EXPECT_EQ(c.pipeExpansionFactor, 1.0024552f);
  EXPECT_EQ(program.memory.material.ownMaterialMultiplier, "1.0024552");

  console.Type("I");
  console.Press(keys::kEnter);
  console.Type("2e");
  console.Press(keys::kEsc);
  ASSERT_TRUE(Run([&] { PipeInput(program); }));
  EXPECT_EQ(program.lastKey, keys::kEsc);
  EXPECT_EQ(c.pipeExpansionFactor, 1.0024552f);
  EXPECT_EQ(program.memory.material.ownMaterialMultiplier, "1.0024552");
  EXPECT_TRUE(console.tones().empty());
}

TEST(MultiplierValue, ReadsTheLeadingNumber) {
  EXPECT_EQ(MultiplierValue("  1.5abc"), 1.5f);
  EXPECT_EQ(MultiplierValue(""), 0);
  EXPECT_FALSE(AcceptableExpansionFactor(MultiplierValue("1E99")));
  EXPECT_FALSE(AcceptableExpansionFactor(0));
  EXPECT_TRUE(AcceptableExpansionFactor(0.998f));
}

TEST_F(PipeInputTest, AZeroWorkingDiameterDoesNotGoOn) {
  console.Press({keys::kEnter, keys::kEnter, keys::kEnter});  // first use: a general pipe of 0 m
  console.Press(keys::kPgDn);
  TypeValue("0.08");
  console.Press(keys::kPgDn);
  ASSERT_TRUE(Run([&] { PipeInput(program); }));
  EXPECT_EQ(console.messages, std::vector<std::string>{"Pipe diameter must be above 0"});
  EXPECT_EQ(c.pipeDiameter, 0.08f);
  EXPECT_EQ(program.lastKey, keys::kPgDn);
}

TEST_F(PipeInputTest, RememberedItemsOutsideTheOtherStandardStartAtTheFirstItem) {
  c.pipeType = PipeKind::kDin;
  c.pipeScheduleIndex = 3;  // ND 64, no such ASA schedule
  c.pipeSizeIndex = 5;
  console.Press(keys::kEnter);
  console.Type("W");                                         // "ASA standard"
  console.Press({keys::kEnter, keys::kEnter, keys::kPgDn});  // highlighted schedule and size
  ASSERT_TRUE(Run([&] { PipeInput(program); }));
  EXPECT_EQ(c.pipeScheduleName, "Sch 40");
  EXPECT_EQ(c.pipeSizeName, " 8 IN");
  EXPECT_EQ(c.pipeDiameter20, 0.2027f);

  c.pipeSizeIndex = 12;  // "24 IN", no such DIN size
  console.Press(keys::kEnter);
  console.Type("E");  // "DIN standard"
  console.Press({keys::kEnter, keys::kEnter, keys::kPgDn});
  ASSERT_TRUE(Run([&] { PipeInput(program); }));
  EXPECT_EQ(c.pipeScheduleName, "ND 25");
  EXPECT_EQ(c.pipeSizeName, "NW  50");
  EXPECT_EQ(c.pipeDiameter20, 0.0523f);
}

}  // namespace
}  // namespace ventaro
