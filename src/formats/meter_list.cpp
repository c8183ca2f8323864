#include "formats/meter_list.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "console/cp437.h"
#include "core/number_format.h"
#include "core/utf8.h"
#include "formats/number_text.h"

namespace ventaro {

namespace {

using F = ListField;
using K = QuantityKind;
using C = CellKind;
using G = ListGroup;
using R = CaseRecord;

constexpr ListColumn Special(F f, const char* name, G group) {
  return {f, name, group, C::kText, K::kNone, std::monostate{}};
}
constexpr ListColumn Text(F f, const char* name, G group, std::string R::*member, std::size_t length) {
  return {f, name, group, C::kText, K::kNone, member, nullptr, length};
}
constexpr ListColumn UnitText(F f, const char* name, std::string UnitSet::*member) {
  return {f, name, G::kUnits, C::kText, K::kNone, member};
}
constexpr ListColumn Number(F f, const char* name, G group, K kind, float R::*member) {
  return {f, name, group, C::kNumber, kind, member};
}
constexpr ListColumn Percent(F f, const char* name, G group, float R::*member) {
  return {f, name, group, C::kPercent, K::kPercent, member};
}
constexpr ListColumn Ratio(F f, const char* name, float R::*member) {
  return {f, name, G::kCalculation, C::kRatio, K::kPercent, member};
}
constexpr ListColumn Component(F f, const char* name) {
  const GasComponentMember component{static_cast<int>(f) - static_cast<int>(F::kGasCh4)};
  return {f, name, G::kComposition, C::kPercent, K::kPercent, component};
}

constexpr ListColumn kColumns[] = {
    Special(F::kFile, "file", G::kDescription),
    Text(F::kTag, "tag", G::kDescription, &R::caseTag, 12),
    Text(F::kHeader, "header", G::kDescription, &R::caseHeader, 30).Or("case header"),
    Text(F::kOperator, "operator", G::kDescription, &R::operatorId, 4),
    Text(F::kDate, "date", G::kDescription, &R::calculationDate, 10),
    Text(F::kRevision, "revision", G::kDescription, &R::revisionCode, 15),
    Special(F::kFluidType, "fluid type", G::kFluid),
    Text(F::kFluid, "fluid", G::kDescription, &R::fluidDescription, 30),
    UnitText(F::kUnitSet, "unit set", &UnitSet::name),
    UnitText(F::kVelocityUnit, "velocity unit", &UnitSet::velocityUnit),
    Number(F::kInletPressure, "inlet pressure", G::kFluid, K::kPressure, &R::inletPressure),
    Number(F::kInletTemperature, "inlet temperature", G::kFluid, K::kTemperature, &R::inletTemperature),
    Number(F::kBasePressure, "base pressure", G::kFluid, K::kPressure, &R::basePressure),
    Number(F::kBaseTemperature, "base temperature", G::kFluid, K::kTemperature, &R::baseTemperature),
    Number(F::kInletDensity, "inlet density", G::kFluid, K::kDensity, &R::inletDensity),
    Number(F::kBaseDensity, "base density", G::kFluid, K::kDensity, &R::baseDensity),
    Number(F::kInletViscosity, "inlet viscosity", G::kFluid, K::kViscosity, &R::inletViscosity).Per(&R::inletDensity),
    Number(F::kMolecularMass, "molecular mass", G::kFluid, K::kNone, &R::molecularMass).Unit("kg/kmol"),
    Number(F::kInletCompressibility, "inlet compressibility", G::kFluid, K::kNone, &R::inletCompressibility),
    Number(F::kBaseCompressibility, "base compressibility", G::kFluid, K::kNone, &R::baseCompressibility),
    Number(F::kIsentropicExponent, "isentropic exponent", G::kFluid, K::kNone, &R::isentropicExponent),
    Number(F::kAirHumidity, "air humidity", G::kFluid, K::kNone, &R::airHumidity).Unit("kg/kg"),
    Number(F::kDewpointTemperature, "dewpoint temperature", G::kFluid, K::kTemperature, &R::dewpointTemperature),
    Number(F::kVapourPressure, "vapour pressure", G::kFluid, K::kPressure, &R::vapourPressure).Or("vapor pressure"),
    Number(F::kLiquidVapourPressure, "liquid vapour pressure", G::kFluid, K::kPressure, &R::liquidVapourPressure)
        .Or("liquid vapor pressure"),
    Number(F::kDensityPressureCoefficient, "density pressure coefficient", G::kFluid, K::kNone,
           &R::densityPressureCoefficient)
        .Unit("1/Pa"),
    Number(F::kDensityTemperatureCoefficient, "density temperature coefficient", G::kFluid, K::kNone,
           &R::densityTemperatureCoefficient)
        .Unit("1/K"),
    Percent(F::kInletPressureSdev, "abs. press. standard dev.", G::kFluid, &R::inletPressureSdev),
    {F::kInletTemperatureSdev, "temperature standard dev.", G::kFluid, C::kDifference, K::kTemperature,
     &R::inletTemperatureSdev},
    Percent(F::kBaseDensitySdev, "base dens. standard dev.", G::kFluid, &R::baseDensitySdev)
        .Or("base density standard dev"),
    Special(F::kSteamTables, "steam tables", G::kFluid),
    Percent(F::kGasAnalysisSdev, "gas analysis standard dev.", G::kFluid, &R::gasAnalysisSdev),
    Component(F::kGasCh4, "CH4"),
    Component(F::kGasN2, "N2"),
    Component(F::kGasCo2, "CO2"),
    Component(F::kGasC2h6, "C2H6"),
    Component(F::kGasC3h8, "C3H8"),
    Component(F::kGasIC4h10, "iC4H10"),
    Component(F::kGasNC4h10, "nC4H10"),
    Component(F::kGasIC5h12, "iC5H12"),
    Component(F::kGasNC5h12, "nC5H12"),
    Component(F::kGasNC6h14, "nC6H14"),
    Component(F::kGasNC7h16, "nC7H16"),
    Component(F::kGasNC8h18, "nC8H18"),
    Component(F::kGasNC9h20, "nC9H20"),
    Component(F::kGasNC10h22, "nC10H22"),
    Component(F::kGasH2, "H2"),
    Component(F::kGasO2, "O2"),
    Component(F::kGasCo, "CO"),
    Component(F::kGasH2o, "H2O"),
    Component(F::kGasH2s, "H2S"),
    Component(F::kGasHe, "He"),
    Component(F::kGasAr, "Ar"),
    Special(F::kGasViscosity, "gas viscosity", G::kComposition),
    Special(F::kPipe, "pipe", G::kPipe),
    Text(F::kPipeName, "pipe name", G::kPipe, &R::pipeTypeName, 15),
    Text(F::kPipeSchedule, "pipe schedule", G::kPipe, &R::pipeScheduleName, 0),
    Text(F::kPipeSize, "pipe size", G::kPipe, &R::pipeSizeName, 0),
    Number(F::kPipeDiameter, "pipe diameter", G::kPipe, K::kLength, &R::pipeDiameter20),
    Number(F::kWorkingPipeDiameter, "working pipe diameter", G::kPipe, K::kLength, &R::pipeDiameter),
    Number(F::kPipeRoughness, "pipe roughness", G::kPipe, K::kLength, &R::pipeRoughness),
    Percent(F::kPipeDiameterSdev, "diam standard dev", G::kPipe, &R::pipeDiameterSdev),
    Text(F::kPipeMaterial, "pipe material", G::kPipe, &R::pipeMaterialName, 15),
    Number(F::kPipeExpansionFactor, "pipe expansion factor", G::kPipe, K::kNone, &R::pipeExpansionFactor),
    Number(F::kPipeTemperatureLimit, "pipe temperature limit", G::kPipe, K::kTemperature, &R::pipeTemperatureLimit),
    Text(F::kDevice, "device", G::kDevice, &R::deviceTypeName, 0),
    Text(F::kDeviceMaterial, "device material", G::kDevice, &R::deviceMaterialName, 15),
    Number(F::kDeviceExpansionFactor, "device expansion factor", G::kDevice, K::kNone, &R::deviceExpansionFactor),
    Number(F::kDeviceTemperatureLimit, "device temperature limit", G::kDevice, K::kTemperature,
           &R::deviceTemperatureLimit),
    Percent(F::kBoreSdev, "sdev of device bore", G::kDevice, &R::boreSdev),
    Percent(F::kDiffPressureSdev, "sdev of f.s. diff. pres.", G::kDevice, &R::diffPressureSdev),
    Special(F::kEdition, "edition", G::kDevice),
    Special(F::kCompute, "compute", G::kCalculation),
    Number(F::kFullScaleFlow, "full-scale flow", G::kCalculation, K::kFlow, &R::fullScaleFlow).Per(&R::baseDensity),
    Number(F::kFullScaleDiffPressure, "full-scale dp", G::kCalculation, K::kDiffPressure, &R::fullScaleDiffPressure),
    // The case file holds beta; a bore would not give it back exactly.
    Number(F::kBore, "bore", G::kCalculation, K::kLength, &R::normalBore).ReadOnly(),
    Number(F::kBeta, "beta", G::kCalculation, K::kNone, &R::workingBeta),
    Ratio(F::kFlowRatio, "flow ratio", &R::calcFlowRatio),
    Ratio(F::kDiffPressureRatio, "dp ratio", &R::calcDiffPressureRatio),
};

// Each field has its row at its own place, so a field finds its column by index.
constexpr bool InFieldOrder() {
  for (std::size_t i = 0; i < std::size(kColumns); ++i)
    if (static_cast<std::size_t>(kColumns[i].field) != i) return false;
  return std::size(kColumns) == static_cast<std::size_t>(F::kCount);
}
static_assert(InFieldOrder());

// The column of a heading's name: lower case, blanks and hyphens as one blank.
std::string NameKey(std::string_view name) {
  std::string key;
  bool blank = false;
  for (char c : name) {
    if (c == ' ' || c == '\t' || c == '-' || c == '_') {
      blank = !key.empty();
      continue;
    }
    if (blank) key += ' ';
    blank = false;
    key += AsciiLower(c);
  }
  return key;
}

const ListColumn* ColumnNamed(std::string_view name) {
  const std::string key = NameKey(name);
  for (const ListColumn& c : kColumns)
    if (NameKey(c.name) == key) return &c;
  for (const ListColumn& c : kColumns)
    if (c.alias && NameKey(c.alias) == key) return &c;
  return nullptr;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  // The result is a view into the caller's characters, so it holds only as long as that string
  // does.
  return s;
}

std::span<const UnitEntry> UnitTable(K kind) {
  switch (kind) {
    case K::kFlow:
      return FlowUnitTable();
    case K::kPressure:
      return PressureUnitTable();
    case K::kDiffPressure:
      return DiffPressureUnitTable();
    case K::kLength:
      return LengthUnitTable();
    case K::kVelocity:
      return VelocityUnitTable();
    case K::kDensity:
      return DensityUnitTable();
    case K::kViscosity:
      return ViscosityUnitTable();
    case K::kTemperature:
      return TemperatureUnitTable();
    default:
      return {};
  }
}

// The unit of a quantity by its exact text (unit texts are told apart by
// case: "MPa" is not "mPa").
const UnitEntry* FindUnit(K kind, std::string_view name) {
  for (const UnitEntry& e : UnitTable(kind))
    if (name == e.name) return &e;
  return nullptr;
}

std::string UnitList(K kind) {
  std::string list;
  for (const UnitEntry& e : UnitTable(kind)) {
    if (!list.empty()) list += ", ";
    list += e.name;
  }
  return list;
}

// The SI unit of a kind: the first of its table.
const char* SiUnit(K kind) {
  const auto table = UnitTable(kind);
  return table.empty() ? "" : table.front().name;
}

// The unit name of a kind without a copy ("" for kinds without one).
const std::string& UnitRef(const UnitSet& u, K kind) {
  static const std::string kNoUnit;
  switch (kind) {
    case K::kFlow:
      return u.flowUnit;
    case K::kPressure:
      return u.pressureUnit;
    case K::kDiffPressure:
      return u.diffPressureUnit;
    case K::kLength:
      return u.lengthUnit;
    case K::kVelocity:
      return u.velocityUnit;
    case K::kDensity:
      return u.densityUnit;
    case K::kViscosity:
      return u.viscosityUnit;
    case K::kTemperature:
      return u.temperatureUnit;
    default:
      return kNoUnit;
  }
}

float UnitFactor(const UnitSet& u, K kind) {
  switch (kind) {
    case K::kFlow:
      return u.flowFactor;
    case K::kPressure:
      return u.pressureFactor;
    case K::kDiffPressure:
      return u.diffPressureFactor;
    case K::kLength:
      return u.lengthFactor;
    case K::kVelocity:
      return u.velocityFactor;
    case K::kDensity:
      return u.densityFactor;
    case K::kViscosity:
      return u.viscosityFactor;
    default:
      return 1;
  }
}

void SetUnit(UnitSet& u, K kind, const std::string& name, float factor) {
  switch (kind) {
    case K::kFlow:
      u.flowUnit = name;
      u.flowFactor = factor;
      break;
    case K::kPressure:
      u.pressureUnit = name;
      u.pressureFactor = factor;
      break;
    case K::kDiffPressure:
      u.diffPressureUnit = name;
      u.diffPressureFactor = factor;
      break;
    case K::kLength:
      u.lengthUnit = name;
      u.lengthFactor = factor;
      break;
    case K::kVelocity:
      u.velocityUnit = name;
      u.velocityFactor = factor;
      break;
    case K::kDensity:
      u.densityUnit = name;
      u.densityFactor = factor;
      break;
    case K::kViscosity:
      u.viscosityUnit = name;
      u.viscosityFactor = factor;
      break;
    case K::kTemperature:
      u.temperatureUnit = name;
      break;
    default:
      break;
  }
}

// A unit set holding one unit, for converting one cell.
UnitSet OneUnit(K kind, const std::string& name, float factor) {
  UnitSet u = BasicSiUnitSet();
  SetUnit(u, kind, name, factor);
  return u;
}

// Two cells that set one quantity of the case.
int QuantityOf(ListField f) {
  // Bore and beta share one slot, so a row that fills both is refused as giving the same quantity
  // twice.
  if (f == F::kBeta) return static_cast<int>(F::kBore);
  return static_cast<int>(f);
}

// A number as a spreadsheet writes it: sign, digits with one decimal sign
// (the list's), an exponent. Returns the count of significant digits, -1
// when it is not a number, kPointInCommaList for a point where the list's
// numbers have decimal commas.
constexpr int kPointInCommaList = -2;
int ParseNumber(std::string_view text, DecimalSign decimal, double& out) {
  const char sign = static_cast<char>(decimal);
  std::string s(text);
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  // Significant: from the first digit that is not 0 on, the zeros that end
  // a whole number left out: "40000000000" is as precise as "4".
  int digits = 0, significant = 0, zeros = 0;
  bool point = false, leading = true;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      ++digits;
      if (c != '0') {
        leading = false;
        significant += zeros + 1;
        zeros = 0;
      } else if (!leading) {
        ++(point ? significant : zeros);
      }
    } else if (c == sign && !point) {
      point = true;
      significant += zeros;
      zeros = 0;
      s[i] = '.';
    } else {
      break;
    }
  }
  const auto notANumber = [&] {
    // "40.000", "1.234,5", "2.5": a number once its points are gone.
    if (decimal == DecimalSign::kComma && text.find('.') != std::string_view::npos) {
      std::string without(text);
      std::erase(without, '.');
      double ignored = 0;
      if (!without.empty() && ParseNumber(without, decimal, ignored) >= 0) return kPointInCommaList;
    }
    return -1;
  };
  if (digits == 0) return notANumber();
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t start = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == start) return -1;
  }
  if (i != s.size()) return notANumber();
  const char* begin = s.data() + (s[0] == '+' ? 1 : 0);
  const auto [end, ec] = std::from_chars(begin, s.data() + s.size(), out);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(out)) return -1;
  return significant;
}

