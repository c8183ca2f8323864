#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "case/case_record.h"
#include "formats/csv.h"
#include "units/unit_set.h"

namespace ventaro {

// A plant's meter list: one CSV row per case with every input its case file
// holds, headed by the column names, each number column with its unit in
// brackets ("inlet pressure [bar]"). The columns are one table in
// meter_list.cpp; doc/meter-list.md describes each.

enum class ListField : int {
  kFile,
  kTag,
  kHeader,
  kOperator,
  kDate,
  kRevision,
  kFluidType,
  kFluid,
  kUnitSet,
  kVelocityUnit,
  kInletPressure,
  kInletTemperature,
  kBasePressure,
  kBaseTemperature,
  kInletDensity,
  kBaseDensity,
  kInletViscosity,
  kMolecularMass,
  kInletCompressibility,
  kBaseCompressibility,
  kIsentropicExponent,
  kAirHumidity,
  kDewpointTemperature,
  kVapourPressure,
  kLiquidVapourPressure,
  kDensityPressureCoefficient,
  kDensityTemperatureCoefficient,
  kInletPressureSdev,
  kInletTemperatureSdev,
  kBaseDensitySdev,
  kSteamTables,
  kGasAnalysisSdev,
  // The gas composition in mol %, one column per component in the equation's order.
  kGasCh4,
  kGasN2,
  kGasCo2,
  kGasC2h6,
  kGasC3h8,
  kGasIC4h10,
  kGasNC4h10,
  kGasIC5h12,
  kGasNC5h12,
  kGasNC6h14,
  kGasNC7h16,
  kGasNC8h18,
  kGasNC9h20,
  kGasNC10h22,
  kGasH2,
  kGasO2,
  kGasCo,
  kGasH2o,
  kGasH2s,
  kGasHe,
  kGasAr,
  kGasViscosity,  // "Lee-Gonzalez-Eakin" or empty (typed)
  kPipe,
  kPipeName,
  kPipeSchedule,
  kPipeSize,
  kPipeDiameter,
  kWorkingPipeDiameter,
  kPipeRoughness,
  kPipeDiameterSdev,
  kPipeMaterial,
  kPipeExpansionFactor,
  kPipeTemperatureLimit,
  kDevice,
  kDeviceMaterial,
  kDeviceExpansionFactor,
  kDeviceTemperatureLimit,
  kBoreSdev,
  kDiffPressureSdev,
  kEdition,  // "1980", "2003" or empty (the run's)
  kCompute,
  kFullScaleFlow,
  kFullScaleDiffPressure,
  kBore,
  kBeta,
  kFlowRatio,
  kDiffPressureRatio,
  kCount
};

// How a column's cells are read.
enum class CellKind : std::int16_t {
  kText,        // a text, as typed
  kNumber,      // a number in the column's unit
  kPercent,     // a number in % ("%" or no unit)
  kRatio,       // a ratio shown in % ("%" or no unit)
  kDifference,  // a temperature difference in a temperature unit (K without one)
};

// The part of a case a column belongs to, as doc/meter-list.md groups them.
enum class ListGroup : std::int8_t { kDescription, kUnits, kFluid, kComposition, kPipe, kDevice, kCalculation };

// Where a column's value lives in a case. None: the column has its own rules
// (the file name, the fluid type, the pipe kind, what is computed).
struct GasComponentMember {
  int index;  // in the component order of GERG-2008
};
using ListMember = std::variant<std::monostate, std::string CaseRecord::*, std::string UnitSet::*, float CaseRecord::*,
                                GasComponentMember>;

// One column of a meter list: the reader, the writer and the builder of a
// case from a row all follow this one description.
struct ListColumn {
  ListField field;
  const char* name;  // as the header writes it: lower case, the gas components as formulas
  ListGroup group;
  CellKind cell;
  QuantityKind kind;                     // the quantity whose units the column takes; kNone: no unit
  ListMember member;                     // the record's (or unit set's) field it reads and writes
  float CaseRecord::*density = nullptr;  // what a volume flow or a kinematic viscosity converts with
  std::size_t length = 0;                // a text: the length of its screen field
  const char* fixedUnit = nullptr;       // a column without units: the one unit text a header may name
  const char* alias = nullptr;           // another spelling a spreadsheet may carry
  bool written = true;                   // false: read only (a bore; --list writes beta)

