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
      {{"tag", "[bar]"}, "column '[bar]': a unit with no name"},
  };
  for (const Case& c : cases) {
    const ListHeaderRead read = ReadListHeader(c.names);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.error, c.error);
  }
}

TEST(MeterListRow, ReadsNumbersTextsAndDecimalCommas) {
  const ListHeader h = Header({"tag", "inlet pressure [bar]", "inlet temperature", "pipe size"});
  const ListRowRead semicolon = ReadListRow(h, {7, {"'=FT-1", " 2,5 ", "", " 6 IN"}}, DecimalSign::kComma);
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
  const ListHeader h = Header(
      {"tag", "inlet pressure [bar]", "inlet pressure [psi]", "bore [mm]", "beta", "base pressure [mPa]", "", ""});
  constexpr DecimalSign P = DecimalSign::kPoint, C = DecimalSign::kComma;
  struct Case {
    std::vector<std::string> cells;
    DecimalSign decimal;
    const char* error;
  } cases[] = {
      {{"A", "abc"}, P, "column 'inlet pressure [bar]': 'abc' is not a number"},
      {{"A", "2,5"}, P, "column 'inlet pressure [bar]': '2,5' is not a number"},
      {{"A", "1.2.3"}, P, "column 'inlet pressure [bar]': '1.2.3' is not a number"},
      {{"A", "1,2,3"}, C, "column 'inlet pressure [bar]': '1,2,3' is not a number"},
      {{"A", "40.000"},
       C,
       "column 'inlet pressure [bar]': '40.000': a point in a list with decimal commas; thousands separators are "
       "not read"},
      {{"A", "1.234,5"},
       C,
       "column 'inlet pressure [bar]': '1.234,5': a point in a list with decimal commas; thousands separators are "
       "not read"},
      {{"A", "2.5"},
       C,
       "column 'inlet pressure [bar]': '2.5': a point in a list with decimal commas; thousands separators are not "
       "read"},
      {{"A", "a.b"}, C, "column 'inlet pressure [bar]': 'a.b' is not a number"},
      {{"A", "", "", "", "", "", "", "x"}, P, "column 8 has no name"},
      {{"A", "", "", "", "", "", "", "", "y"}, P, "cell 9 has no column ('y')"},
      {{"A", "5 bar"}, P, "column 'inlet pressure [bar]': '5 bar' is not a number"},
      {{"A", "1E"}, P, "column 'inlet pressure [bar]': '1E' is not a number"},
      {{"A", "inf"}, P, "column 'inlet pressure [bar]': 'inf' is not a number"},
      {{"A", "1E999"}, P, "column 'inlet pressure [bar]': '1E999' is not a number"},
      {{"A", "5", "72"}, P, "column 'inlet pressure [psi]': '72' gives again what column 'inlet pressure [bar]' gives"},
      {{"A", "", "", "50", ".5"}, P, "column 'beta': '.5' gives again what column 'bore [mm]' gives"},
      {{"A", "", "", "", "", "1"},
       P,
       "column 'base pressure [mPa]': 'mPa' is not one of its units (Pa, kPa, MPa, bar, kgf/cm2, m wg, mm wg, psi, "
       "in wg, mbar, bar g, kPa g, psig, kg/cm2 g)"},
  };
  for (const Case& c : cases) {
    const ListRowRead read = ReadListRow(h, {2, c.cells}, c.decimal);
    EXPECT_FALSE(read.ok) << c.error;
    EXPECT_EQ(read.error, c.error);
  }
  EXPECT_TRUE(ReadListRow(h, {2, {"A", "", "72", "", "", "", "", " ", ""}}, DecimalSign::kPoint).ok)
      << "trailing empty cells are fine, and so are blanks under no name";
  const ListRowRead comma = ReadListRow(h, {2, {"A", "40000", "", "", "0,6"}}, C);
  ASSERT_TRUE(comma.ok) << comma.error;
  EXPECT_EQ(comma.row.Get(ListField::kBeta)->number, 0.6);
}

// An empty spacer column, or the header's part of a note beside the list,
// has no name: no column, the ones after it where they stand.
TEST(MeterListHeader, ACellWithNoNameIsNoColumn) {
  const ListHeader h = Header({"tag", "", " ", "inlet pressure [bar]", ""});
  ASSERT_EQ(h.columns.size(), 2u);
  EXPECT_EQ(h.cellColumns, (std::vector<int>{0, -1, -1, 1, -1}));
  const ListRowRead read = ReadListRow(h, {2, {"FT-1", "", "  ", "5"}}, DecimalSign::kPoint);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.row.Get(ListField::kInletPressure)->number, 5);
  EXPECT_EQ(ReadListRow(h, {2, {"FT-1", "", "", "5", "see note"}}, DecimalSign::kPoint).error, "column 5 has no name");
}