// A 32-bit value holds 9 significant digits at most; a cell with more is one
// --list wrote to carry a value the display unit cannot hit exactly.
constexpr int kFloatDigits = 9;

double PreciseToInternal(K kind, CellKind cell, const std::string& unit, double factor, double v, float density) {
  if (cell == C::kPercent) return v;
  if (cell == C::kRatio) return v / 100;
  if (cell == C::kDifference) return unit == "deg F" || unit == "deg R" ? v / 1.8 : v;
  switch (kind) {
    case K::kTemperature:
      if (unit == "deg F") return (v - 32) / 1.8;
      if (unit == "K") return v - 273.15;
      if (unit == "deg R") return v / 1.8 - 273.15;
      return v;
    case K::kFlow: {
      const float k = factor >= 0 ? static_cast<float>(factor) : std::fabs(static_cast<float>(factor) * density);
      return v * k;
    }
    case K::kViscosity: {
      const float k = factor > 0 ? static_cast<float>(factor) : std::fabs(static_cast<float>(factor)) * density;
      return v * k;
    }
    case K::kDensity:
      if (factor > 0) return v * factor;
      return v == 0 ? 0 : std::fabs(factor) / v;
    case K::kPressure:
      return v * factor + GaugeOffset(unit);
    case K::kNone:
    case K::kPercent:
      return v;
    default:
      return v * factor;
  }
}

