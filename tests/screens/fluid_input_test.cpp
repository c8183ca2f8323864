#include <gtest/gtest.h>

#include "screens/actions.h"
#include "sizing/fluid_physics.h"
#include "screens/fluid_screens.h"
#include "fluids/water_steam.h"
#include "fixtures/input_screen_fixture.h"
#include "tui/field_editor.h"

namespace ventaro {
namespace {

class FluidInputTest : public InputScreenTest {};

TEST_F(FluidInputTest, WaterFirstUseShowsDefaultsAndComputedProperties) {
  console.Press({keys::kEnter, keys::kPgDn});  // "Water" is highlighted on first use
  ASSERT_TRUE(Run([&] { FluidInput(program); }));

  EXPECT_EQ(c.fluidType, FluidKind::kWater);
  EXPECT_EQ(c.fluidTypeName, "Water");
  EXPECT_EQ(program.lastKey, keys::kPgDn);
  EXPECT_NE(Row(3).find("Program VENTARO: Water properties input"), std::string::npos);
  EXPECT_EQ(At(5, 10, 14), "Inlet pressure");
  EXPECT_EQ(At(5, 36, 2), "Pa");
  EXPECT_EQ(At(9, 10, 22), "Inlet density or sp.v.");
  EXPECT_EQ(At(9, 36, 5), "kg/m3");
  EXPECT_EQ(At(11, 36, 4), "Pa.s");
  EXPECT_EQ(At(21, 7, 20), "Base pressure and te");
  EXPECT_EQ(FieldText(1), " 101325");
  EXPECT_EQ(FieldText(2), " 20");
  EXPECT_EQ(FieldText(3), " 101325");
  EXPECT_EQ(FieldText(4), " 20");
  EXPECT_NEAR(c.inletDensity, 998.32, 0.01);
  EXPECT_NEAR(c.baseDensity, 998.32, 0.01);
  EXPECT_NEAR(c.inletViscosity, 1.0026E-3, 2E-7);
  EXPECT_EQ(FieldText(5).substr(0, 7), " 998.32");
  // Exit: half the relative density change per K between 16 and 20 deg C.
  EXPECT_NEAR(c.densityTemperatureCoefficient, -9.2E-5, 0.2E-5);
  EXPECT_EQ(c.densityPressureCoefficient, 0);
  EXPECT_EQ(c.inletPressureSdev, 0);
  EXPECT_EQ(c.inletTemperatureSdev, 0);
  EXPECT_EQ(c.baseDensitySdev, 0);
  EXPECT_TRUE(console.messages.empty());
}

TEST_F(FluidInputTest, WaterAboveBoilingIsCorrectedOnTheNextPassAndEnterStaysOnTheLine) {
  console.Press(keys::kEnter);
  Down();
  TypeValue("150");
  console.Press(keys::kEnter);
  ASSERT_FALSE(Run([&] { FluidInput(program); }));  // keys run out in the next edit

  EXPECT_EQ(console.messages, std::vector<std::string>{"High temperature corrected"});
  EXPECT_NEAR(c.inletTemperature, 100.0, 0.05);
  EXPECT_EQ(CursorLine(), 2);
  EXPECT_LT(c.inletDensity, 960);  // recomputed at the corrected temperature
}

TEST_F(FluidInputTest, AValueTypedJustBeforePgDnIsStillCorrectedAndComputed) {
  console.Press(keys::kEnter);
  Down();
  TypeValue("150");
  console.Press(keys::kPgDn);
  ASSERT_TRUE(Run([&] { FluidInput(program); }));
  EXPECT_EQ(console.messages, std::vector<std::string>{"High temperature corrected"});
  EXPECT_NEAR(c.inletTemperature, 100.0, 0.05);
  EXPECT_NEAR(c.inletDensity, WaterDensity(c.inletPressure, c.inletTemperature), 1E-3);
}

TEST(SteamExitCoefficients, StayFiniteAtLowPressure) {
  // Near an ideal gas: half the relative density change per Pa is 1 / (2 p).
  for (float p : {15000.0f, 10000.0f, 1000.0f}) {
    SCOPED_TRACE(p);
    CaseRecord c;
    c.inletPressure = p;
    c.inletTemperature = 120;
    c.inletDensity = SteamDensity(p, 120);
    SteamExitCoefficients(c);
    EXPECT_NEAR(c.densityPressureCoefficient, 1 / (2.0 * p), 0.02 / (2.0 * p));
    EXPECT_LT(c.densityTemperatureCoefficient, 0);
  }
}

TEST(SteamExitCoefficients, TheWrittenStepHoldsWhileTheLowerPressureStaysInRange) {
  struct Case {
    float p;
    float step;  // the step the coefficient must have been taken with
  };
  // The written 10000 Pa down to 11000 Pa (the lower pressure then is the
  // steam range's 1000 Pa); half the pressure below.
  for (Case k : {Case{400000, 10000}, Case{20000, 10000}, Case{12000, 10000}, Case{11000, 10000},
                 Case{10999, 5499.5f}, Case{10000, 5000}, Case{3000, 1500}}) {
    SCOPED_TRACE(k.p);
    CaseRecord c;
    c.inletPressure = k.p;
    c.inletTemperature = 120;
    c.inletDensity = SteamDensity(k.p, 120);
    SteamExitCoefficients(c);
    const double rho1 = c.inletDensity;
    const double want = (rho1 - SteamDensity(k.p - k.step, 120)) / (2.0 * k.step * rho1);
    EXPECT_NEAR(c.densityPressureCoefficient, want, 1e-4 * want);
  }
}

TEST_F(FluidInputTest, APressureCorrectedToItsLimitInPsiIsNotCorrectedAgain) {
  // 1000 bar shows as 14503.8 psi, which read back is a hair above 1000 bar.
  program.units.pressureUnit = "psi";
  program.units.pressureFactor = 6.894757E+3f;
  c.inletPressure = 101325;
  c.inletTemperature = 20;
  TypeValue("20000");
  console.Press({keys::kDown, keys::kUp, keys::kDown, keys::kUp, keys::kEnter, keys::kPgDn});
  ASSERT_TRUE(Run([&] { WaterInput(program); }));
  EXPECT_EQ(console.messages, std::vector<std::string>{"Pressure > 1000 bar corrected"});
  EXPECT_EQ(c.inletPressure, 1E8f);
}

TEST_F(FluidInputTest, AValueThatOverflowsInTheUnitConversionIsRefused) {
  program.units.pressureUnit = "psi";
  program.units.pressureFactor = 6.894757E+3f;
  c.inletPressure = 101325;
  c.inletTemperature = 20;
  TypeValue("3E38");  // fits 32 bits as psi, not as Pa
  console.Press(keys::kPgDn);
  ASSERT_TRUE(Run([&] { WaterInput(program); }));
  EXPECT_EQ(console.messages, std::vector<std::string>{kNumberTooLargeText});
  EXPECT_EQ(c.inletPressure, 101325);
}

TEST_F(FluidInputTest, WaterBelowTenDegreesStepsUpward) {
  c.inletPressure = 101325;
  c.inletTemperature = 4;
  console.Press(keys::kPgDn);
  ASSERT_TRUE(Run([&] { WaterInput(program); }));
  // Near the density maximum the forward step keeps the sign honest.
  EXPECT_LT(c.densityTemperatureCoefficient, 0);
  EXPECT_GT(c.densityTemperatureCoefficient, -2E-5);
}

TEST_F(FluidInputTest, SteamFirstUseThenUncertainties) {
  console.Type("E");  // hotkey of "Steam"
  console.Press({keys::kPgDn, keys::kPgDn});
  ASSERT_TRUE(Run([&] { FluidInput(program); }));

  EXPECT_EQ(c.fluidType, FluidKind::kSteam);
  EXPECT_EQ(c.inletPressure, 400000);
  EXPECT_EQ(c.inletTemperature, 160);
  EXPECT_NEAR(c.inletDensity, 2.0674, 0.0005);
  EXPECT_NEAR(c.inletViscosity, 1.446E-5, 0.002E-5);
  EXPECT_NEAR(c.isentropicExponent, 1.3096, 0.0002);
  EXPECT_NEAR(c.densityPressureCoefficient, 1.293E-6, 0.003E-6);
  EXPECT_NEAR(c.densityTemperatureCoefficient, -1.295E-3, 0.003E-3);
  EXPECT_EQ(c.baseDensity, 0);  // steam leaves the base state alone
  EXPECT_EQ(c.baseDensitySdev, 0);
  EXPECT_EQ(c.inletPressureSdev, 0.5f);
  EXPECT_EQ(c.inletTemperatureSdev, 1);
  EXPECT_EQ(program.lastKey, keys::kPgDn);
}

TEST_F(FluidInputTest, SteamScreenLayout) {
  console.Type("E");
  ASSERT_FALSE(Run([&] { FluidInput(program); }));
  EXPECT_NE(Row(3).find("Steam data input"), std::string::npos);
  EXPECT_EQ(At(9, 10, 19), "Isentropic exponent");
  EXPECT_EQ(FieldText(5).substr(0, 6), " 1.309");
  EXPECT_EQ(At(21, 7, 10), "          ");  // no base-conditions note
}

TEST_F(FluidInputTest, EscInTheSteamScreenStillOpensTheUncertaintyScreen) {
  console.Type("E");
  console.Press({keys::kEsc, keys::kPgDn});
  ASSERT_TRUE(Run([&] { FluidInput(program); }));
  EXPECT_NE(Row(3).find("Fluid uncertainties"), std::string::npos);
  EXPECT_EQ(CursorLine(), 4);
  // The exit computations ran after Esc, and the last screen's key counts.
  EXPECT_NEAR(c.densityPressureCoefficient, 1.293E-6, 0.003E-6);
  EXPECT_EQ(program.lastKey, keys::kPgDn);
}

TEST_F(FluidInputTest, SteamChangesOnlyAVolumeFlowUnitToKgPerSecond) {
  struct Case {
    const char* unit;
    float factor;
    bool changed;
  };
  for (const Case& k : {Case{"m3/h", -2.77778E-4f, true}, Case{"kg/h", 2.77778E-4f, false}}) {
    SCOPED_TRACE(k.unit);
    RecordingConsole local;
    Tui localTui{local};
    Program p{localTui};
    p.units = BasicSiUnitSet();
    p.units.name = "MINE";
    p.units.flowUnit = k.unit;
    p.units.flowFactor = k.factor;
    local.Type("E");
    local.Press({keys::kPgDn, keys::kPgDn});
    ASSERT_TRUE(Run([&] { FluidInput(p); }));
    EXPECT_EQ(p.units.flowUnit, k.changed ? "kg/s" : k.unit);
    EXPECT_EQ(p.units.flowFactor, k.changed ? 1.0f : k.factor);
    EXPECT_EQ(p.units.name, "MINE");
    EXPECT_EQ(local.messages.size(), k.changed ? 1u : 0u);
    if (k.changed) {
      EXPECT_EQ(local.messages[0], "Steam: flow unit changed to kg/s");
    }
  }
}

TEST_F(FluidInputTest, EscInThePickboxRunsNoScreenAndNoUnitCheck) {
  c.fluidType = FluidKind::kSteam;
  c.fluidTypeName = "Steam";
  program.units.flowUnit = "m3/h";
  program.units.flowFactor = -2.77778E-4f;
  console.Press({keys::kDown, keys::kEsc});  // "Air" highlighted, then left without a choice
  ASSERT_TRUE(Run([&] { FluidInput(program); }));
  EXPECT_EQ(program.lastKey, keys::kEsc);
  EXPECT_EQ(program.units.flowUnit, "m3/h");
  EXPECT_TRUE(console.messages.empty());
  EXPECT_EQ(c.inletPressure, 0);
  EXPECT_EQ(c.fluidType, FluidKind::kSteam);
  EXPECT_EQ(c.fluidTypeName, "Steam");
}

TEST_F(FluidInputTest, UncertaintiesInDegreesFahrenheitAreTemperatureDifferences) {
  program.units.temperatureUnit = "deg F";
  c.inletPressure = 400000;
  c.inletTemperature = 100;
  c.inletTemperatureSdev = 1;
  console.Press(keys::kEnter);
  ASSERT_FALSE(Run([&] { FluidUncertaintyInput(program); }));
  EXPECT_EQ(FieldText(1), " 400000");
  EXPECT_EQ(FieldText(2), " 212");
  EXPECT_EQ(FieldText(3), " .5");
  EXPECT_EQ(FieldText(4), " 1.8");
  EXPECT_EQ(At(8, 36, 5), "deg F");
  EXPECT_EQ(At(11, 10, 20), "If the flow measurem");
  EXPECT_EQ(At(17, 10, 22), "pressure measurements.");

  TypeValue("9");
  console.Press(keys::kPgDn);
  ASSERT_TRUE(Run([&] { FluidUncertaintyInput(program); }));
  EXPECT_NEAR(c.inletTemperatureSdev, 5.0, 1E-5);
}

TEST_F(FluidInputTest, UncertaintyLinesThreeAndFourSwapOnUpAndDown) {
  c.inletPressure = 101325;
  console.Press(keys::kDown);  // from 4 to 3
  TypeValue("7");
  console.Press(keys::kDown);  // back to 4
  TypeValue("3");
  console.Press(keys::kUp);  // to 3 again
  TypeValue("8");
  console.Press(keys::kPgDn);
  ASSERT_TRUE(Run([&] { FluidUncertaintyInput(program); }));
  EXPECT_EQ(c.inletPressureSdev, 8);
  EXPECT_EQ(c.inletTemperatureSdev, 3);
}

TEST_F(FluidInputTest, LiquidDefaultsAndEditsAreKeptAsTyped) {
  console.Type("W");  // "Liquid"
  Down(7);
  TypeValue("3");
  console.Press(keys::kPgDn);
  ASSERT_TRUE(Run([&] { FluidInput(program); }));
  EXPECT_EQ(c.inletPressure, 101325);
  EXPECT_EQ(c.inletTemperature, 20);
  EXPECT_EQ(c.inletDensity, 1000);
  EXPECT_EQ(c.inletViscosity, 0.001f);
  EXPECT_EQ(c.baseDensity, 1000);
  EXPECT_EQ(c.baseDensitySdev, 3);
  EXPECT_EQ(c.inletPressureSdev, 0);
  EXPECT_EQ(c.inletTemperatureSdev, 0);
  EXPECT_EQ(At(12, 36, 1), "%");
}

// The liquid screen takes an optional vapour pressure, an absolute pressure
// like the others: in a gauge unit the offset comes off, and the note says so.
TEST_F(FluidInputTest, TheLiquidsVapourPressureIsAnAbsolutePressureAndTheNoteSaysWhichBasis) {
  console.Type("W");  // "Liquid"
  Down(8);
  TypeValue("85000");
  console.Press(keys::kPgDn);
  ASSERT_TRUE(Run([&] { FluidInput(program); }));
  EXPECT_EQ(At(13, 10, 21), "Inlet vapour pressure");
  EXPECT_EQ(c.liquidVapourPressure, 85000);
  EXPECT_NE(Row(23).find("Pressures are absolute."), std::string::npos) << Row(23);

  program.units.pressureUnit = "bar g";
  program.units.pressureFactor = 1E5f;
  console.Press(keys::kEnter);  // "Liquid" again
  Down(8);
  TypeValue("-.2");
  console.Press(keys::kPgDn);
  ASSERT_TRUE(Run([&] { FluidInput(program); }));
  EXPECT_NEAR(c.liquidVapourPressure, 81325, 0.01);
  EXPECT_NE(Row(23).find("Pressures in bar g are gauge, against 1.01325 bar a."), std::string::npos) << Row(23);
}

TEST_F(FluidInputTest, LiquidRefusesADensityOfZeroOrLessAndKeepsTheViscosity) {
  struct Case {
    const char* densityUnit;
    float densityFactor;
    int line;  // 3 inlet, 7 base
    const char* typed;
  };
  const Case cases[] = {
      {"kg/m3", 1, 3, "0"}, {"kg/m3", 1, 3, "-5"}, {"m3/kg", -1, 3, "0"},
      {"m3/kg", -1, 3, "-.001"}, {"kg/m3", 1, 7, "0"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.typed) + " " + k.densityUnit + " on line " + std::to_string(k.line));
    program.ResetState();
    program.units.densityUnit = k.densityUnit;
    program.units.densityFactor = k.densityFactor;
    program.units.viscosityUnit = "cSt";  // kinematic: converted with the inlet density
    program.units.viscosityFactor = -1E-6f;
    console.messages.clear();
    console.Type("W");  // "Liquid"
    Down(k.line - 1);
    TypeValue(k.typed);
    console.Press({keys::kDown, keys::kPgDn});
    ASSERT_TRUE(Run([&] { FluidInput(program); }));
    EXPECT_EQ(console.messages, std::vector<std::string>{kDensityRefusedText});
    EXPECT_EQ(c.inletDensity, 1000);
    EXPECT_EQ(c.baseDensity, 1000);
    EXPECT_FLOAT_EQ(c.inletViscosity, 0.001f);
  }
}

}  // namespace
}  // namespace ventaro

