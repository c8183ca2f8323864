// The data sheet: page header, value lines and page 1.
#include "sheet/data_sheet.h"

#include <cmath>
#include <string>

#include "core/finite.h"
#include "core/number_format.h"
#include "fluids/gas_viscosity.h"
#include "fluids/gerg2008.h"
#include "formats/number_text.h"
#include "sizing/calculation.h"
#include "sizing/edition_results.h"
#include "sizing/fluid_kinds.h"
#include "sizing/gas_composition.h"

namespace ventaro {

namespace {

// A text line from column 10; the right part starts at column 51.
void TextLine(Printer& p, std::string_view left, std::string_view right) {
  p.Column(10);
  p.Text(left);
  p.Column(51);
  p.Text(right);
  p.EndLine();
}

void TextLine(Printer& p, std::string_view text) {
  p.Column(10);
  p.Text(text);
  p.EndLine();
}

// The components of a gas computed from its composition, four to a line, after the name of
// the equation: the amounts the equation was given, normalised where the stored sum is not
// 100 % to its rounding.
void PrintGasComposition(Printer& p, const CaseRecord& r, const FluidKindRow& row) {
  GergComposition percent{};
  for (int i = 0; i < kGergComponentCount; ++i) percent[i] = r.gasComposition[i];
  const GergCompositionCheck used = CheckGergComposition(percent, kStoredCompositionTolerance, true);
  if (used.normalised)
    for (int i = 0; i < kGergComponentCount; ++i) percent[i] = 100 * used.fractions[i];
  TextLine(p, "Gas properties: GERG-2008 (ISO 20765-2)");
  if (row.formulation == FluidFormulation::kGerg2008Viscosity) TextLine(p, kLeeGonzalezEakinText);
  p.Column(10);
  p.Text("Composition (mol %):");
  p.EndLine();
  int inLine = 0;
  for (int i = 0; i < kGergComponentCount; ++i) {
    if (r.gasComposition[i] == 0) continue;
    const int col = 10 + 17 * inLine;
    p.Column(col);
    p.Text(kGergFormulas[i]);
    p.Column(col + 7);
    p.Text(NumberText(RoundSignificant(Finite(static_cast<float>(percent[i])), 6)));
    if (++inLine == 4) {
      p.EndLine();
      inLine = 0;
    }
  }
  if (inLine != 0) p.EndLine();
}

}  // namespace

// Under 1980 not even an empty line is printed, so the lines below keep their place on the page.
void PrintEditionLine(Printer& p, const ComputeContext& context) {
  // The 1980 sheet stays as it always was.
  if (context.edition == Edition::k1980) return;
  TextLine(p, std::string("Equations: ") + EditionName(context.edition));
}

std::string PercentDifferenceText(float difference) {
  // A difference that rounds to zero prints as +0.00, never -0.00.
  const float shown = std::fabs(difference) < 0.005f ? 0.0f : Finite(difference);
  return WithPlusSign(FixedNumber(shown, 2));
}

// The flow is rounded to 5 digits like the value lines, so that it can be compared with the full
// scale flow printed above it. The base density is passed because the display unit may be a volume
// flow. NumberText brings its own leading blank, which is why "flow" has none after it.
std::string Comparison1980Text(const UnitSet& u, const CaseRecord& r) {
  const Comparison1980 cmp = CompareWith1980(r);
  if (!cmp.valid) return "1980 equations: flow not computable";
  std::string text =
      "1980 equations: flow" +
      NumberText(RoundSignificant(Finite(ToDisplay(u, QuantityKind::kFlow, cmp.flow1980, r.baseDensity)), 5)) + " " +
      UnitName(u, QuantityKind::kFlow) + " (" + PercentDifferenceText(cmp.difference) + " %)";
  if (cmp.outsideLimits) text += std::string(" ") + kOutside1980LimitsText;
  return text;
}

namespace {

// The comparison line; a note that would run past column 80 (a long unit
// name) goes onto the next line.
void PrintComparison1980(Printer& p, const UnitSet& u, const CaseRecord& r) {
  std::string text = Comparison1980Text(u, r);
  const std::string note = std::string(" ") + kOutside1980LimitsText;
  // A text from column 10 to column 80 has 71 characters. Only a line that ends with the note can
  // be split; a long line without it is printed as it is.
  if (text.size() > 71 && text.ends_with(note)) {
    // The note is cut off together with its leading blank, so the first line has no blank at its
    // end and the second starts right at column 10.
    text.resize(text.size() - note.size());
    TextLine(p, text);
    text = kOutside1980LimitsText;
  }
  TextLine(p, text);
}

}  // namespace

// The number gets at most 11 characters and the blank is the twelfth, so neighbouring cells never
// run together.
std::string PrintedNumber(float value, int digits) {
  return NumberTextWithin(RoundSignificant(Finite(value), digits), kPrintedNumberWidth - 1) + " ";
}

void PrintPageHeader(Printer& p, const CaseRecord& r, std::string_view title, CalendarDate today,
                     const SheetSettings& settings) {
  const std::string date = SheetDateText(today, settings.dateFormat);
  const SheetHeadingLines heading = HeadingLines(settings);
  p.EndLine();
  TextLine(p, heading.first);
  TextLine(p, heading.second);
  p.EndLine();
  TextLine(p, std::string("Program VENTARO   ") + date, title);
  TextLine(p, r.caseHeader, "File: " + r.caseFileName + ".CAS");
  TextLine(p, "Fluid: " + r.fluidDescription, "Tag : " + r.caseTag);
  TextLine(p, "Calculated: " + r.operatorId + "  " + r.calculationDate, "Rev : " + r.revisionCode);
  p.EndLine();
}

// Converts to the display unit and picks the unit text. The summary table takes its cells from
// here as well, so a change of digits or units shows in both outputs.
PrintedValue ValueLineText(const UnitSet& u, const CaseRecord& r, float value, QuantityKind kind) {
  float shown = value;
  std::string unit;
  switch (kind) {
    case QuantityKind::kFlow:
    case QuantityKind::kViscosity:
      // These two kinds need a density for the conversion: flow takes the one at base conditions,
      // viscosity the one at the inlet. Swapping them would give wrong numbers wherever the two
      // densities differ.
      shown = ToDisplay(u, kind, value, kind == QuantityKind::kFlow ? r.baseDensity : r.inletDensity);
      unit = UnitName(u, kind);
      break;
    case QuantityKind::kPressure:
    case QuantityKind::kDiffPressure:
    case QuantityKind::kLength:
    case QuantityKind::kVelocity:
    case QuantityKind::kDensity:
    case QuantityKind::kTemperature:
      shown = ToDisplay(u, kind, value);
      unit = UnitName(u, kind);
      break;
    case QuantityKind::kPercent:
      unit = "%";
      break;
    // A plain number such as beta or a Reynolds number is shown unconverted and with an empty unit
    // text.
    default:
      break;
  }
  // Rounding comes after the conversion, so the 5 digits are those of the unit shown: 12.34567
  // becomes 12.346.
  return {NumberText(RoundSignificant(Finite(shown), 5)), std::move(unit)};
}

PrintedValue PressureDifferenceLineText(const UnitSet& u, float pascal) {
  return {NumberText(RoundSignificant(Finite(PressureDifferenceToDisplay(u, pascal)), 5)),
          AbsolutePressureUnit(u.pressureUnit)};
}

namespace {

void PrintShownLine(Printer& p, std::string_view label, const PrintedValue& shown) {
  p.Column(10);
  p.Text(label);
  p.Column(50);
  p.Text(shown.number);
  p.Column(65);
  p.Text(shown.unit);
  p.EndLine();
}

}  // namespace

void PrintValueLine(Printer& p, const UnitSet& u, const CaseRecord& r, std::string_view label, float value,
                    QuantityKind kind) {
  PrintShownLine(p, label, ValueLineText(u, r, value, kind));
}

std::vector<BrokenLimit> BrokenLimits(const CaseRecord& r) {
  using K = QuantityKind;
  const DeviceLimits& lim = r.limits;
  std::vector<BrokenLimit> broken;
  if (lim.maxReynolds < r.fullScaleReynolds)
    broken.push_back({"Maximum Reynolds' number", "ReD high", lim.maxReynolds, K::kNone, true});
  if (r.maxRelativeRoughness < r.relativeRoughness)
    broken.push_back({"Maximum relative roughness", "rough pipe", r.maxRelativeRoughness, K::kNone, true});
  if (lim.minBore > r.normalBore)
    broken.push_back({"Minimum permitted bore", "bore small", lim.minBore, K::kLength, true});
  if (lim.minPipeDiameter > r.pipeDiameter20)
    broken.push_back({"Minimum permitted pipe diam", "pipe small", lim.minPipeDiameter, K::kLength, true});
  if (lim.maxPipeDiameter < r.pipeDiameter20)
    broken.push_back({"Maximum permitted pipe diam", "pipe large", lim.maxPipeDiameter, K::kLength, true});
  if (r.pipeTemperatureLimit < r.inletTemperature)
    broken.push_back({"Maximum permitted pipe temp", "pipe hot", r.pipeTemperatureLimit, K::kTemperature, false});
  if (r.deviceTemperatureLimit < r.inletTemperature)
    broken.push_back({"Maximum device temp", "device hot", r.deviceTemperatureLimit, K::kTemperature, false});
  // A gas from its composition that is not a stable gas: a single-phase meter cannot measure it.
  if (r.inletGasPhase == GasPhase::kTwoPhase)
    broken.push_back({"Inlet: two-phase (below the dew point)", "two-phase", 0, K::kNone, true, false});
  if (r.inletGasPhase == GasPhase::kLiquidLike)
    broken.push_back({"Inlet: liquid-like, not a gas", "liquid-like", 0, K::kNone, true, false});
  if (r.baseGasPhase == GasPhase::kTwoPhase)
    broken.push_back({"Base: two-phase (below the dew point)", "base two-phase", 0, K::kNone, true, false});
  if (r.baseGasPhase == GasPhase::kLiquidLike)
    broken.push_back({"Base: liquid-like, not a gas", "base liquid-like", 0, K::kNone, true, false});
  // One phase is what the standard's equations hold for.
  if (Flashes(r)) broken.push_back({kFlashingText, "flashing", *FlashingPressure(r), K::kPressure, true});
  return broken;
}

void PrintPage1(Printer& p, const UnitSet& u, const CaseRecord& r, CalendarDate today, const ComputeContext& context,
                const SheetSettings& settings) {
  auto V = [&](std::string_view label, float value, QuantityKind kind) { PrintValueLine(p, u, r, label, value, kind); };
  using K = QuantityKind;
  PrintPageHeader(p, r, "Page 1: Device data", today, settings);

  TextLine(p, "Fluid type", r.fluidTypeName);
  TextLine(p, PressureBasisNote(u.pressureUnit));
  if (const FluidKindRow* row = FluidRowOf(r)) {
    for (const FluidSheetLine& line : row->sheetLines) {
      if (line.whenGiven && r.*line.member == 0) continue;
      if (!line.fixedUnit) {
        V(line.label, r.*line.member, line.quantity);
        continue;
      }
      p.Column(10);
      p.Text(line.label);
      p.Column(50);
      p.Text(NumberText(Finite(r.*line.member)));
      p.Column(65);
      p.Text(line.fixedUnit);
      p.EndLine();
    }
    if (row->sheetComposition) PrintGasComposition(p, r, *row);
    // IFC-67 is what a sheet without the line always meant.
    const bool steamTables = row->formulation == FluidFormulation::kSteamTablesWater ||
                             row->formulation == FluidFormulation::kSteamTablesSteam;
    if (steamTables && r.steamTables == SteamTables::kIf97)
      TextLine(p, "Steam tables: IAPWS-IF97 (viscosity IAPWS 2008)");
  }

  p.EndLine();
  TextLine(p, "Pipe: " + r.pipeTypeName, r.pipeScheduleName + " " + r.pipeSizeName);
  TextLine(p, "Pipe material", r.pipeMaterialName);
  V("Diam (20 deg C) ", r.pipeDiameter20, K::kLength);
  V("Working pipe diameter", r.pipeDiameter, K::kLength);
  V("Roughness", r.pipeRoughness, K::kLength);
  V("Relative roughness", r.relativeRoughness, K::kNone);
  V("Maximum pipe velocity", r.fullScaleVelocity, K::kVelocity);

  p.EndLine();
  TextLine(p, r.limits.deviceDescription);
  PrintEditionLine(p, context);
  TextLine(p, "Material", r.deviceMaterialName);
  V("Normal bore diameter", r.normalBore, K::kLength);
  V("Working bore diameter", r.workingBore, K::kLength);
  V("Working beta (d/D)", r.workingBeta, K::kNone);

  p.EndLine();
  V("Full scale flow", r.fullScaleFlow, K::kFlow);
  if (context.edition != Edition::k1980) PrintComparison1980(p, u, r);
  V("Full sc. Reynolds' number", r.fullScaleReynolds, K::kNone);
  V("Calculation flow", r.calcFlow, K::kFlow);
  V("Calc.flow Reynolds' number", r.calcReynolds, K::kNone);
  if (r.reynoldsForC > r.calcReynolds) V("Used min. Reynolds' number", r.reynoldsForC, K::kNone);
  V("Full scale diff.press.", r.fullScaleDiffPressure, K::kDiffPressure);
  V("Calc. diff.press.", r.calcDiffPressure, K::kDiffPressure);
  V("Full sc. Diff/inlet press.", 100 * r.diffPressureRatio, K::kPercent);
  V("Discharge coefficient C", r.dischargeCoefficient, K::kNone);
  V("Flow coefficient alfa", r.flowCoefficient, K::kNone);
  V("Expansion factor epsilon", r.expansionFactor, K::kNone);
  PrintShownLine(p, "Full sc. pressure loss", PressureDifferenceLineText(u, r.pressureLoss));
  V("Loss coefficient K", r.lossCoefficient, K::kNone);
  if (IsVenturiFamily(r.deviceType)) {
    TextLine(p, "For venturis, ISO 5167 does not predict the loss with any precision.");
    TextLine(p, "The loss may be less than indicated here.");
  }

  p.EndLine();
  p.Column(10);
  p.Text("The minimum Reynolds' number occurs at  ");
  p.Text(PrintedNumber(100 * r.minimumReynolds / r.fullScaleReynolds, 3));
  p.Text(" % of max. flow");
  p.EndLine();

  bool supported = true;
  for (const BrokenLimit& broken : BrokenLimits(r)) {
    if (broken.valued)
      V(broken.label, broken.limit, broken.kind);
    else
      TextLine(p, broken.label);
    if (broken.unsupported) supported = false;
  }
  if (!supported) TextLine(p, "ISO 5167 does not support the calculated values");
  p.FormFeed();
}

}  // namespace ventaro
