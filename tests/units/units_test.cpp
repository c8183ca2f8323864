#include <gtest/gtest.h>

#include <cmath>

#include "units/unit_set.h"

namespace ventaro {
namespace {

constexpr auto kShow = ConversionDirection::kToDisplay;
constexpr auto kStore = ConversionDirection::kToInternal;

UnitSet WithUnit(std::string UnitSet::*name, float UnitSet::*factor, const UnitEntry& e) {
  UnitSet u = BasicSiUnitSet();
  u.*name = e.name;
  if (factor) u.*factor = e.factor;
  return u;
}

const UnitEntry& Find(std::span<const UnitEntry> table, std::string_view name) {
  for (const UnitEntry& e : table)
    if (name == e.name) return e;
  ADD_FAILURE() << "no unit " << name;
  return table[0];
}

TEST(UnitTables, SizesOrderAndSigns) {
  EXPECT_EQ(FlowUnitTable().size(), 13u);
  // The new units come after the old ones, which keep their places.
  EXPECT_EQ(PressureUnitTable().size(), 14u);
  EXPECT_EQ(DiffPressureUnitTable().size(), 10u);
  EXPECT_EQ(LengthUnitTable().size(), 4u);
  EXPECT_EQ(VelocityUnitTable().size(), 2u);
  EXPECT_EQ(DensityUnitTable().size(), 7u);
  EXPECT_EQ(ViscosityUnitTable().size(), 4u);
  EXPECT_EQ(TemperatureUnitTable().size(), 4u);
  // Mass units 1..6, volume units 7..13.
  for (std::size_t i = 0; i < 13; ++i) EXPECT_EQ(FlowUnitTable()[i].factor < 0, i >= 6) << i;
  EXPECT_STREQ(FlowUnitTable()[12].name, "CFH");
  EXPECT_EQ(FlowUnitTable()[12].factor, -7.865833E-6f);
  EXPECT_STREQ(PressureUnitTable()[8].name, "in wg");
  EXPECT_STREQ(PressureUnitTable()[9].name, "mbar");
  EXPECT_STREQ(DiffPressureUnitTable()[9].name, "mbar");
  EXPECT_STREQ(PressureUnitTable()[13].name, "kg/cm2 g");
  EXPECT_STREQ(DensityUnitTable()[6].name, "ft3/lb");
  EXPECT_EQ(DensityUnitTable()[6].factor, -16.01846f);
  EXPECT_STREQ(ViscosityUnitTable()[3].name, "cSt");
  EXPECT_STREQ(TemperatureUnitTable()[3].name, "deg R");
}

TEST(UnitTables, BasicSi) {
  const UnitSet u = BasicSiUnitSet();
  EXPECT_EQ(u.name, "BASIC-SI");
  const std::string names[] = {u.flowUnit,     u.pressureUnit, u.diffPressureUnit, u.lengthUnit,
                               u.velocityUnit, u.densityUnit,  u.viscosityUnit,    u.temperatureUnit};
  const char* expected[] = {"kg/s", "Pa", "Pa", "m", "m/s", "kg/m3", "Pa.s", "deg C"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(names[i], expected[i]);
  for (float f : {u.flowFactor, u.pressureFactor, u.diffPressureFactor, u.lengthFactor, u.velocityFactor,
                  u.densityFactor, u.viscosityFactor})
    EXPECT_EQ(f, 1.0f);
}

TEST(Conversions, VolumeFlowUsesBaseDensity) {
  const UnitSet u = WithUnit(&UnitSet::flowUnit, &UnitSet::flowFactor, Find(FlowUnitTable(), "m3/h"));
  float internal = 1, shown = 0;
  ConvertFlow(u, internal, 1000, shown, kShow);
  EXPECT_NEAR(shown, 3.6, 1e-5);
  shown = 3.6f;
  ConvertFlow(u, internal, 1000, shown, kStore);
  EXPECT_NEAR(internal, 1.0, 1e-5);
  // A mass unit ignores the density, even a zero one.
  const UnitSet kgh = WithUnit(&UnitSet::flowUnit, &UnitSet::flowFactor, Find(FlowUnitTable(), "kg/h"));
  internal = 1;
  ConvertFlow(kgh, internal, 0, shown, kShow);
  EXPECT_NEAR(shown, 3600, 0.01);
}

TEST(Conversions, SpecificVolumeAndKinematicViscosity) {
  float internal = 4, shown = 0;
  ConvertDensity(WithUnit(&UnitSet::densityUnit, &UnitSet::densityFactor, Find(DensityUnitTable(), "m3/kg")), internal,
                 shown, kShow);
  EXPECT_EQ(shown, 0.25f);
  const UnitSet ft3 = WithUnit(&UnitSet::densityUnit, &UnitSet::densityFactor, Find(DensityUnitTable(), "ft3/lb"));
  ConvertDensity(ft3, internal, shown, kShow);
  EXPECT_EQ(shown, 16.01846f / 4);
  internal = 0;
  ConvertDensity(ft3, internal, shown, kStore);
  EXPECT_FLOAT_EQ(internal, 4);

  const UnitSet cst = WithUnit(&UnitSet::viscosityUnit, &UnitSet::viscosityFactor, Find(ViscosityUnitTable(), "cSt"));
  internal = 0.001f;
  ConvertViscosity(cst, internal, 1000, shown, kShow);
  EXPECT_FLOAT_EQ(shown, 1);
  shown = 2;
  ConvertViscosity(cst, internal, 1000, shown, kStore);
  EXPECT_FLOAT_EQ(internal, 0.002f);
}

TEST(Conversions, ScaleUnits) {
  struct Case {
    const char* length;
    float metres, shown;
  } cases[] = {{"in", 0.1f, 3.937008f}, {"ft", 0.1f, 0.3280840f}, {"mm", 0.1f, 100}};
  for (const Case& c : cases) {
    const UnitSet u = WithUnit(&UnitSet::lengthUnit, &UnitSet::lengthFactor, Find(LengthUnitTable(), c.length));
    EXPECT_FLOAT_EQ(ToDisplay(u, QuantityKind::kLength, c.metres), c.shown) << c.length;
    EXPECT_FLOAT_EQ(ToInternal(u, QuantityKind::kLength, c.shown), c.metres) << c.length;
  }
  UnitSet u = BasicSiUnitSet();
  u.pressureUnit = "bar";
  u.pressureFactor = 1E5f;
  u.diffPressureUnit = "mm wg";
  u.diffPressureFactor = 9.80665f;
  EXPECT_FLOAT_EQ(ToDisplay(u, QuantityKind::kPressure, 250000), 2.5f);
  EXPECT_FLOAT_EQ(ToDisplay(u, QuantityKind::kDiffPressure, 9.80665f * 300), 300);
  EXPECT_EQ(UnitName(u, QuantityKind::kDiffPressure), "mm wg");
  EXPECT_EQ(UnitName(u, QuantityKind::kPercent), "%");
  EXPECT_EQ(UnitName(u, QuantityKind::kNone), "");
  EXPECT_EQ(ToDisplay(u, QuantityKind::kPercent, 0.6f), 0.6f);
}

TEST(Conversions, Temperature) {
  struct Case {
    const char* unit;
    float shown;
  } cases[] = {{"deg C", 100}, {"deg F", 212}, {"K", 373.15f}, {"deg R", 671.67f}};
  for (const Case& c : cases) {
    float internal = 100, shown = 0;
    ConvertTemperature(c.unit, internal, shown, kShow);
    EXPECT_FLOAT_EQ(shown, c.shown) << c.unit;
    internal = 0;
    ConvertTemperature(c.unit, internal, shown, kStore);
    EXPECT_NEAR(internal, 100, 2e-4) << c.unit;
  }
  // The name is compared exactly; anything else converts nothing.
  for (const char* unknown : {"deg c", "degF", " K", ""}) {
    float internal = 100, shown = -7;
    ConvertTemperature(unknown, internal, shown, kShow);
    ConvertTemperature(unknown, internal, shown, kStore);
    EXPECT_EQ(internal, 100);
    EXPECT_EQ(shown, -7);
  }
  EXPECT_FLOAT_EQ(TemperatureDifferenceToDisplay("deg F", 2), 3.6f);
  EXPECT_FLOAT_EQ(TemperatureDifferenceToDisplay("K", 2), 2);
  EXPECT_FLOAT_EQ(TemperatureDifferenceToInternal("deg R", 3.6f), 2);
}

TEST(Conversions, ZeroDensityOrFactorGivesZeroNotInfinity) {
  UnitSet u = BasicSiUnitSet();
  u.flowFactor = -2.77778E-4f;
  u.viscosityFactor = -1E-6f;
  u.lengthFactor = 0;
  u.densityFactor = -1;
  float internal = 5, shown = 9;
  ConvertFlow(u, internal, 0, shown, kShow);
  EXPECT_EQ(shown, 0);
  shown = 9;
  ConvertViscosity(u, internal, 0, shown, kShow);
  EXPECT_EQ(shown, 0);
  shown = 9;
  ConvertLength(u, internal, shown, kShow);
  EXPECT_EQ(shown, 0);
  shown = 3;
  ConvertLength(u, internal, shown, kStore);
  EXPECT_EQ(internal, 0);
  internal = 0;
  ConvertDensity(u, internal, shown, kShow);
  EXPECT_EQ(shown, 0);
  shown = 0;
  internal = 5;
  ConvertDensity(u, internal, shown, kStore);
  EXPECT_EQ(internal, 0);
  // Overflow stays finite.
  u.lengthFactor = 1E-30f;
  EXPECT_TRUE(std::isfinite(ToDisplay(u, QuantityKind::kLength, 1E30f)));
}

TEST(Conversions, StoredFactorIsUsedWhateverTheName) {
  UnitSet u = BasicSiUnitSet();
  u.lengthUnit = "cm";
  u.lengthFactor = .01f;
  EXPECT_FLOAT_EQ(ToDisplay(u, QuantityKind::kLength, 0.5f), 50);
}

// A gauge unit reads against the atmosphere where an absolute pressure is
// converted; its pressure differences take the factor alone, in the absolute
// unit of the same factor.
TEST(GaugePressure, OffsetOnlyForAbsolutePressures) {
  const struct {
    const char* unit;
    const char* absolute;
    float shown;       // of an absolute 401325 Pa
    float difference;  // of 100000 Pa
  } cases[] = {
      {"bar g", "bar", 3, 1},
      {"kPa g", "kPa", 300, 100},
      {"psig", "psi", 300000 / 6.894757E+3f, 100000 / 6.894757E+3f},
      {"kg/cm2 g", "kgf/cm2", 300000 / 9.80665E+4f, 100000 / 9.80665E+4f},
      {"bar", "bar", 4.01325f, 1},
      {"mbar", "mbar", 4013.25f, 1000},
  };
  for (const auto& c : cases) {
    const UnitSet u = WithUnit(&UnitSet::pressureUnit, &UnitSet::pressureFactor, Find(PressureUnitTable(), c.unit));
    float internal = 401325, shown = 0;
    ConvertPressure(u, internal, shown, kShow);
    EXPECT_NEAR(shown, c.shown, 1E-5f * c.shown) << c.unit;
    internal = 0;
    ConvertPressure(u, internal, shown, kStore);
    EXPECT_NEAR(internal, 401325, 0.05f) << c.unit;
    EXPECT_NEAR(ToDisplay(u, QuantityKind::kPressure, 401325), c.shown, 1E-5f * c.shown) << c.unit;
    EXPECT_NEAR(PressureDifferenceToDisplay(u, 100000), c.difference, 1E-6f * c.difference) << c.unit;
    EXPECT_NEAR(PressureDifferenceToInternal(u, c.difference), 100000, 0.05f) << c.unit;
    EXPECT_EQ(AbsolutePressureUnit(c.unit), c.absolute);
    EXPECT_EQ(GaugeOffset(c.unit) != 0, std::string(c.unit) != c.absolute) << c.unit;
  }
  // The atmosphere itself is 0 in a gauge unit, and a vacuum is below 0.
  const UnitSet barg = WithUnit(&UnitSet::pressureUnit, &UnitSet::pressureFactor, Find(PressureUnitTable(), "bar g"));
  EXPECT_EQ(ToDisplay(barg, QuantityKind::kPressure, 101325), 0);
  EXPECT_NEAR(ToDisplay(barg, QuantityKind::kPressure, 0), -1.01325f, 1E-6f);
  // A differential pressure in mbar is a factor alone; no differential unit is gauge.
  for (const UnitEntry& e : DiffPressureUnitTable()) EXPECT_EQ(GaugeOffset(e.name), 0) << e.name;
  const UnitSet mbar =
      WithUnit(&UnitSet::diffPressureUnit, &UnitSet::diffPressureFactor, Find(DiffPressureUnitTable(), "mbar"));
  EXPECT_EQ(ToDisplay(mbar, QuantityKind::kDiffPressure, 2500), 25);
}

// The unit is gauge by its name, as a temperature unit is: a unit file's
// "bar g" with its own factor still reads against the atmosphere, and a name
// that only looks like one ("Bar G", "barg") does not.
TEST(GaugePressure, KnownByItsExactName) {
  UnitSet u = BasicSiUnitSet();
  u.pressureUnit = "bar g";
  u.pressureFactor = 1E+5f;
  EXPECT_EQ(ToInternal(u, QuantityKind::kPressure, 2), 301325);
  for (const char* name : {"Bar G", "barg", "bar", "g", ""}) EXPECT_EQ(GaugeOffset(name), 0) << name;
  EXPECT_EQ(PressureBasisNote("bar"), "Pressures are absolute.");
  EXPECT_EQ(PressureBasisNote("psig"), "Pressures in psig are gauge, against 1.01325 bar a.");
  // A zero factor from a file shows 0 rather than dividing by it, gauge or not.
  u.pressureFactor = 0;
  EXPECT_EQ(ToDisplay(u, QuantityKind::kPressure, 500000), 0);
}

}  // namespace
}  // namespace ventaro