// units, when given, holds the cell's unit already (the writer passes the
// case's own set), which spares building one.
float ToInternalCell(K kind, CellKind cell, const std::string& unit, float factor, float shown, float density,
                     const UnitSet* units = nullptr) {
  if (cell == C::kPercent) return shown;
  if (cell == C::kRatio) return shown / 100;
  if (cell == C::kDifference) return TemperatureDifferenceToInternal(unit, shown);
  if (kind == K::kNone) return shown;
  // The set passed in must carry the same unit and factor as the other arguments, which are not
  // looked at on this path.
  if (units) return ToInternal(*units, kind, shown, density);
  return ToInternal(OneUnit(kind, unit, factor), kind, shown, density);
}

float ToDisplayCell(K kind, CellKind cell, const std::string& unit, float internal, float density,
                    const UnitSet& units) {
  // The way back from ToInternalCell. Its branches must stay in the same order and cover the same
  // cells, since ListNumberText tests one against the other.
  if (cell == C::kPercent) return internal;
  if (cell == C::kRatio) return 100 * internal;
  if (cell == C::kDifference) return TemperatureDifferenceToDisplay(unit, internal);
  if (kind == K::kNone) return internal;
  return ToDisplay(units, kind, internal, density);
}

// The sign bit tells -0 from 0, which == does not, so a zero comes back with its sign. NaN equals
// nothing, itself included.
bool SameFloat(float a, float b) { return a == b && std::signbit(a) == std::signbit(b); }

}  // namespace