namespace ventaro {
namespace {

// On every fluid screen the inlet pressure and temperature, in psi and
// deg F, keep their stored values to the last bit while the cursor passes
// other lines: the unrounded value a line shows is no typed value.
TEST_F(FluidInputTest, LinesTheCursorPassesKeepTheirStoredValues) {
  program.units.pressureUnit = "psi";
  program.units.pressureFactor = 6.894757E+3f;
  program.units.temperatureUnit = "deg F";
  // Values whose display value converted back is not itself, so that the
  // fault would show (in psi only low pressures are such; water and steam
  // keep an ordinary one).
  auto lossy = [&](QuantityKind kind, float from, float step) {
    for (float v = from; v < from + 1000 * step; v += step)
      if (ToInternal(program.units, kind, ToDisplay(program.units, kind, v)) != v) return v;
    return 0.0f;
  };
  const float lowPressure = lossy(QuantityKind::kPressure, 1000, 0.1f);
  ASSERT_NE(lowPressure, 0);
  struct Screen {
    const char* name;
    void (*run)(Program&);
    FluidKind fluidType;
    float pressure;
  } screens[] = {
      {"water", WaterInput, FluidKind::kWater, 350000},
      {"liquid", LiquidInput, FluidKind::kLiquid, lowPressure},
      {"steam", SteamInput, FluidKind::kSteam, 350000},
      {"gas", GasInput, FluidKind::kGas, lowPressure},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    c = CaseRecord{};
    c.fluidType = s.fluidType;
    c.inletTemperature = lossy(QuantityKind::kTemperature, s.fluidType == FluidKind::kSteam ? 150 : 60.3f, 0.013f);
    ASSERT_NE(c.inletTemperature, 0);
    const float t = c.inletTemperature;
    c.inletPressure = s.pressure;
    console.messages.clear();
    // From line 1 down past both lines and back, a pass at each line.
    console.Press({keys::kDown, keys::kDown, keys::kDown, keys::kEnter, keys::kUp, keys::kUp, keys::kUp,
                   keys::kUp, keys::kPgDn});
    ASSERT_TRUE(Run([&] { s.run(program); }));
    EXPECT_EQ(c.inletPressure, s.pressure);
    EXPECT_EQ(c.inletTemperature, t);
    EXPECT_TRUE(console.messages.empty()) << ::testing::PrintToString(console.messages);
  }
}

}  // namespace
}  // namespace ventaro
