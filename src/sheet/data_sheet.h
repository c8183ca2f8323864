#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "case/case_record.h"
#include "console/console.h"
#include "core/compute_context.h"
#include "core/message_sink.h"
#include "engine/flow_solver.h"
#include "formats/sheet_settings.h"
#include "print/printer.h"
#include "sizing/flow_point.h"
#include "units/unit_set.h"

namespace ventaro {

// The nine header lines of a page: the publisher lines and the print date as
// the settings give them.
void PrintPageHeader(Printer& printer, const CaseRecord& record, std::string_view title, CalendarDate today,
                     const SheetSettings& settings = {});

// The expanded uncertainty at 95 % of a standard deviation (coverage factor 2).
constexpr float ExpandedUncertainty(float sdev) { return 2 * sdev; }

// The value of a value line as printed: in display units, rounded to 5
// digits, in number text (with its leading blank); and its unit text.
struct PrintedValue {
  std::string number;
  std::string unit;
};
PrintedValue ValueLineText(const UnitSet& units, const CaseRecord& record, float value, QuantityKind kind);
// A pressure difference (the pressure loss) the same way: by the pressure
// unit's factor alone, in its absolute unit ("bar" for "bar g").
PrintedValue PressureDifferenceLineText(const UnitSet& units, float pascal);

// Label at column 10, the value of ValueLineText at 50, the unit text at 65.
void PrintValueLine(Printer& printer, const UnitSet& units, const CaseRecord& record, std::string_view label,
                    float value, QuantityKind kind);

// "Equations: ISO 5167:2003" when the case is computed by the 2003 equations;
// nothing under 1980.
void PrintEditionLine(Printer& printer, const ComputeContext& context);

// A difference in % with its sign and two decimals: "+0.42", "-1.05".
std::string PercentDifferenceText(float difference);

// The page-1 line that sets the 1980 full-scale flow beside the case's:
// "1980 equations: flow 1.2345 kg/s (+0.42 %)", followed by
// "(outside the 1980 limits)" when the 1980 equations are extrapolated there.
inline constexpr const char* kOutside1980LimitsText = "(outside the 1980 limits)";
std::string Comparison1980Text(const UnitSet& units, const CaseRecord& record);

// A limit that the case breaks, as page 1 lists it after the results.
struct BrokenLimit {
  std::string_view label;  // the text of the page-1 line
  std::string_view word;   // the short form of the summary table
  float limit = 0;         // internal units
  QuantityKind kind = QuantityKind::kNone;
  bool unsupported = false;  // outside the standard, not only outside a material's range
  bool valued = true;        // false: the label alone says it
};

// The limits the case breaks, in the order of page 1.
std::vector<BrokenLimit> BrokenLimits(const CaseRecord& record);

// The pages of a case computed in the context.
void PrintPage1(Printer& printer, const UnitSet& units, const CaseRecord& record, CalendarDate today,
                const ComputeContext& context = {}, const SheetSettings& settings = {});
void PrintPage2(Printer& printer, const UnitSet& units, const CaseRecord& record, FlowSolver& solver,
                MessageSink& messages, CalendarDate today, const ComputeContext& context = {},
                const SheetSettings& settings = {});

// Where a meter's sheets are in their document: the meter n of N.
struct SheetPlace {
  int sheet = 1, sheets = 1;
};

// Page 1 and page 2 of a calculated case; to a printer that draws pages,
// the meter's form (sheet/meter_form.h) before them.
void PrintDataSheetPages(Printer& printer, const UnitSet& units, const CaseRecord& record, FlowSolver& solver,
                         MessageSink& messages, CalendarDate today, const ComputeContext& context = {},
                         const SheetSettings& settings = {}, SheetPlace place = {});

// A number as printed in tables and equations: rounded, with its trailing
// blank, never wider than the 12 columns of a page-2 cell (a number that
// would be wider is printed with fewer digits), so a row keeps its columns.
inline constexpr std::size_t kPrintedNumberWidth = 12;
std::string PrintedNumber(float value, int digits);

}  // namespace ventaro