// What a cell tells of the list's decimal sign: a point that a thousands
// separator may stand for is told apart from one that cannot be one.
TEST(MeterListRow, ACellHintsAtTheDecimalSign) {
  struct Case {
    const char* cell;
    DecimalHint hint;
  } cases[] = {
      {"2,5", DecimalHint::kComma},
      {"-0,125", DecimalHint::kComma},
      {"40.000", DecimalHint::kAmbiguous},
      {"1.234.567", DecimalHint::kAmbiguous},
      {"+999.999", DecimalHint::kAmbiguous},
      {"0.125", DecimalHint::kPoint},
      {"40.00", DecimalHint::kPoint},
      {"1234.567", DecimalHint::kPoint},
      {"1.5E-05", DecimalHint::kPoint},
      {"1.234.56", DecimalHint::kNone},
      {"40", DecimalHint::kNone},
      {"1,234.5", DecimalHint::kNone},
      {"FT-1.2", DecimalHint::kNone},
      {"", DecimalHint::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(DecimalHintOf(c.cell), c.hint) << c.cell;
}

TEST(MeterListRow, TheUnitSetComesFromTheFilledCells) {
  const ListHeader h = Header({"inlet pressure [bar]", "inlet pressure [psi]", "inlet density [kg/dm3]",
                               "full-scale flow [m3/h]", "velocity unit", "unit set"});
  UnitSet units;
  ListRowRead read = ReadListRow(h, {2, {"", "72", "", "", "ft/s", ""}}, DecimalSign::kPoint);
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(ListUnitSet(h, read.row, units), "");
  EXPECT_EQ(units.pressureUnit, "psi");
  EXPECT_EQ(units.densityUnit, "kg/dm3") << "an empty column still names the unit";
  EXPECT_EQ(units.flowUnit, "m3/h");
  EXPECT_EQ(units.velocityUnit, "ft/s");
  EXPECT_EQ(units.lengthUnit, "m");
  EXPECT_EQ(units.name, "NEW_MIX");

  read = ReadListRow(h, {3, {"5", "", "", "", "km/h", ""}}, DecimalSign::kPoint);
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
        const ListRowRead read = ReadListRow(header, {1, {text}}, DecimalSign::kPoint);
        ASSERT_TRUE(read.ok) << read.error;
        value.precise = read.row.Get(ListField::kInletPressure)->precise;
        EXPECT_EQ(ListValueToInternal(value, k.kind, k.cell, density), internal)
            << column.unit << " " << text << " for " << FileNumberText(internal);
        // Plain, with a zero before the point, and no digit more than it needs.
        EXPECT_EQ(text.find_first_not_of("-0123456789."), std::string::npos) << text;
        EXPECT_FALSE(text.starts_with(".") || text.starts_with("-.")) << text;
        if (!value.precise && text.find('.') != std::string::npos) {
          EXPECT_FALSE(text.ends_with("0")) << text;
          const std::string shorter = text.substr(0, text.size() - 1);
          value.number = std::stod(shorter);
          EXPECT_NE(ListValueToInternal(value, k.kind, k.cell, density), internal)
              << column.unit << " " << text << ": " << shorter << " would do";
        }
      }
    }
  }
  // A plain value stays plain.
  UnitSet bar = BasicSiUnitSet();
  bar.pressureUnit = "bar";
  bar.pressureFactor = 1E+5f;
  EXPECT_EQ(ListNumberText(bar, QuantityKind::kPressure, CellKind::kNumber, 101325, 0), "1.01325");
  EXPECT_EQ(ListNumberText(bar, QuantityKind::kPercent, CellKind::kRatio, 0.5f, 0), "50");
  // Never an exponent, however small or large.
  EXPECT_EQ(ListNumberText(bar, QuantityKind::kNone, CellKind::kNumber, 8.906893E-04f, 0), "0.0008906893");
  EXPECT_EQ(ListNumberText(bar, QuantityKind::kNone, CellKind::kNumber, 2.3E-10f, 0), "0.00000000023");
  EXPECT_EQ(ListNumberText(bar, QuantityKind::kNone, CellKind::kNumber, 4E+10f, 0), "40000000000");
  EXPECT_EQ(ListNumberText(bar, QuantityKind::kNone, CellKind::kNumber, -0.0f, 0), "-0");
}

}  // namespace
}  // namespace ventaro
