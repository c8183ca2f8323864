#include "sheet/case_table.h"

#include <string_view>

#include "console/cp437.h"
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
  void ShowMessage(const std::string&) override {}
};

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

std::string Unit(const Entry& e, K kind) { return e.computed ? Cp437ToUtf8(UnitName(e.units, kind)) : std::string(); }

// The "Sdev flow  %" cell of a point, as the page-2 table prints it.
std::string FlowSdev(const Entry& e, std::size_t point) {
  return e.computed ? Trimmed(PrintedNumber(e.points[point].sFlow, 4)) : std::string();
}

std::string Joined(const std::vector<std::string_view>& words) {
  std::string text;
  for (std::string_view word : words) {
    if (!text.empty()) text += "; ";
    text += word;
  }
  return text;
}

std::string LimitsBroken(const Entry& e) {
  if (!e.computed) return {};
  std::vector<std::string_view> words;
  for (const BrokenLimit& broken : BrokenLimits(e.record)) words.push_back(broken.word);
  if (ReynoldsLow(e.record)) words.push_back("ReD low");
  return Joined(words);
}

std::string Messages(const Entry& e) {
  std::vector<std::string_view> shown;
  for (const std::string& m : e.messages)
    if (shown.empty() || shown.back() != m) shown.push_back(m);
  return Joined(shown);
}

struct Column {
  const char* heading;
  std::string (*cell)(const Entry&);
};

constexpr Column kColumns[] = {
    {"file", [](const Entry& e) { return e.file; }},
    {"tag", [](const Entry& e) { return Text(e, e.record.caseTag); }},
    {"case header", [](const Entry& e) { return Text(e, e.record.caseHeader); }},
    {"fluid type", [](const Entry& e) { return Text(e, e.record.fluidTypeName); }},
    {"fluid", [](const Entry& e) { return Text(e, e.record.fluidDescription); }},
    {"device", [](const Entry& e) { return Text(e, e.record.limits.deviceDescription); }},
    {"pipe diameter (20 deg C)", [](const Entry& e) { return Value(e, e.record.pipeDiameter20, K::kLength); }},
    {"bore (20 deg C)", [](const Entry& e) { return Value(e, e.record.normalBore, K::kLength); }},
    {"length unit", [](const Entry& e) { return Unit(e, K::kLength); }},
    {"beta", [](const Entry& e) { return Value(e, e.record.workingBeta, K::kNone); }},
    {"full-scale flow", [](const Entry& e) { return Value(e, e.record.fullScaleFlow, K::kFlow); }},
    {"flow unit", [](const Entry& e) { return Unit(e, K::kFlow); }},
    {"full-scale dp", [](const Entry& e) { return Value(e, e.record.fullScaleDiffPressure, K::kDiffPressure); }},
    {"dp unit", [](const Entry& e) { return Unit(e, K::kDiffPressure); }},
    {"C", [](const Entry& e) { return Value(e, e.record.dischargeCoefficient, K::kNone); }},
    {"epsilon", [](const Entry& e) { return Value(e, e.record.expansionFactor, K::kNone); }},
    {"full-scale ReD", [](const Entry& e) { return Value(e, e.record.fullScaleReynolds, K::kNone); }},
    {"pressure loss", [](const Entry& e) { return Value(e, e.record.pressureLoss, K::kPressure); }},
    {"pressure unit", [](const Entry& e) { return Unit(e, K::kPressure); }},
    {"sdev flow % at 100 % flow", [](const Entry& e) { return FlowSdev(e, 0); }},
    {"sdev flow % at 50 % flow", [](const Entry& e) { return FlowSdev(e, 1); }},
    {"sdev flow % at 25 % flow", [](const Entry& e) { return FlowSdev(e, 2); }},
    {"sdev flow % at 10 % flow", [](const Entry& e) { return FlowSdev(e, 3); }},
    {"limits broken", LimitsBroken},
    {"messages", Messages},
    {"error", [](const Entry& e) { return e.error; }},
};

// The comparison columns: empty where the case has no results or the 1980
// equations have none.
std::string Flow1980(const Entry& e) {
  if (!e.computed) return {};
  const Comparison1980 cmp = CompareWith1980(e.record);
  return cmp.valid ? Value(e, cmp.flow1980, K::kFlow) : std::string();
}
std::string Difference1980(const Entry& e) {
  if (!e.computed) return {};
  const Comparison1980 cmp = CompareWith1980(e.record);
  return cmp.valid ? PercentDifferenceText(cmp.difference) : std::string();
}

constexpr Column kEditionColumns[] = {
    {"full-scale flow 2003", [](const Entry& e) { return Value(e, e.record.fullScaleFlow, K::kFlow); }},
    {"full-scale flow 1980", Flow1980},
    {"difference 2003 to 1980 %", Difference1980},
};
constexpr const char* kEditionColumnsAfter = "flow unit";

template <class Fn>
void ForEachColumn(Edition edition, Fn&& fn) {
  for (const Column& column : kColumns) {
    fn(column);
    if (edition == Edition::k2003 && std::string_view(column.heading) == kEditionColumnsAfter)
      for (const Column& extra : kEditionColumns) fn(extra);
  }
}

// The columns in order; the error stays last.

}  // namespace

void ComputeTablePoints(CaseTableEntry& entry, FlowSolver& solver, const ComputeContext& context) {
  IgnoreMessages ignore;
  for (std::size_t i = 0; i < kTableFlowPercents.size(); ++i) {
    const float ratio = kTableFlowPercents[i] / 100;
    entry.points[i] = ComputeFlowPoint(entry.record, solver, ignore, ratio * ratio, context);
  }
}

std::vector<std::string> CaseTableHeadings(const ComputeContext& context) {
  std::vector<std::string> headings;
  ForEachColumn(context.edition, [&](const Column& column) { headings.emplace_back(column.heading); });
  return headings;
}

std::vector<std::string> CaseTableRow(const CaseTableEntry& entry, const ComputeContext& context) {
  std::vector<std::string> cells;
  ForEachColumn(context.edition, [&](const Column& column) { cells.push_back(column.cell(entry)); });
  return cells;
}

}  // namespace ventaro
