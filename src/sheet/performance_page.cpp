// Page 2 of the data sheet: the four flow points, their uncertainties and the
// compensation equation.
#include <cmath>
#include <string>

#include "core/finite.h"
#include "formats/number_text.h"
#include "sheet/data_sheet.h"
#include "sheet/meter_form.h"
#include "sheet/performance_plot.h"

namespace ventaro {

namespace {

// The helper of the same name in data_sheet.cpp is local to that file, so this one is needed here.
void TextLine(Printer& p, std::string_view text) {
  p.Column(10);
  p.Text(text);
  p.EndLine();
}

// An equation line with its unit note at column 67.
void EquationLine(Printer& p, const std::string& text, const std::string& unit) {
  p.Column(10);
  p.Text(text);
  p.Column(67);
  p.Text("(" + unit + ")");
  p.EndLine();
}

// Compares the exact unit names, so a renamed unit would no longer be recognised. Both scales have
// the same step, 1/1.8 of a kelvin.
bool TemperatureInFahrenheitSteps(const std::string& unit) { return unit == "deg F" || unit == "deg R"; }

void DensityTerm(Printer& p, const UnitSet& u, const char* start, float density, const char* densityText,
                 const char* specificVolumeText) {
  float d = ToDisplay(u, QuantityKind::kDensity, density);
  const char* middle = densityText;
  // A negative factor marks a specific volume unit. The value is then inverted, 0.5 becoming 2, so
  // that the equation stays linear in density, and the text asks for 1/SpV to match.
  if (u.densityFactor < 0) {
    d = 1 / d;
    middle = specificVolumeText;
  }
  EquationLine(p, std::string(start) + PrintedNumber(0.5f / d, 3) + middle + PrintedNumber(d, 4) + ")", u.densityUnit);
}

}  // namespace

void PrintPage2(Printer& p, const UnitSet& u, const CaseRecord& r, FlowSolver& solver, MessageSink& messages,
                CalendarDate today, const ComputeContext& context, const SheetSettings& settings) {
  using K = QuantityKind;
  PrintPageHeader(p, r, "Page 2: Performance", today, settings);
  PrintEditionLine(p, context);
  const std::array<FlowPoint, 4> pts = ComputeFlowPoints(r, solver, messages, context);
  const bool compressible = IsCompressible(r.fluidType);

  TextLine(p, "Standard deviations:");
  PrintValueLine(p, u, r, "Sdev of pipe diameter", r.pipeDiameterSdev, K::kPercent);
  PrintValueLine(p, u, r, "Sdev of device diameter", r.boreSdev, K::kPercent);
  PrintValueLine(p, u, r, "Sdev of diff.press. transmitter", r.diffPressureSdev, K::kPercent);
  if (compressible) {
    PrintValueLine(p, u, r, "Sdev of inlet pressure", r.inletPressureSdev, K::kPercent);
    p.Column(10);
    p.Text("Sdev of inlet temperature");
    p.Column(50);
    p.Text(NumberText(
        RoundSignificant(Finite(TemperatureDifferenceToDisplay(u.temperatureUnit, r.inletTemperatureSdev)), 5)));
    p.Column(65);
    p.Text(u.temperatureUnit);
    p.EndLine();
  }
  if (r.fluidType == FluidKind::kLiquid || r.fluidType == FluidKind::kGas)
    PrintValueLine(p, u, r, "Sdev of base density", r.baseDensitySdev, K::kPercent);
  p.EndLine();
  TextLine(p, "Data for selected flows:");
  p.EndLine();

  auto row = [&](const std::string& text, int digits, auto cell) {
    p.Column(10);
    p.Text(text);
    for (int i = 1; i <= 4; ++i) {
      p.Column(12 * i + 17);
      p.Text(PrintedNumber(cell(pts[i - 1], i - 1), digits));
    }
    p.EndLine();
  };
  const float baseDensity = r.baseDensity;
  row("Diff.pres. " + u.diffPressureUnit, 5,
      [&](const FlowPoint& pt, int) { return ToDisplay(u, K::kDiffPressure, pt.dp); });
  row("Diff.pres.  %", 5, [&](const FlowPoint&, int i) { return 100 * kFlowPointFractions[i]; });
  row("Indic.flow %", 5, [&](const FlowPoint& pt, int) { return 100 * pt.ratio; });
  row("Indic.flow " + u.flowUnit, 5,
      [&](const FlowPoint& pt, int) { return ToDisplay(u, K::kFlow, pt.indicatedFlow, baseDensity); });
  row("Real flow  " + u.flowUnit, 5,
      [&](const FlowPoint& pt, int) { return ToDisplay(u, K::kFlow, pt.realFlow, baseDensity); });
  row("Error      %", 3, [](const FlowPoint& pt, int) { return pt.error; });
  row("Sdev flow  %", 4, [](const FlowPoint& pt, int) { return pt.sFlow; });
  row("U95 flow   %", 4, [](const FlowPoint& pt, int) { return ExpandedUncertainty(pt.sFlow); });
  row("ReD ", 4, [](const FlowPoint& pt, int) { return pt.reynoldsUsed; });
  row("C", 4, [](const FlowPoint& pt, int) { return pt.dischargeCoefficient; });
  row("Sdev of C  %", 4, [](const FlowPoint& pt, int) { return pt.sC; });
  if (compressible) {
    row("Epsilon", 4, [](const FlowPoint& pt, int) { return pt.expansionFactor; });
    row("Sdev Eps.  %", 4, [](const FlowPoint& pt, int) { return pt.sEps; });
  }
  row("Sdev of dP %", 4, [](const FlowPoint& pt, int) { return pt.sDp; });

  p.EndLine();
  p.EndLine();
  TextLine(p, "The 95 % confidence interval is 2 * Sdev");
  // The 2003 figures of C and epsilon are the standard's, stated at 95 %.
  if (context.edition == Edition::k2003)
    TextLine(p, "Sdev of C and Eps. are half the ISO 5167:2003 values (stated at 95 %)");
  p.EndLine();
  TextLine(p, "One compensation equation is:");
  TextLine(p, "Qreal = Qind * (1 + CorrQ + CorrT + CorrP + CorrDensBase)");
  TextLine(p, "If DensWork is continuously known, the equation is:");
  TextLine(p, "Qreal = Qind * (1 + CorrQ + CorrDensWork)");
  p.EndLine();

  // CorrQ: a + b (Qind/Qfs)^2 through the errors at full scale and at half the dp.
  const float e1 = pts[0].error, e2 = pts[1].error;
  const float a = (2 * e2 - e1) / 100, b = (e1 - e2) / 50;
  EquationLine(p,
               "CorrQ = " + PrintedNumber(a, 3) + (e1 > e2 ? " + " : "") + PrintedNumber(b, 3) + " * (Qind /" +
                   PrintedNumber(ToDisplay(u, K::kFlow, r.fullScaleFlow, baseDensity), 4) + ")^2",
               u.flowUnit);

  if (compressible) {
    // Per display unit of pressure: the factor alone, a gauge unit's offset cancels in the difference.
    const float k = r.densityPressureCoefficient * PressureDifferenceToInternal(u, 1);
    EquationLine(p,
                 "CorrP = " + PrintedNumber(k, 3) + " * (PresWork -" +
                     PrintedNumber(ToDisplay(u, K::kPressure, r.inletPressure), 4) + ")",
                 u.pressureUnit);
  } else {
    TextLine(p, "CorrP = 0");
  }

  if (r.fluidType == FluidKind::kLiquid) {
    TextLine(p, "CorrT is individual");
  } else {
    float perDegree = r.densityTemperatureCoefficient;
    if (TemperatureInFahrenheitSteps(u.temperatureUnit)) perDegree /= 1.8f;
    EquationLine(p,
                 "CorrT = " + PrintedNumber(perDegree, 3) + " * (TempWork -" +
                     PrintedNumber(ToDisplay(u, K::kTemperature, r.inletTemperature), 4) + ")",
                 u.temperatureUnit);
  }

  if (r.fluidType == FluidKind::kLiquid || r.fluidType == FluidKind::kGas)
    DensityTerm(p, u, "CorrDensBase = ", r.baseDensity, " * (DensBase - ", " * (1/SpVBase - ");
  else
    TextLine(p, "CorrDensBase = 0");
  DensityTerm(p, u, "CorrDensWork = ", r.inletDensity, " * (DensWork - ", " * (1/SpVWork - ");
  // Drawn below the text by destinations that draw; text printers skip it.
  if (p.TakesPlots()) p.Plot(PerformancePlot(u, r, ComputeFlowCurve(r, context), pts));
  p.FormFeed();
}

void PrintDataSheetPages(Printer& printer, const UnitSet& units, const CaseRecord& record, FlowSolver& solver,
                         MessageSink& messages, CalendarDate today, const ComputeContext& context,
                         const SheetSettings& settings, SheetPlace place) {
  PrintMeterForm(printer, units, record, solver, today, context, settings, place);
  PrintPage1(printer, units, record, today, context, settings);
  PrintPage2(printer, units, record, solver, messages, today, context, settings);
  printer.Flush();
}

}  // namespace ventaro