std::span<const ListColumn> ListColumns() { return kColumns; }

// The field must be below kCount, as the index is not checked.
const ListColumn& ListColumnOf(ListField field) { return kColumns[static_cast<std::size_t>(field)]; }

ListHeaderRead ReadListHeader(const std::vector<std::string>& fields) {
  ListHeaderRead out;
  for (const std::string& raw : fields) {
    std::string_view heading = Trim(raw);
    HeaderColumn col;
    col.heading = std::string(heading);
    std::string_view name = heading;
    std::string_view unit;
    if (!heading.empty() && heading.back() == ']') {
      const std::size_t open = heading.rfind('[');
      if (open == std::string_view::npos) {
        out.error = "column '" + col.heading + "': the unit has no '['";
        return out;
      }
      name = Trim(heading.substr(0, open));
      unit = Trim(heading.substr(open + 1, heading.size() - open - 2));
    }
    if (heading.empty()) {
      out.header.cellColumns.push_back(-1);
      continue;
    }
    if (name.empty()) {
      out.error = "column '" + col.heading + "': a unit with no name";
      return out;
    }
    const ListColumn* c = ColumnNamed(name);
    if (!c) {
      out.error = "column '" + col.heading + "': not a column of a meter list";
      return out;
    }
    col.field = c->field;
    if (c->cell == C::kPercent || c->cell == C::kRatio) {
      if (!unit.empty() && unit != "%") {
        out.error = "column '" + col.heading + "': the unit must be %";
        return out;
      }
      col.unit = "%";
    } else if (c->kind == K::kNone) {
      // Units of quantities that have none to choose from, written for the reader.
      const bool known = unit.empty() || (c->fixedUnit && unit == c->fixedUnit);
      if (!known) {
        out.error = "column '" + col.heading + "': this column has no unit to choose";
        return out;
      }
    } else {
      const std::string_view u = unit.empty() ? std::string_view(SiUnit(c->kind)) : unit;
      const UnitEntry* e = FindUnit(c->kind, u);
      if (c->cell == C::kDifference && u == "K") e = &TemperatureUnitTable()[2];
      if (e) {
        col.unit = e->name;
        col.factor = e->factor;
      } else {
        col.unit = std::string(unit);
        col.unitError = "'" + std::string(unit) + "' is not one of its units (" + UnitList(c->kind) + ")";
      }
    }
    for (const HeaderColumn& other : out.header.columns) {
      if (other.field == col.field && other.unit == col.unit) {
        out.error = "column '" + col.heading + "': named twice";
        return out;
      }
    }
    out.header.cellColumns.push_back(static_cast<int>(out.header.columns.size()));
    out.header.columns.push_back(std::move(col));
  }
  out.ok = true;
  return out;
}

