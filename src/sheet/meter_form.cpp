// the flow element form of a meter: its service, the process conditions,
// the element, the limits of the standard and the uncertainty on one form.
#include "sheet/meter_form.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "core/finite.h"
#include "core/number_format.h"
#include "engine/device_table.h"
#include "fluids/gerg2008.h"
#include "formats/number_text.h"
#include "sheet/data_sheet.h"
#include "sizing/edition_results.h"
#include "sizing/flow_point.h"
#include "sizing/fluid_kinds.h"

namespace ventaro {

namespace {

using K = QuantityKind;
using Row = std::vector<std::string>;

constexpr float kStandardAtmosphere = 101325;  // Pa, for the gauge pressure beside the absolute one
constexpr float kMinimumFlowFraction = 0.1f;   // of full-scale flow

class Quiet : public MessageSink {
 public:
  void ShowMessage(const std::string&, MessageKind) override {}
};

std::string Trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A value row: label, number, unit, as the value lines of page 1 print them.
Row ValueRow(const UnitSet& u, const CaseRecord& r, std::string label, float value, K kind) {
  const PrintedValue shown = ValueLineText(u, r, value, kind);
  return {std::move(label), Trimmed(shown.number), shown.unit};
}

FormBlock ValueBlock(std::string title, FormBlock::Place place) {
  return FormBlock{std::move(title), place, {0.42, 0.42, 0.16}, {}, {}};
}

// Where the fluid's properties come from.
std::string PropertiesSource(const CaseRecord& r) {
  const FluidKindRow* row = FluidRowOf(r);
  if (!row) return "as given";
  switch (row->formulation) {
    case FluidFormulation::kSteamTablesWater:
    case FluidFormulation::kSteamTablesSteam:
      return r.steamTables == SteamTables::kIf97 ? "IAPWS-IF97" : "IFC-67";
    case FluidFormulation::kHumidAir:
      return "humid air";
    case FluidFormulation::kGerg2008:
      return "GERG-2008 (ISO 20765-2)";
    case FluidFormulation::kGerg2008Viscosity:
      return "GERG-2008, viscosity Lee-Gonzalez-Eakin";
    case FluidFormulation::kIdealGasTyped:
      return "ideal gas, as given";
    case FluidFormulation::kAsTyped:
      break;
  }
  return "as given";
}

// The components of a gas from its composition, three to a row.
void CompositionRows(FormBlock& block, const CaseRecord& r) {
  std::string text;
  int inRow = 0;
  for (int i = 0; i < kGergComponentCount; ++i) {
    if (r.gasComposition[i] == 0) continue;
    if (!text.empty()) text += "  ";
    text += std::string(kGergFormulas[i]) + " " + NumberText(RoundSignificant(Finite(r.gasComposition[i]), 5));
    if (++inRow == 3) {
      block.rows.push_back({"", text});
      text.clear();
      inRow = 0;
    }
  }
  if (!text.empty()) block.rows.push_back({"", text});
}

FormBlock ServiceBlock(const UnitSet& u, const CaseRecord& r) {
  FormBlock b = ValueBlock("Service", FormBlock::Place::kLeft);
  b.rows = {{"Tag", r.caseTag},
            {"Description", r.caseHeader},
            {"Fluid", r.fluidDescription},
            {"Operator", r.operatorId},
            {"Line", r.pipeTypeName + " " + r.pipeScheduleName + " " + r.pipeSizeName},
            {"Pipe material", r.pipeMaterialName},
            ValueRow(u, r, "Pipe diameter at 20 deg C", r.pipeDiameter20, K::kLength)};
  return b;
}

// The full-scale, normal (the calculation point) and minimum flows.
struct DesignPoints {
  std::array<FlowPoint, 3> points;
  std::array<float, 3> flows;
};

DesignPoints ComputeDesignPoints(const CaseRecord& r, FlowSolver& solver, const ComputeContext& context) {
  Quiet quiet;
  const float normal = r.fullScaleDiffPressure > 0 ? r.calcDiffPressure / r.fullScaleDiffPressure : 1;
  const float minimum = kMinimumFlowFraction * kMinimumFlowFraction;  // dp goes with the flow squared
  DesignPoints d;
  d.points = {ComputeFlowPoint(r, solver, quiet, 1, context), ComputeFlowPoint(r, solver, quiet, normal, context),
              ComputeFlowPoint(r, solver, quiet, minimum, context)};
  d.flows = {r.fullScaleFlow, r.calcFlow, kMinimumFlowFraction * r.fullScaleFlow};
  return d;
}

FormBlock ProcessBlock(const UnitSet& u, const CaseRecord& r, const DesignPoints& d) {
  FormBlock b = ValueBlock("Process conditions", FormBlock::Place::kLeft);
  b.rows = {{"Fluid type", r.fluidTypeName}, {"Properties", PropertiesSource(r)}};
  if (const FluidKindRow* row = FluidRowOf(r); row && (row->formulation == FluidFormulation::kGerg2008 ||
                                                       row->formulation == FluidFormulation::kGerg2008Viscosity)) {
    b.rows.push_back({"Composition (mol %)"});
    CompositionRows(b, r);
  }
  b.rows.push_back(ValueRow(u, r, "Inlet pressure (absolute)", r.inletPressure, K::kPressure));
  Row gauge = ValueRow(u, r, "Inlet pressure (gauge)", r.inletPressure - kStandardAtmosphere, K::kPressure);
  gauge[2] += " g";
  b.rows.push_back(std::move(gauge));
  b.rows.push_back(ValueRow(u, r, "Temperature", r.inletTemperature, K::kTemperature));
  b.rows.push_back(ValueRow(u, r, "Density", r.inletDensity, K::kDensity));
  b.rows.push_back(ValueRow(u, r, "Viscosity", r.inletViscosity, K::kViscosity));
  if (IsCompressible(r.fluidType)) {
    b.rows.push_back(ValueRow(u, r, "Compressibility Z", r.inletCompressibility, K::kNone));
    b.rows.push_back(ValueRow(u, r, "Isentropic exponent", r.isentropicExponent, K::kNone));
  }
  const char* names[] = {"full scale", "normal", "minimum (10 %)"};
  for (int i = 0; i < 3; ++i) {
    b.rows.push_back(ValueRow(u, r, std::string("Flow, ") + names[i], d.flows[i], K::kFlow));
    b.rows.push_back(ValueRow(u, r, std::string("  diff. pressure"), d.points[i].dp, K::kDiffPressure));
  }
  return b;
}

FormBlock ElementBlock(const UnitSet& u, const CaseRecord& r, const ComputeContext& context) {
  FormBlock b = ValueBlock("Element", FormBlock::Place::kRight);
  b.rows = {{"Device", r.limits.deviceDescription},
            {"Standard", EditionName(context.edition)},
            {"Material", r.deviceMaterialName},
            ValueRow(u, r, "Beta (d/D)", r.workingBeta, K::kNone),
            ValueRow(u, r, "Bore at 20 deg C", r.normalBore, K::kLength),
            ValueRow(u, r, "Bore at flowing temperature", r.workingBore, K::kLength),
            ValueRow(u, r, "Discharge coefficient C", r.dischargeCoefficient, K::kNone),
            ValueRow(u, r, "Expansion factor epsilon", r.expansionFactor, K::kNone),
            ValueRow(u, r, "Pressure loss (full scale)", r.pressureLoss, K::kPressure),
            ValueRow(u, r, "Pipe velocity (full scale)", r.fullScaleVelocity, K::kVelocity)};
  return b;
}

// A range "low to high" in the length unit.
Row RangeRow(const UnitSet& u, const CaseRecord& r, std::string label, float low, float high) {
  const PrintedValue from = ValueLineText(u, r, low, K::kLength), to = ValueLineText(u, r, high, K::kLength);
  return {std::move(label), Trimmed(from.number) + " to " + Trimmed(to.number), to.unit};
}

FormBlock PlateBlock(const UnitSet& u, const CaseRecord& r) {
  const PlateThickness t = OrificePlateThickness(r.pipeDiameter20);
  FormBlock b = ValueBlock("Plate (ISO 5167 thickness ranges)", FormBlock::Place::kRight);
  b.rows = {RangeRow(u, r, "Orifice thickness e", t.minOrifice, t.maxOrifice),
            RangeRow(u, r, "Plate thickness E", t.minOrifice, t.maxPlate),
            {"Bevel, when E > e", "45 +- 15", "deg"},
            {"Plate strength under dp", "not checked"}};
  return b;
}

FormBlock TransmitterBlock(const UnitSet& u, const CaseRecord& r) {
  FormBlock b = ValueBlock("Transmitter", FormBlock::Place::kRight);
  const PrintedValue full = ValueLineText(u, r, r.fullScaleDiffPressure, K::kDiffPressure);
  b.rows = {{"Range", "0 to " + Trimmed(full.number), full.unit},
            ValueRow(u, r, "Calculation dp", r.calcDiffPressure, K::kDiffPressure),
            ValueRow(u, r, "Sdev of transmitter", r.diffPressureSdev, K::kPercent)};
  return b;
}

std::string Status(bool broken) { return broken ? "BROKEN" : "held"; }

// Each limit of the standard the case is checked against, held or broken.
FormBlock LimitsBlock(const UnitSet& u, const CaseRecord& r) {
  FormBlock b{"Limits of the standard",
              FormBlock::Place::kFull,
              {0.34, 0.22, 0.3, 0.14},
              {"Limit", "Case", "Allowed", "Status"},
              {}};
  const DeviceLimits& lim = r.limits;
  const auto number = [&](float value, K kind) {
    const PrintedValue v = ValueLineText(u, r, value, kind);
    return Trimmed(v.number) + (v.unit.empty() ? "" : " " + v.unit);
  };
  if (lim.maxBeta > 0)
    b.rows.push_back({"Beta", number(r.workingBeta, K::kNone),
                      number(lim.minBeta, K::kNone) + " to " + number(lim.maxBeta, K::kNone),
                      Status(r.workingBeta < lim.minBeta || r.workingBeta > lim.maxBeta)});
  if (lim.maxReynolds > 0)
    b.rows.push_back({"Reynolds' number (full scale)", number(r.fullScaleReynolds, K::kNone),
                      "at most " + number(lim.maxReynolds, K::kNone), Status(lim.maxReynolds < r.fullScaleReynolds)});
  b.rows.push_back({"Relative roughness", number(r.relativeRoughness, K::kNone),
                    "at most " + number(r.maxRelativeRoughness, K::kNone),
                    Status(r.maxRelativeRoughness < r.relativeRoughness)});
  if (lim.minBore > 0)
    b.rows.push_back({"Bore", number(r.normalBore, K::kLength), "at least " + number(lim.minBore, K::kLength),
                      Status(lim.minBore > r.normalBore)});
  b.rows.push_back({"Pipe diameter", number(r.pipeDiameter20, K::kLength),
                    number(lim.minPipeDiameter, K::kLength) + " to " + number(lim.maxPipeDiameter, K::kLength),
                    Status(lim.minPipeDiameter > r.pipeDiameter20 || lim.maxPipeDiameter < r.pipeDiameter20)});
  b.rows.push_back({"Pipe temperature", number(r.inletTemperature, K::kTemperature),
                    "at most " + number(r.pipeTemperatureLimit, K::kTemperature),
                    Status(r.pipeTemperatureLimit < r.inletTemperature)});
  b.rows.push_back({"Device temperature", number(r.inletTemperature, K::kTemperature),
                    "at most " + number(r.deviceTemperatureLimit, K::kTemperature),
                    Status(r.deviceTemperatureLimit < r.inletTemperature)});
  for (const BrokenLimit& broken : BrokenLimits(r))
    if (!broken.valued) b.rows.push_back({std::string(broken.label), "", "one stable gas phase", Status(true)});
  return b;
}

FormBlock UncertaintyBlock(const UnitSet& u, const CaseRecord& r, const DesignPoints& d) {
  FormBlock b{"Uncertainty of the flow",
              FormBlock::Place::kFull,
              {0.34, 0.22, 0.22, 0.22},
              {"", "Full scale", "Normal", "Minimum (10 %)"},
              {}};
  Row flow{"Flow " + UnitName(u, K::kFlow)}, dp{"Diff. pressure " + UnitName(u, K::kDiffPressure)};
  Row sdev{"Sdev of flow %"}, u95{"U95 = 2 Sdev, flow %"};
  for (int i = 0; i < 3; ++i) {
    flow.push_back(Trimmed(ValueLineText(u, r, d.flows[i], K::kFlow).number));
    dp.push_back(Trimmed(ValueLineText(u, r, d.points[i].dp, K::kDiffPressure).number));
    sdev.push_back(Trimmed(PrintedNumber(d.points[i].sFlow, 4)));
    u95.push_back(Trimmed(PrintedNumber(2 * d.points[i].sFlow, 4)));
  }
  b.rows = {flow, dp, sdev, u95};
  return b;
}

}  // namespace

SheetPaper PaperOf(const SheetSettings& settings) {
  return settings.pageSize == SheetPageSize::kLetter ? SheetPaper::kLetter : SheetPaper::kA4;
}

// ISO 5167-2:2003 5.1.5.1: the orifice's thickness e is between 0.005 D and
// 0.02 D; 5.1.6.1: the plate's thickness E is between e and 0.05 D, though
// up to 3.2 mm is acceptable when 50 mm <= D <= 64 mm; 5.1.7.1: a plate
// thicker than its orifice is bevelled downstream at 45 deg +- 15 deg. A
// 1980 sheet shows the same ranges, which that edition's orifice clauses set.
PlateThickness OrificePlateThickness(float pipeDiameter) {
  PlateThickness t;
  t.minOrifice = 0.005f * pipeDiameter;
  t.maxOrifice = 0.02f * pipeDiameter;
  t.maxPlate = 0.05f * pipeDiameter;
  if (pipeDiameter >= 0.050f && pipeDiameter <= 0.064f) t.maxPlate = std::max(t.maxPlate, 0.0032f);
  return t;
}

FormPage MeterForm(const UnitSet& u, const CaseRecord& r, FlowSolver& solver, CalendarDate today,
                   const ComputeContext& context, const SheetSettings& settings, SheetPlace place) {
  FormPage form;
  form.paper = PaperOf(settings);
  form.title = "FLOW ELEMENT DATA FORM";
  const SheetHeadingLines publisher = HeadingLines(settings);
  form.publisher = {publisher.first, publisher.second};
  const std::string number =
      settings.documentNumber.empty()
          ? r.caseFileName + ".CAS"
          : SettingTextCp437(ExpandDocumentNumber(settings.documentNumber,
                                                  {r.caseTag, r.caseFileName, r.revisionCode, place.sheet}));
  form.header = {{"Project", SettingTextCp437(settings.project)},
                 {"Client", SettingTextCp437(settings.client)},
                 {"Plant / unit", SettingTextCp437(settings.plantUnit)},
                 {"Document no.", number},
                 {"Sheet", std::to_string(place.sheet) + " of " + std::to_string(place.sheets)},
                 {"Tag", r.caseTag}};
  form.revisions = {{r.revisionCode, r.calculationDate,
                     settings.preparedBy.empty() ? r.operatorId : SettingTextCp437(settings.preparedBy),
                     SettingTextCp437(settings.checkedBy), SettingTextCp437(settings.approvedBy)},
                    {}};
  const DesignPoints points = ComputeDesignPoints(r, solver, context);
  form.blocks = {ServiceBlock(u, r), ProcessBlock(u, r, points), ElementBlock(u, r, context)};
  if (IsOrificePlate(r.deviceType)) form.blocks.push_back(PlateBlock(u, r));
  form.blocks.push_back(TransmitterBlock(u, r));
  form.blocks.push_back(LimitsBlock(u, r));
  form.blocks.push_back(UncertaintyBlock(u, r, points));
  form.notes = {"U95 is the expanded uncertainty of the flow at 95 % confidence: twice its standard deviation.",
                "Minimum flow: 10 % of full scale, at 1 % of the full-scale differential pressure."};
  if (IsOrificePlate(r.deviceType))
    form.notes.push_back("The plate's strength under the differential pressure is not checked.");
  form.notes.push_back("Program VENTARO, printed " + SheetDateText(today, settings.dateFormat) +
                       "; pages 1 and 2 of the data sheet follow.");
  form.bookmark = r.caseTag.empty() ? r.caseFileName : r.caseTag;
  return form;
}

void PrintMeterForm(Printer& printer, const UnitSet& units, const CaseRecord& record, FlowSolver& solver,
                    CalendarDate today, const ComputeContext& context, const SheetSettings& settings,
                    SheetPlace place) {
  if (!printer.TakesPlots()) return;
  printer.Form(MeterForm(units, record, solver, today, context, settings, place));
}

IndexEntry IndexEntryOf(const UnitSet& u, const CaseRecord& r) {
  IndexEntry e;
  e.tag = r.caseTag.empty() ? r.caseFileName : r.caseTag;
  e.service = r.caseHeader;
  e.device = r.limits.deviceDescription;
  e.beta = Trimmed(PrintedNumber(r.workingBeta, 4));
  const PrintedValue bore = ValueLineText(u, r, r.normalBore, K::kLength);
  e.bore = Trimmed(bore.number) + " " + bore.unit;
  for (const BrokenLimit& broken : BrokenLimits(r))
    e.limits += (e.limits.empty() ? "" : ", ") + std::string(broken.word);
  if (e.limits.empty()) e.limits = "none";
  return e;
}

std::vector<std::string> IndexHeading(const SheetSettings& settings, std::size_t meters, CalendarDate today) {
  const SheetHeadingLines publisher = HeadingLines(settings);
  std::vector<std::string> lines{publisher.first, publisher.second};
  std::string job;
  for (const auto& [label, value] : {std::pair<const char*, const std::string&>{"Project", settings.project},
                                     {"Client", settings.client},
                                     {"Plant / unit", settings.plantUnit}})
    if (!value.empty()) job += (job.empty() ? "" : "   ") + std::string(label) + ": " + SettingTextCp437(value);
  if (!job.empty()) lines.push_back(job);
  lines.push_back("Index of tags: " + std::to_string(meters) + " meter" + (meters == 1 ? "" : "s") + ", printed " +
                  SheetDateText(today, settings.dateFormat));
  return lines;
}

}  // namespace ventaro
