// The meter list: its header, its rows and the numbers it writes.
#include "formats/meter_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "formats/number_text.h"

namespace ventaro {
namespace {

ListHeader Header(const std::vector<std::string>& names) {
  const ListHeaderRead read = ReadListHeader(names);
  EXPECT_TRUE(read.ok) << read.error;
  return read.header;
}

TEST(MeterListHeader, NamesAreCaseInsensitiveAndUnitsAreTheProgramsOwn) {
  const ListHeader h = Header({"File", " Inlet Pressure [bar] ", "FULL SCALE FLOW [m3/h]", "full-scale dp",
                               "Temperature standard dev. [deg F]", "Vapor pressure [psi]", "flow ratio [%]"});
  ASSERT_EQ(h.columns.size(), 7u);
  EXPECT_EQ(h.columns[1].field, ListField::kInletPressure);
  EXPECT_EQ(h.columns[1].unit, "bar");
  EXPECT_EQ(h.columns[1].factor, 1E+5f);
  EXPECT_EQ(h.columns[2].field, ListField::kFullScaleFlow);
  EXPECT_EQ(h.columns[2].factor, -2.77778E-4f);
  EXPECT_EQ(h.columns[3].unit, "Pa") << "no unit is the SI unit";
  EXPECT_EQ(h.columns[4].field, ListField::kInletTemperatureSdev);
  EXPECT_EQ(h.columns[5].field, ListField::kVapourPressure);
}

TEST(MeterListHeader, RefusesWhatItCannotRead) {
  struct Case {
    std::vector<std::string> names;
    const char* error;
  } cases[] = {
      {{"file", "colour"}, "column 'colour': not a column of a meter list"},
      {{"inlet pressure [bar]", "Inlet pressure [bar]"}, "column 'Inlet pressure [bar]': named twice"},
      {{"flow ratio [m3/h]"}, "column 'flow ratio [m3/h]': the unit must be %"},
      {{"beta [mm]"}, "column 'beta [mm]': this column has no unit to choose"},
      {{"tag", ""}, "a column has no name"},
  };
  for (const Case& c : cases) {
    const ListHeaderRead read = ReadListHeader(c.names);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.error, c.error);
  }
}

TEST(MeterListRow, ReadsNumbersTextsAndDecimalCommas) {
  const ListHeader h = Header({"tag", "inlet pressure [bar]", "inlet temperature", "pipe size"});
  const ListRowRead semicolon = ReadListRow(h, {7, {"'=FT-1", " 2,5 ", "", " 6 IN"}}, ';');
  ASSERT_TRUE(semicolon.ok) << semicolon.error;
  EXPECT_EQ(semicolon.row.line, 7);
  EXPECT_EQ(semicolon.row.Get(ListField::kTag)->text, "=FT-1");
  EXPECT_EQ(semicolon.row.Get(ListField::kInletPressure)->number, 2.5);
  EXPECT_EQ(semicolon.row.Get(ListField::kInletTemperature), nullptr) << "an empty cell gives nothing";
  EXPECT_EQ(semicolon.row.Get(ListField::kPipeSize)->text, "6 IN");
  EXPECT_EQ(
      ListValueToInternal(*semicolon.row.Get(ListField::kInletPressure), QuantityKind::kPressure, CellKind::kNumber),
      250000.0f);
}

TEST(MeterListRow, EveryKindOfBadCellNamesItsColumn) {
  const ListHeader h =
      Header({"tag", "inlet pressure [bar]", "inlet pressure [psi]", "bore [mm]", "beta", "base pressure [mPa]"});
  struct Case {
    std::vector<std::string> cells;
    char separator;
    const char* error;
  } cases[] = {
      {{"A", "abc"}, ',', "column 'inlet pressure [bar]': 'abc' is not a number"},
      {{"A", "2,5"}, ',', "column 'inlet pressure [bar]': '2,5' is not a number"},
      {{"A", "1.2.3"}, ';', "column 'inlet pressure [bar]': '1.2.3' is not a number"},
      {{"A", "5 bar"}, ',', "column 'inlet pressure [bar]': '5 bar' is not a number"},
      {{"A", "1E"}, ',', "column 'inlet pressure [bar]': '1E' is not a number"},
      {{"A", "inf"}, ',', "column 'inlet pressure [bar]': 'inf' is not a number"},
      {{"A", "1E999"}, ',', "column 'inlet pressure [bar]': '1E999' is not a number"},
      {{"A", "5", "72"},
       ',',
       "column 'inlet pressure [psi]': '72' gives again what column 'inlet pressure [bar]' gives"},
      {{"A", "", "", "50", ".5"}, ',', "column 'beta': '.5' gives again what column 'bore [mm]' gives"},
      {{"A", "", "", "", "", "1"},
       ',',
       "column 'base pressure [mPa]': 'mPa' is not one of its units (Pa, kPa, MPa, bar, kgf/cm2, m wg, mm wg, psi, "
       "in wg, mbar, bar g, kPa g, psig, kg/cm2 g)"},
      {{"A", "", "", "", "", "", "x"}, ',', "cell 7 has no column ('x')"},
  };
  for (const Case& c : cases) {
    const ListRowRead read = ReadListRow(h, {2, c.cells}, c.separator);
    EXPECT_FALSE(read.ok) << c.error;
    EXPECT_EQ(read.error, c.error);
  }
  EXPECT_TRUE(ReadListRow(h, {2, {"A", "", "72", "", "", "", ""}}, ',').ok) << "trailing empty cells are fine";
}

TEST(MeterListRow, TheUnitSetComesFromTheFilledCells) {
  const ListHeader h = Header({"inlet pressure [bar]", "inlet pressure [psi]", "inlet density [kg/dm3]",
                               "full-scale flow [m3/h]", "velocity unit", "unit set"});
  UnitSet units;
  ListRowRead read = ReadListRow(h, {2, {"", "72", "", "", "ft/s", ""}}, ',');
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(ListUnitSet(h, read.row, units), "");
  EXPECT_EQ(units.pressureUnit, "psi");
  EXPECT_EQ(units.densityUnit, "kg/dm3") << "an empty column still names the unit";
  EXPECT_EQ(units.flowUnit, "m3/h");
  EXPECT_EQ(units.velocityUnit, "ft/s");
  EXPECT_EQ(units.lengthUnit, "m");
  EXPECT_EQ(units.name, "NEW_MIX");

  read = ReadListRow(h, {3, {"5", "", "", "", "km/h", ""}}, ',');
  EXPECT_EQ(ListUnitSet(h, read.row, units), "column 'velocity unit': 'km/h' is not a velocity unit (m/s, ft/s)");
}

// Every number --list writes reads back to the same 32-bit internal value,
// in every unit of its quantity, as briefly as that allows.
TEST(MeterListNumbers, EveryWrittenValueReadsBackExactly) {
  struct Kind {
    QuantityKind kind;
    CellKind cell;
    std::span<const UnitEntry> units;
  } kinds[] = {
      {QuantityKind::kFlow, CellKind::kNumber, FlowUnitTable()},
      {QuantityKind::kPressure, CellKind::kNumber, PressureUnitTable()},
      {QuantityKind::kLength, CellKind::kNumber, LengthUnitTable()},
      {QuantityKind::kDensity, CellKind::kNumber, DensityUnitTable()},
      {QuantityKind::kViscosity, CellKind::kNumber, ViscosityUnitTable()},
      {QuantityKind::kTemperature, CellKind::kNumber, TemperatureUnitTable()},
      {QuantityKind::kTemperature, CellKind::kDifference, TemperatureUnitTable()},
      {QuantityKind::kPercent, CellKind::kRatio, {}},
      {QuantityKind::kNone, CellKind::kNumber, {}},
  };
  std::mt19937 random(5167);
  std::uniform_real_distribution<float> mantissa(1, 10);
  std::uniform_int_distribution<int> exponent(-6, 7);
  // The reader decides from the text whether it is read at 64 bits.
  const ListHeader header = Header({"inlet pressure"});
  for (const Kind& k : kinds) {
    const std::size_t unitCount = k.units.empty() ? 1 : k.units.size();
    for (std::size_t u = 0; u < unitCount; ++u) {
      UnitSet units = BasicSiUnitSet();
      HeaderColumn column;
      column.unit = k.cell == CellKind::kRatio ? "%" : "";
      if (!k.units.empty()) {
        column.unit = k.units[u].name;
        column.factor = k.units[u].factor;
        switch (k.kind) {
          case QuantityKind::kFlow:
            units.flowUnit = column.unit;
            units.flowFactor = column.factor;
            break;
          case QuantityKind::kPressure:
            units.pressureUnit = column.unit;
            units.pressureFactor = column.factor;
            break;
          case QuantityKind::kLength:
            units.lengthUnit = column.unit;
            units.lengthFactor = column.factor;
            break;
          case QuantityKind::kDensity:
            units.densityUnit = column.unit;
            units.densityFactor = column.factor;
            break;
          case QuantityKind::kViscosity:
            units.viscosityUnit = column.unit;
            units.viscosityFactor = column.factor;
            break;
          default:
            units.temperatureUnit = column.unit;
            break;
        }
      }
      for (int n = 0; n < 300; ++n) {
        float internal = mantissa(random) * std::pow(10.0f, static_cast<float>(exponent(random)));
        if (k.kind == QuantityKind::kTemperature) internal = std::fmod(internal, 1000.0f) - 200;
        // A 64-bit value in a gauge unit resolves about 1E-11 Pa of an
        // absolute pressure: enough from 1 Pa up, not for a micropascal.
        if (k.kind == QuantityKind::kPressure && GaugeOffset(column.unit) != 0 && internal < 1) internal += 1;
        if (n == 0) internal = 0.1544f;
        const float density = 998.2f;
        const std::string text = ListNumberText(units, k.kind, k.cell, internal, density);
        ListValue value;
        value.column = &column;
        value.number = std::stod(text);
        const ListRowRead read = ReadListRow(header, {1, {text}}, ',');
        ASSERT_TRUE(read.ok) << read.error;
        value.precise = read.row.Get(ListField::kInletPressure)->precise;
        EXPECT_EQ(ListValueToInternal(value, k.kind, k.cell, density), internal)
            << column.unit << " " << text << " for " << FileNumberText(internal);
      }
    }
  }
  // A plain value stays plain.
  UnitSet bar = BasicSiUnitSet();
  bar.pressureUnit = "bar";
  bar.pressureFactor = 1E+5f;
  EXPECT_EQ(ListNumberText(bar, QuantityKind::kPressure, CellKind::kNumber, 101325, 0), "1.01325");
  EXPECT_EQ(ListNumberText(bar, QuantityKind::kPercent, CellKind::kRatio, 0.5f, 0), "50");
}

}  // namespace
}  // namespace ventaro