DecimalHint DecimalHintOf(std::string_view cell) {
  std::string_view s = Trim(cell);
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
  const std::size_t comma = s.find(',');
  const std::size_t point = s.find('.');
  if (comma == std::string_view::npos && point == std::string_view::npos) return DecimalHint::kNone;
  double value = 0;
  if (comma != std::string_view::npos)
    return point == std::string_view::npos && ParseNumber(s, DecimalSign::kComma, value) >= 0 ? DecimalHint::kComma
                                                                                              : DecimalHint::kNone;
  // Groups of three digits after a first group of one to three that does not
  // begin with 0: what a thousands separator writes.
  bool grouped = point >= 1 && point <= 3 && s.front() != '0';
  for (std::size_t i = 0; grouped && i < s.size(); ++i) {
    const bool separator = i >= point && (i - point) % 4 == 0;
    grouped = separator ? s[i] == '.' : s[i] >= '0' && s[i] <= '9';
  }
  grouped = grouped && (s.size() - point) % 4 == 0;
  if (grouped) return DecimalHint::kAmbiguous;
  return ParseNumber(s, DecimalSign::kPoint, value) >= 0 ? DecimalHint::kPoint : DecimalHint::kNone;
}

ListRowRead ReadListRow(const ListHeader& header, const CsvRecord& record, DecimalSign decimal) {
  ListRowRead out;
  out.row.line = record.line;
  out.row.values.resize(static_cast<std::size_t>(F::kCount));
  const std::size_t width = header.cellColumns.size();
  // Trailing empty cells are what spreadsheets add; anything else needs a column.
  for (std::size_t i = 0; i < record.fields.size(); ++i) {
    if (i < width && header.cellColumns[i] >= 0) continue;
    if (Trim(record.fields[i]).empty()) continue;
    out.error = i < width ? "column " + std::to_string(i + 1) + " has no name"
                          : "cell " + std::to_string(i + 1) + " has no column ('" + record.fields[i] + "')";
    return out;
  }
  std::array<const HeaderColumn*, static_cast<std::size_t>(F::kCount)> setBy{};
  for (std::size_t i = 0; i < width && i < record.fields.size(); ++i) {
    if (header.cellColumns[i] < 0) continue;
    const HeaderColumn& col = header.columns[static_cast<std::size_t>(header.cellColumns[i])];
    const std::string_view cell = Trim(record.fields[i]);
    if (cell.empty()) continue;
    if (!col.unitError.empty()) {
      out.error = "column '" + col.heading + "': " + col.unitError;
      return out;
    }
    const ListColumn& def = ListColumnOf(col.field);
    const auto quantity = static_cast<std::size_t>(QuantityOf(col.field));
    if (setBy[quantity]) {
      out.error = "column '" + col.heading + "': '" + std::string(cell) + "' gives again what column '" +
                  setBy[quantity]->heading + "' gives";
      return out;
    }
    setBy[quantity] = &col;
    ListValue v;
    v.column = &col;
    if (def.cell == C::kText) {
      v.text = UnprotectCsvText(cell);
    } else {
      v.text = std::string(cell);
      const int digits = ParseNumber(cell, decimal, v.number);
      if (digits == kPointInCommaList) {
        out.error = "column '" + col.heading + "': '" + std::string(cell) +
                    "': a point in a list with decimal commas; thousands separators are not read";
        return out;
      }
      if (digits < 0) {
        out.error = "column '" + col.heading + "': '" + std::string(cell) + "' is not a number";
        return out;
      }
      v.precise = digits > kFloatDigits;
    }
    out.row.values[static_cast<std::size_t>(col.field)] = std::move(v);
  }
  out.ok = true;
  return out;
}

