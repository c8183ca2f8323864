#include "sheet/case_table.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "console/cp437.h"
#include "formats/csv.h"
#include "sizing/calculation.h"
#include "sizing/edition_results.h"

namespace ventaro {

namespace {

using K = QuantityKind;
using Entry = CaseTableEntry;

// The page-2 solver reports "Minimum permitted Re used" for the points; the
// table keeps only the messages of the main calculation.
class IgnoreMessages : public MessageSink {
 public:
  void ShowMessage(const std::string&, MessageKind) override {}
};

// Removes blanks at both ends, no other white space: "  1.50 " has its first character at 2 and
// its last at 5, so 4 characters are kept. A text of blanks alone gives an empty string.
std::string Trimmed(std::string text) {
  const std::size_t first = text.find_first_not_of(' ');
  const std::size_t last = text.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Case texts are code page 437, as typed on the screen.
std::string Text(const Entry& e, const std::string& text) { return e.read ? Cp437ToUtf8(text) : std::string(); }

// A value as a page-1 value line prints it.
std::string Value(const Entry& e, float value, K kind) {
  return e.computed ? Trimmed(ValueLineText(e.units, e.record, value, kind).number) : std::string();
}

// Tied to the same flag as Value, so no unit stands beside an empty number.
std::string Unit(const Entry& e, K kind) { return e.computed ? Cp437ToUtf8(UnitName(e.units, kind)) : std::string(); }

// The pressure loss as page 1 prints it: a difference, in the absolute unit
// of the pressure unit's factor.
std::string PressureLoss(const Entry& e, const ComputeContext&) {
  return e.computed ? Trimmed(PressureDifferenceLineText(e.units, e.record.pressureLoss).number) : std::string();
}
std::string PressureLossUnit(const Entry& e, const ComputeContext&) {
  return e.computed ? Cp437ToUtf8(AbsolutePressureUnit(e.units.pressureUnit)) : std::string();
}

// The "Sdev flow  %" cell of a point, as the page-2 table prints it.
std::string FlowSdev(const Entry& e, std::size_t point) {
  // The computed flag does not tell whether ComputeTablePoints has run; without it this prints the
  // initial value of the point.
  return e.computed ? Trimmed(PrintedNumber(e.points[point].sFlow, 4)) : std::string();
}

// The "U95 flow   %" cell of a point: twice the standard deviation as printed.
std::string FlowU95(const Entry& e, std::size_t point) {
  return e.computed ? Trimmed(PrintedNumber(ExpandedUncertainty(e.points[point].sFlow), 4)) : std::string();
}

// The words are views, so the strings behind them must live until this returns.
std::string Joined(const std::vector<std::string_view>& words) {
  std::string text;
  for (std::string_view word : words) {
    if (!text.empty()) text += "; ";
    text += word;
  }
  return text;
}

std::string LimitsBroken(const Entry& e, const ComputeContext&) {
  if (!e.computed) return {};
  std::vector<std::string_view> words;
  // The list of limits is gone after the loop, but the words stay valid because BrokenLimits sets
  // them from string literals.
  for (const BrokenLimit& broken : BrokenLimits(e.record)) words.push_back(broken.word);
  // Comes last and has no counterpart in BrokenLimits, which checks only the upper Reynolds limit.
  // A cell may read "bore small; ReD low".
  if (ReynoldsLow(e.record)) words.push_back("ReD low");
  return Joined(words);
}

std::string Messages(const Entry& e, const ComputeContext&) {
  std::vector<std::string_view> shown;
  // Drops a message only when it equals the one just before it: A, A, B, A gives "A; B; A". The
  // views point into the entry, which outlives them.
  for (const std::string& m : e.messages)
    if (shown.empty() || shown.back() != m) shown.push_back(m);
  return Joined(shown);
}

std::string Corrections(const Entry& e, const ComputeContext&) {
  if (!e.computed) return {};
  std::string text;
  for (const CorrectedValue& c : e.corrections) {
    if (!text.empty()) text += "; ";
    text += Cp437ToUtf8(CorrectionText(e.units, e.record, c));
  }
  return text;
}

// The comparison columns: filled only under 2003, and empty where the case
// has no results or the 1980 equations have none.
std::string Flow1980(const Entry& e, const ComputeContext& context) {
  // The context must be the one the case was computed with, since the record's own flow is what
  // the 1980 flow is compared with.
  if (!e.computed || context.edition != Edition::k2003) return {};
  const Comparison1980 cmp = CompareWith1980(e.record);
  return cmp.valid ? Value(e, cmp.flow1980, K::kFlow) : std::string();
}
std::string Difference1980(const Entry& e, const ComputeContext& context) {
  if (!e.computed || context.edition != Edition::k2003) return {};
  const Comparison1980 cmp = CompareWith1980(e.record);
  return cmp.valid ? PercentDifferenceText(cmp.difference) : std::string();
}

// A text cell may hold anything a case file or a file name brings: it is made
// valid UTF-8 and kept from being read as a formula. Numbers go as they are.
enum class TableCell { kNumber, kText };

struct Column {
  const char* heading;
  std::string (*cell)(const Entry&, const ComputeContext&);
  TableCell kind;
};

constexpr TableCell kNumber = TableCell::kNumber;
constexpr TableCell kText = TableCell::kText;

// One set of columns for both editions, so that tables of both line up.
constexpr Column kColumns[] = {
    {"file", [](const Entry& e, const ComputeContext&) { return e.file; }, kText},
    {"tag", [](const Entry& e, const ComputeContext&) { return Text(e, e.record.caseTag); }, kText},
    {"case header", [](const Entry& e, const ComputeContext&) { return Text(e, e.record.caseHeader); }, kText},
    {"edition",
     [](const Entry& e, const ComputeContext& context) -> std::string {
       return e.read ? EditionName(context.edition) : "";
     },
     kText},
    {"fluid type", [](const Entry& e, const ComputeContext&) { return Text(e, e.record.fluidTypeName); }, kText},
    {"fluid", [](const Entry& e, const ComputeContext&) { return Text(e, e.record.fluidDescription); }, kText},
    {"device", [](const Entry& e, const ComputeContext&) { return Text(e, e.record.limits.deviceDescription); }, kText},
    {"pipe diameter (20 deg C)",
     [](const Entry& e, const ComputeContext&) { return Value(e, e.record.pipeDiameter20, K::kLength); }, kNumber},
    {"bore (20 deg C)", [](const Entry& e, const ComputeContext&) { return Value(e, e.record.normalBore, K::kLength); },
     kNumber},
    {"length unit", [](const Entry& e, const ComputeContext&) { return Unit(e, K::kLength); }, kText},
    {"beta", [](const Entry& e, const ComputeContext&) { return Value(e, e.record.workingBeta, K::kNone); }, kNumber},
    {"full-scale flow",
     [](const Entry& e, const ComputeContext&) { return Value(e, e.record.fullScaleFlow, K::kFlow); }, kNumber},
    {"flow unit", [](const Entry& e, const ComputeContext&) { return Unit(e, K::kFlow); }, kText},
    {"full-scale flow 1980", Flow1980, kNumber},
    {"difference 2003 to 1980 %", Difference1980, kNumber},
    {"full-scale dp",
     [](const Entry& e, const ComputeContext&) { return Value(e, e.record.fullScaleDiffPressure, K::kDiffPressure); },
     kNumber},
    {"dp unit", [](const Entry& e, const ComputeContext&) { return Unit(e, K::kDiffPressure); }, kText},
    {"C", [](const Entry& e, const ComputeContext&) { return Value(e, e.record.dischargeCoefficient, K::kNone); },
     kNumber},
    {"epsilon", [](const Entry& e, const ComputeContext&) { return Value(e, e.record.expansionFactor, K::kNone); },
     kNumber},
    {"full-scale ReD",
     [](const Entry& e, const ComputeContext&) { return Value(e, e.record.fullScaleReynolds, K::kNone); }, kNumber},
    {"pressure loss", PressureLoss, kNumber},
    {"pressure unit (absolute)", PressureLossUnit, kText},
    {"sdev flow % at 100 % flow", [](const Entry& e, const ComputeContext&) { return FlowSdev(e, 0); }, kNumber},
    {"sdev flow % at 50 % flow", [](const Entry& e, const ComputeContext&) { return FlowSdev(e, 1); }, kNumber},
    {"sdev flow % at 25 % flow", [](const Entry& e, const ComputeContext&) { return FlowSdev(e, 2); }, kNumber},
    {"sdev flow % at 10 % flow", [](const Entry& e, const ComputeContext&) { return FlowSdev(e, 3); }, kNumber},
    {"limits broken", LimitsBroken, kText},
    {"messages", Messages, kText},
    {"error", [](const Entry& e, const ComputeContext&) { return e.error; }, kText},
    // New columns go here, at the end, so that the old ones keep their places.
    {"corrections", Corrections, kText},
    {"U95 flow % at 100 % flow", [](const Entry& e, const ComputeContext&) { return FlowU95(e, 0); }, kNumber},
    {"U95 flow % at 50 % flow", [](const Entry& e, const ComputeContext&) { return FlowU95(e, 1); }, kNumber},
    {"U95 flow % at 25 % flow", [](const Entry& e, const ComputeContext&) { return FlowU95(e, 2); }, kNumber},
    {"U95 flow % at 10 % flow", [](const Entry& e, const ComputeContext&) { return FlowU95(e, 3); }, kNumber},
};

}  // namespace

// Overwrites the points of the entry, one for each percentage and in the same order, which the
// FlowSdev columns rely on through their index.
void ComputeTablePoints(CaseTableEntry& entry, FlowSolver& solver, const ComputeContext& context) {
  IgnoreMessages ignore;
  for (std::size_t i = 0; i < kTableFlowPercents.size(); ++i) {
    // Flow goes with the square root of the differential pressure, so the flow ratio is squared
    // for the solver: 50 % flow gives 0.25 and 10 % gives 0.01 of the full-scale pressure.
    const float ratio = kTableFlowPercents[i] / 100;
    entry.points[i] = ComputeFlowPoint(entry.record, solver, ignore, ratio * ratio, context);
  }
}

std::vector<std::string> CaseTableHeadings() {
  std::vector<std::string> headings;
  for (const Column& column : kColumns) headings.emplace_back(column.heading);
  return headings;
}

std::vector<std::string> CaseTableRow(const CaseTableEntry& entry, const ComputeContext& context, char decimal) {
  std::vector<std::string> cells;
  for (const Column& column : kColumns) {
    std::string cell = column.cell(entry, context);
    if (column.kind != kText) std::replace(cell.begin(), cell.end(), '.', decimal);
    cells.push_back(column.kind == kText ? ProtectCsvText(ValidUtf8(cell)) : std::move(cell));
  }
  return cells;
}

std::string CorrectionText(const UnitSet& units, const CaseRecord& record, const CorrectedValue& value) {
  if (!std::isfinite(value.asked) || !std::isfinite(value.used)) return value.name;
  const auto kind = static_cast<QuantityKind>(value.quantity);
  const PrintedValue asked = ValueLineText(units, record, value.asked, kind);
  const PrintedValue used = ValueLineText(units, record, value.used, kind);
  std::string text = value.name + " " + Trimmed(asked.number) + " -> " + Trimmed(used.number);
  if (!used.unit.empty()) text += " " + used.unit;
  if (!value.reason.empty()) text += " (" + value.reason + ")";
  return text;
}

}  // namespace ventaro