  constexpr ListColumn Per(float CaseRecord::*d) const {
    ListColumn c = *this;
    c.density = d;
    return c;
  }
  constexpr ListColumn Unit(const char* u) const {
    ListColumn c = *this;
    c.fixedUnit = u;
    return c;
  }
  constexpr ListColumn Or(const char* a) const {
    ListColumn c = *this;
    c.alias = a;
    return c;
  }
  constexpr ListColumn ReadOnly() const {
    ListColumn c = *this;
    c.written = false;
    return c;
  }
};

// The cell of a case computed by its own viscosity method and edition.
inline constexpr const char* kLeeGonzalezEakinCell = "Lee-Gonzalez-Eakin";

// The columns in the order --list writes them, one for each ListField in its order.
inline constexpr int kListGasComponentCount =
    static_cast<int>(ListField::kGasAr) - static_cast<int>(ListField::kGasCh4) + 1;
static_assert(kListGasComponentCount == kGasComponentCount);
inline ListField GasComponentField(int component) {
  return static_cast<ListField>(static_cast<int>(ListField::kGasCh4) + component);
}
std::span<const ListColumn> ListColumns();
const ListColumn& ListColumnOf(ListField field);

// A column of a header: which field, in which unit.
struct HeaderColumn {
  ListField field = ListField::kCount;
  std::string heading;    // as the header has it, for messages
  std::string unit;       // the unit text; empty: the SI unit
  float factor = 1;       // of the unit, as its unit table has it
  std::string unitError;  // the unit is not one of the column's: every row that fills it fails
};

struct ListHeader {
  std::vector<HeaderColumn> columns;
  // For each cell of the header record, its column in columns; -1 for a
  // cell with no name (an empty spacer column, or the header's part of a note
  // beside the list), whose cells must stay blank.
  std::vector<int> cellColumns;
};

// Reads the header record. An unknown column name or a column named twice in
// the same unit is an error (the message names the column). A unit that is
// not one of the column's units fails the rows that fill that column. A cell
// with no name is no column.
struct ListHeaderRead {
  bool ok = false;
  ListHeader header;
  std::string error;
};
ListHeaderRead ReadListHeader(const std::vector<std::string>& fields);

// One cell given in a row: the column it came from and its value.
struct ListValue {
  const HeaderColumn* column = nullptr;
  std::string text;      // the cell, blanks trimmed (for text columns: as meant, formula mark removed)
  double number = 0;     // for number cells
  bool precise = false;  // written with more digits than a 32-bit value holds: converted at 64 bits
};

// The cells a row gives, by field; a field left out or empty has none.
struct ListRow {
  int line = 0;
  std::vector<std::optional<ListValue>> values;  // indexed by ListField
  const ListValue* Get(ListField f) const {
    const auto& v = values[static_cast<std::size_t>(f)];
    return v ? &*v : nullptr;
  }
};

// The decimal sign of a list's numbers: one for the whole list. A list with
// decimal commas has no point in a number (a spreadsheet's thousands
// separator would read as one), one with points no comma.
enum class DecimalSign : char { kPoint = '.', kComma = ',' };

// Reads one data record against the header. A cell that is not a number in
// a number column, two filled columns for one quantity (the same field in two
// units, or bore and beta), a filled cell under no name or more cells than
// the header has is an error "column 'inlet pressure [bar]': 'abc' is not a
// number", "column 27 has no name".
struct ListRowRead {
  bool ok = false;
  ListRow row;
  std::string error;
};
ListRowRead ReadListRow(const ListHeader& header, const CsvRecord& record, DecimalSign decimal);

// What a number cell tells of the list's decimal sign.
enum class DecimalHint {
  kNone,       // not a number, or one without a point or a comma
  kComma,      // "2,5": a decimal comma
  kPoint,      // "2.5", "0.125": a point no thousands separator stands for
  kAmbiguous,  // "40.000", "1.234.567": a decimal point, or thousands in a decimal-comma list
};
DecimalHint DecimalHintOf(std::string_view cell);

// The internal value of a number cell; density is the base density for a flow
// and the inlet density for a viscosity. Converted as the screens convert a
// typed value, or at 64 bits for a precise cell.
float ListValueToInternal(const ListValue& value, QuantityKind kind, CellKind cell, float density = 0);

// A text cell as a case holds it: code page 437 without double quotes (written
// as ') or control characters (written as ?), at most maxLength characters.
struct ListCaseText {
  std::string text;
  bool replaced = false;  // a character was written as ? or '
  bool cut = false;       // longer than maxLength
};
ListCaseText CaseTextOfCell(std::string_view utf8, std::size_t maxLength);

// The display unit of each quantity for a row: the unit of the first filled
// cell of that quantity, else of the header's first column of it, else the
// SI unit; the velocity unit and the set's name from their columns. Empty
// when a unit cannot be used ("velocity unit 'km/h' is not a velocity unit").
std::string ListUnitSet(const ListHeader& header, const ListRow& row, UnitSet& units);

// --- writing ---

// The header and the rows of a set of cases, each case in its own display
// units: a quantity column is written once for each unit the cases use. A
// case whose unit set holds a unit that is not one of the built-in units (a
// name or factor a unit file brought) cannot be listed: ListProblem says why.
std::string ListProblem(const UnitSet& units);

struct ListedCase {
  std::string file;  // base name of the case file
  const CaseRecord* record;
  const UnitSet* units;
};
// Texts of the record are code page 437 and written as UTF-8.
class MeterListWriter {
 public:
  // Numbers with a decimal comma go in a semicolon list (AppendCsvRecord's separator).
  explicit MeterListWriter(DecimalSign decimal = DecimalSign::kPoint) : decimal_(decimal) {}
  // The columns the rows need: Add the unit set of every case, then Finish,
  // then the header and the rows.
  void Add(const UnitSet& units);
  void Finish();
  // A unit of units that was not Added, whose cells the header has no
  // column for; "" when there is none.
  std::string UnitWithoutColumn(const UnitSet& units) const;
  std::vector<std::string> Header() const;
  std::vector<std::string> Row(const ListedCase& c) const;

 private:
  struct Column {
    ListField field;
    std::string unit;  // empty for a column without a unit
  };
  DecimalSign decimal_;
  std::vector<Column> columns_;
  // The units seen, per QuantityKind, in the order first seen.
  std::vector<std::vector<std::string>> unitsSeen_ =
      std::vector<std::vector<std::string>>(static_cast<std::size_t>(QuantityKind::kPercent) + 1);
};

// The number text of a value in a display unit that reads back to exactly the
// same 32-bit internal value, as short as that allows: plain digits with a
// decimal point, never an exponent, which a spreadsheet keeps as it reads.
std::string ListNumberText(const UnitSet& units, QuantityKind kind, CellKind cell, float internal, float density);

// The name of a case's fluid type, pipe type and what a loaded case computes,
// as the list writes them.
std::string PipeKindText(PipeKind pipe);

}  // namespace ventaro