float ListValueToInternal(const ListValue& value, QuantityKind kind, CellKind cell, float density) {
  // The column must be set, as ReadListRow does. The density must be the one used for writing: Row
  // passes the base density for flow and the inlet density for viscosity.
  const HeaderColumn& col = *value.column;
  if (value.precise)
    return static_cast<float>(PreciseToInternal(kind, cell, col.unit, col.factor, value.number, density));
  return ToInternalCell(kind, cell, col.unit, col.factor, static_cast<float>(value.number), density);
}

ListCaseText CaseTextOfCell(std::string_view utf8, std::size_t maxLength) {
  ListCaseText out;
  std::size_t count = 0;
  for (char32_t ch : DecodeUtf8(utf8)) {
    if (count == maxLength) {
      out.cut = true;
      break;
    }
    int cell = ch == U'"' ? -1 : UnicodeToCp437(ch);
    if (cell < 32 || cell == 127) {
      cell = ch == U'"' ? '\'' : '?';
      out.replaced = true;
    }
    out.text += static_cast<char>(cell);
    ++count;
  }
  return out;
}

std::string ListUnitSet(const ListHeader& header, const ListRow& row, UnitSet& units) {
  // Set afresh, whatever the caller had in it, and filled in even when an error text is returned.
  // An empty result means success.
  units = BasicSiUnitSet();
  // Velocity is left out because no number column has that kind; its unit comes from a text column
  // of its own further down.
  static constexpr K kKinds[] = {K::kFlow,    K::kPressure,  K::kDiffPressure, K::kLength,
                                 K::kDensity, K::kViscosity, K::kTemperature};
  for (K kind : kKinds) {
    const HeaderColumn* chosen = nullptr;
    // A filled cell says the unit; a temperature difference does not tell
    // deg C from K, so it says nothing.
    for (const ListColumn& def : kColumns) {
      // Table order decides between several filled cells. If inlet and base pressure stand in
      // different units, the inlet one names the unit of the set, and the base pressure is still
      // converted by its own column's unit.
      if (def.kind != kind || def.cell != C::kNumber) continue;
      if (const ListValue* v = row.Get(def.field)) {
        chosen = v->column;
        break;
      }
    }
    if (!chosen) {
      // With no filled cell of this kind, the first heading with a known unit decides. Failing
      // that too, the SI unit stays.
      for (const HeaderColumn& col : header.columns) {
        const ListColumn& def = ListColumnOf(col.field);
        if (def.kind == kind && def.cell == C::kNumber && col.unitError.empty()) {
          chosen = &col;
          break;
        }
      }
    }
    if (chosen) SetUnit(units, kind, chosen->unit, chosen->factor);
  }
  if (const ListValue* v = row.Get(F::kVelocityUnit)) {
    // The text must match a unit exactly, case included, and this is the one place here that can
    // return an error.
    const UnitEntry* e = FindUnit(K::kVelocity, v->text);
    if (!e)
      return "column '" + v->column->heading + "': '" + v->text + "' is not a velocity unit (" +
             UnitList(K::kVelocity) + ")";
    SetUnit(units, K::kVelocity, e->name, e->factor);
  }
  if (const ListValue* v = row.Get(F::kUnitSet)) {
    units.name = v->text;
  } else {
    // A set that still equals the SI one keeps its name. The name is copied first so that the
    // comparison turns on the units alone.
    UnitSet si = BasicSiUnitSet();
    si.name = units.name;
    // Units picked one by one make a set of that name, as Pick units does.
    if (!(units == si)) units.name = "NEW_MIX";
  }
  return "";
}

std::string ListProblem(const UnitSet& units) {
  static constexpr K kKinds[] = {K::kFlow,     K::kPressure, K::kDiffPressure, K::kLength,
                                 K::kVelocity, K::kDensity,  K::kViscosity,    K::kTemperature};
  for (K kind : kKinds) {
    const std::string name = UnitName(units, kind);
    const UnitEntry* e = FindUnit(kind, name);
    if (!e || (kind != K::kTemperature && !SameFloat(e->factor, UnitFactor(units, kind))))
      return "its unit '" + name + "' is not one of the program's units";
  }
  return "";
}

std::string ListNumberText(const UnitSet& units, QuantityKind kind, CellKind cell, float internal, float density) {
  static const std::string kPercentUnit = "%";
  const bool percent = cell == C::kPercent || cell == C::kRatio;
  const std::string& unit = percent ? kPercentUnit : UnitRef(units, kind);
  const float factor = UnitFactor(units, kind);
  const float shown = ToDisplayCell(kind, cell, unit, internal, density, units);
  // The display values that come back to the internal value: the display
  // value itself and its neighbours, when the unit's arithmetic allows.
  const auto back = [&](float v) {
    return std::isfinite(v) && SameFloat(ToInternalCell(kind, cell, unit, factor, v, density, &units), internal);
  };
  float lo = NAN, hi = NAN;
  const auto take = [&](float v) {
    if (!back(v)) return;
    if (!(v >= lo)) lo = v;
    if (!(v <= hi)) hi = v;
  };
  if (std::isfinite(shown)) {
    take(shown);
    // Sixteen steps each way, each from the one before.
    for (const float toward : {-INFINITY, INFINITY}) {
      float v = shown;
      for (int i = 0; i < 16; ++i) take(v = std::nextafter(v, toward));
    }
  }
  // Of those, the one in the fewest digits (102.26 where the display value
  // is 102.259995 and 102.26 comes back too): at each count of digits, the
  // ends of the range rounded in and to nearest.
  if (!std::isnan(lo)) {
    if (lo <= 0 && hi >= 0 && back(std::signbit(internal) ? -0.0f : 0.0f)) return std::signbit(internal) ? "-0" : "0";
    for (int digits = 1; digits <= kFloatDigits; ++digits) {
      // A value tried already at this count of digits gives the same text,
      // which did not come back.
      std::array<double, 6> tried{};
      std::size_t triedCount = 0;
      for (const double end : {static_cast<double>(lo), static_cast<double>(hi)}) {
        if (end == 0) continue;
        const double step = std::pow(10.0, std::floor(std::log10(std::fabs(end))) - digits + 1);
        for (const double rounded : {std::ceil(end / step) * step, std::floor(end / step) * step, end}) {
          if (!std::isfinite(rounded)) continue;
          // -0 and 0 are two texts.
          if (std::any_of(tried.begin(), tried.begin() + static_cast<std::ptrdiff_t>(triedCount),
                          [&](double t) { return t == rounded && std::signbit(t) == std::signbit(rounded); }))
            continue;
          tried[triedCount++] = rounded;
          const std::string text = PlainNumber(rounded, digits);
          double read = 0;
          if (ParseNumber(text, DecimalSign::kPoint, read) > kFloatDigits) continue;
          if (back(static_cast<float>(read))) return text;
        }
      }
    }
  }
  // No 32-bit display value hits it: more digits, read at 64 bits.
  const double exact = [&] {
    double v = internal;
    if (cell == C::kDifference) return unit == "deg F" || unit == "deg R" ? v * 1.8 : v;
    if (cell == C::kRatio) return v * 100;
    if (cell == C::kPercent || kind == K::kNone) return v;
    switch (kind) {
      case K::kTemperature:
        if (unit == "deg F") return v * 1.8 + 32;
        if (unit == "K") return v + 273.15;
        if (unit == "deg R") return v * 1.8 + 491.67;
        return v;
      case K::kFlow: {
        const float k = factor >= 0 ? factor : std::fabs(factor * density);
        return v / k;
      }
      case K::kViscosity: {
        const float k = factor > 0 ? factor : std::fabs(factor) * density;
        return v / k;
      }
      case K::kDensity:
        if (factor > 0) return v / factor;
        return v == 0 ? 0.0 : std::fabs(static_cast<double>(factor)) / v;
      case K::kPressure:
        return (v - GaugeOffset(unit)) / factor;
      default:
        return v / factor;
    }
  }();
  // More digits than a 32-bit value has, so that the reader takes the 64-bit
  // way: the fewest of those that come back to the internal value.
  // A value of few digits ("1219.77") gets a last digit far below what a
  // 32-bit value tells apart ("1219.770001") to say so.
  std::string text;
  for (int significant = kFloatDigits + 1; significant <= 17; ++significant) {
    text = PlainNumber(exact, significant);
    double read = 0;
    if (ParseNumber(text, DecimalSign::kPoint, read) <= kFloatDigits) {
      if (text.find('.') == std::string::npos) text += '.';
      text += '1';
      while (ParseNumber(text, DecimalSign::kPoint, read) <= kFloatDigits) text.insert(text.size() - 1, "0");
    }
    if (SameFloat(static_cast<float>(PreciseToInternal(kind, cell, unit, factor, read, density)), internal)) break;
  }
  return text;
}

std::string PipeKindText(PipeKind pipe) {
  switch (pipe) {
    case PipeKind::kGeneral:
      return "general";
    case PipeKind::kAsa:
      return "ASA";
    case PipeKind::kDin:
      return "DIN";
    case PipeKind::kAsme:
      return "ASME";
    default:
      return "";
  }
}

// --- the writer ---

void MeterListWriter::Add(const UnitSet& units) {
  for (std::size_t k = 1; k <= static_cast<std::size_t>(K::kTemperature); ++k) {
    const std::string name = UnitName(units, static_cast<K>(k));
    auto& seen = unitsSeen_[k];
    if (std::find(seen.begin(), seen.end(), name) == seen.end()) seen.push_back(name);
  }
}

std::string MeterListWriter::UnitWithoutColumn(const UnitSet& units) const {
  for (std::size_t k = 1; k <= static_cast<std::size_t>(K::kTemperature); ++k) {
    const std::string name = UnitName(units, static_cast<K>(k));
    const auto& seen = unitsSeen_[k];
    if (std::find(seen.begin(), seen.end(), name) == seen.end()) return name;
  }
  return "";
}

void MeterListWriter::Finish() {
  columns_.clear();
  for (const ListColumn& def : kColumns) {
    if (def.cell == C::kPercent || def.cell == C::kRatio) {
      columns_.push_back({def.field, "%"});
      continue;
    }
    if (def.kind == K::kNone) {
      columns_.push_back({def.field, ""});
      continue;
    }
    std::vector<std::string> units = unitsSeen_[static_cast<std::size_t>(def.kind)];
    if (units.empty()) units.push_back(SiUnit(def.kind));
    if (def.cell == C::kDifference) {
      // deg C and K are the same difference; one column for both.
      std::vector<std::string> differences;
      for (std::string& u : units) {
        if (u == "deg C") u = "K";
        if (u == "deg R") u = "deg F";
        bool known = false;
        for (const std::string& d : differences) known = known || d == u;
        if (!known) differences.push_back(u);
      }
      units = differences;
    }
    // A column read, not written, needs one column in the first unit to
    // show where it goes.
    if (!def.written) units.resize(1);
    for (const std::string& u : units) columns_.push_back({def.field, u});
  }
}

std::vector<std::string> MeterListWriter::Header() const {
  std::vector<std::string> out;
  out.reserve(columns_.size());
  for (const Column& c : columns_) {
    std::string heading = ListColumnOf(c.field).name;
    // This is the form ReadListHeader splits at the last '['. The headings follow the order of
    // columns_, as the cells of Row do.
    if (!c.unit.empty()) heading += " [" + c.unit + "]";
    out.push_back(std::move(heading));
  }
  return out;
}

namespace {

const char* ComputeText() { return "flow"; }

template <class... Fs>
struct Overload : Fs... {
  using Fs::operator()...;
};
template <class... Fs>
Overload(Fs...) -> Overload<Fs...>;

// By the fluid type's number, which the calculation goes by; the stored name
// only when the number is none of the five.
std::string FluidKindText(const CaseRecord& r) {
  static constexpr const char* kKinds[] = {"water", "liquid", "steam", "air", "gas"};
  if (IsKnownFluid(r.fluidType)) return kKinds[FluidCode(r.fluidType) - 1];
  return AsciiLower(r.fluidTypeName);
}

// The unit a case's cells of a kind are written in, for each kind.
struct CellUnits {
  explicit CellUnits(const UnitSet& u) {
    for (std::size_t k = 1; k <= static_cast<std::size_t>(K::kTemperature); ++k)
      number[k] = UnitRef(u, static_cast<K>(k));
    difference = u.temperatureUnit == "deg C" ? "K" : u.temperatureUnit == "deg R" ? "deg F" : u.temperatureUnit;
  }
  const std::string& Of(const ListColumn& def) const {
    static const std::string kPercent = "%", kNone;
    if (def.cell == C::kPercent || def.cell == C::kRatio) return kPercent;
    if (def.kind == K::kNone) return kNone;
    if (def.cell == C::kDifference) return difference;
    return number[static_cast<std::size_t>(def.kind)];
  }
  std::array<std::string, static_cast<std::size_t>(K::kPercent) + 1> number;
  std::string difference;
};

}  // namespace

std::vector<std::string> MeterListWriter::Row(const ListedCase& c) const {
  const CaseRecord& r = *c.record;
  const UnitSet& u = *c.units;
  const auto text = [](const std::string& cp437) { return ProtectCsvText(Cp437ToUtf8(cp437)); };
  const CellUnits units(u);
  bool composed = false;
  if (r.fluidType == FluidKind::kGas)
    for (float amount : r.gasComposition) composed = composed || amount != 0;
  std::vector<std::string> out;
  out.reserve(columns_.size());
  for (const Column& col : columns_) {
    const ListColumn& def = ListColumnOf(col.field);
    if (!def.written || units.Of(def) != col.unit) {
      out.emplace_back();
      continue;
    }
    const auto cell = Overload{
        [&](std::monostate) -> std::string {
          switch (col.field) {
            case F::kFile:
              return ProtectCsvText(ValidUtf8(c.file));  // a file name, not code page 437
            case F::kFluidType:
              return text(FluidKindText(r));
            case F::kPipe:
              return PipeKindText(r.pipeType);
            case F::kSteamTables:
              // Said for water and steam, and for any case on IF97.
              return r.steamTables == SteamTables::kIf97 || r.fluidType == FluidKind::kWater ||
                             r.fluidType == FluidKind::kSteam
                         ? SteamTablesName(r.steamTables)
                         : "";
            case F::kCompute:
              return ComputeText();
            case F::kGasViscosity:
              return composed && r.gasViscosity == GasViscosity::kLeeGonzalezEakin ? kLeeGonzalezEakinCell : "";
            case F::kEdition:
              return r.edition ? (*r.edition == Edition::k2003 ? "2003" : "1980") : "";
            default:
              return "";
          }
        },
        [&](std::string R::*m) { return text(r.*m); },
        [&](std::string UnitSet::*m) { return text(u.*m); },
        [&](float R::*m) { return ListNumberText(u, def.kind, def.cell, r.*m, def.density ? r.*def.density : 0); },
        // Every component of a gas that has a composition, none otherwise.
        [&](GasComponentMember g) {
          return composed
                     ? ListNumberText(u, def.kind, def.cell, r.gasComposition[static_cast<std::size_t>(g.index)], 0)
                     : std::string();
        },
    };
    out.push_back(std::visit(cell, def.member));
    if (decimal_ == DecimalSign::kComma && def.cell != C::kText)
      std::replace(out.back().begin(), out.back().end(), '.', ',');
  }
  return out;
}

}  // namespace ventaro
