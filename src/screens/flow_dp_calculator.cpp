// The flow/dP calculator: one typed quantity gives the others, rows of them
// go to the printer as a flow table.
#include <array>
#include <memory>

#include "core/finite.h"
#include "formats/number_text.h"
#include "screens/actions.h"
#include "screens/edition_mark.h"
#include "sheet/data_sheet.h"
#include "sizing/calculation.h"
#include "sizing/flow_point.h"
#include "tui/field_editor.h"

namespace ventaro {

namespace {

// The inputs the editable lines 2 to 6 type.
constexpr int kFirstInputLine = 2;
constexpr std::array<CalculatorInput, 5> kLineInputs{{
    CalculatorInput::kRealFlow,
    CalculatorInput::kIndicatedFlow,
    CalculatorInput::kFlowFraction,
    CalculatorInput::kDiffPressureFraction,
    CalculatorInput::kDiffPressure,
}};

struct CalculatorLine {
  const char* label;
  const char* help;  // F1 on the line; lines 2 to 6 are edited
};

// The unit of lines 1 to 3 is the flow unit, of line 6 the dP unit.
constexpr CalculatorLine kCalculatorLines[] = {
    {"Meter range", nullptr},
    {"Real flow", "the flow through the meter at the dP below, at least 10 % of the meter range."},
    {"Indicated flow",
     "what a square-root transmitter shows at that dP (the meter range at full-scale dP), at least 10 % of it."},
    {"% of flow", "the indicated flow in % of the meter range, at least 10."},
    {"% of dp", "the dP in % of the full-scale dP, at least 1, at most the fluid's largest dP."},
    {"Diff. press.", "the differential pressure at the device, from 1 % of full scale up to the fluid's largest dP."},
    {"ReD real", nullptr},
    {"ReD used to calc. C", nullptr},
    {"Flow tolerance (95%)", nullptr},
};

CalculatorInput InputOfLine(int line) { return kLineInputs.at(static_cast<std::size_t>(line - kFirstInputLine)); }

class Calculator {
 public:
  explicit Calculator(Program& program) : program_(program), r_(program.caseRecord), m_(program.memory.calculator) {}

  void Recalculate(int typedLine);
  void Show();
  void ReadBack();
  void PrintHeading();
  void PrintRow();
  void EjectPage();
  void FinishPrinting() {
    if (printer_) printer_->Flush();
  }

 private:
  Printer& printer();

  Program& program_;
  CaseRecord& r_;
  CalculatorPoint& m_;
  std::unique_ptr<Printer> printer_;
};

void Calculator::Recalculate(int typedLine) {
  RecalculatePoint(m_, InputOfLine(typedLine), r_, program_.solver, program_.tui, program_.context);
  // The ReD used for C stays with the case after the calculator is left.
  r_.reynoldsForC = m_.reynoldsForC;
}

void Calculator::Show() {
  const UnitSet& u = program_.units;
  auto& v = program_.displayValues;
  v[2] = ToDisplay(u, QuantityKind::kFlow, m_.realFlow, r_.baseDensity);
  v[3] = ToDisplay(u, QuantityKind::kFlow, m_.indicatedFlow, r_.baseDensity);
  v[4] = 100 * m_.flowFraction;
  v[5] = 100 * m_.dpFraction;
  v[6] = ToDisplay(u, QuantityKind::kDiffPressure, m_.diffPressure);
  v[7] = m_.realReynolds;
  v[8] = r_.reynoldsForC;
  v[9] = 2 * m_.sFlow;
  for (int line = 2; line <= 9; ++line) {
    v[line] = Finite(v[line]);
    program_.tui.ShowValue(v[line], line, 6);
  }
}

void Calculator::ReadBack() {
  const UnitSet& u = program_.units;
  const auto& v = program_.displayValues;
  ReadBackNumber(program_.tui, u, QuantityKind::kFlow, m_.realFlow, v[2], r_.baseDensity);
  ReadBackNumber(program_.tui, u, QuantityKind::kFlow, m_.indicatedFlow, v[3], r_.baseDensity);
  if (!LeftAsShown(v[4], 100 * m_.flowFraction)) m_.flowFraction = v[4] / 100;
  if (!LeftAsShown(v[5], 100 * m_.dpFraction)) m_.dpFraction = v[5] / 100;
  ReadBackNumber(program_.tui, u, QuantityKind::kDiffPressure, m_.diffPressure, v[6]);
}

Printer& Calculator::printer() {
  if (!printer_) {
    SaySheetSettingsProblems(program_);
    program_.trapArmed = true;
    printer_ = std::make_unique<Printer>(OpenPrinterDestination(program_.printerDestination, program_.printerOptions));
  }
  return *printer_;
}

void Calculator::PrintHeading() {
  Printer& p = printer();
  const UnitSet& u = program_.units;
  PrintPageHeader(p, r_, "Flow table", program_.tui.Today(), program_.sheetSettings);
  // A table read later, away from the screen, says what it was computed at.
  p.Column(10);
  p.Text("Computed at:");
  p.EndLine();
  PrintValueLine(p, u, r_, "Inlet pressure", r_.inletPressure, QuantityKind::kPressure);
  PrintValueLine(p, u, r_, "Inlet temperature", r_.inletTemperature, QuantityKind::kTemperature);
  PrintValueLine(p, u, r_, "Inlet density or sp.v.", r_.inletDensity, QuantityKind::kDensity);
  p.Column(10);
  p.Text(std::string("Equations: ") + EditionName(program_.context.edition));
  p.EndLine();
  p.Column(10);
  p.Text("Tolerance: U95 = 2 * Sdev of the flow");
  p.EndLine();
  p.EndLine();
  const std::array<std::pair<int, std::string>, 5> top{
      {{10, "Real flow"}, {22, "Ind. flow"}, {34, "Ind. flow"}, {46, "Tolerance"}, {58, "Diff. pr."}}};
  const std::array<std::pair<int, std::string>, 5> units{
      {{12, u.flowUnit}, {24, u.flowUnit}, {36, "%"}, {48, "%"}, {60, u.diffPressureUnit}}};
  for (const auto& line : {top, units}) {
    for (const auto& [column, text] : line) {
      p.Column(column);
      p.Text(text);
    }
    p.EndLine();
  }
  p.EndLine();
}

void Calculator::PrintRow() {
  Printer& p = printer();
  const auto& v = program_.displayValues;
  const std::array<std::pair<float, int>, 5> cells{
      {{v[2], 5}, {v[3], 5}, {100 * m_.flowFraction, 4}, {2 * m_.sFlow, 4}, {v[6], 5}}};
  int column = 10;
  for (const auto& [value, digits] : cells) {
    p.Column(column);
    p.Text(PrintedNumber(value, digits));
    column += 12;
  }
  p.EndLine();
}

void Calculator::EjectPage() {
  printer().FormFeed();
  printer_->Flush();
}

}  // namespace

void FlowDpCalculator(Program& program) {
  Tui& tui = program.tui;
  // Without a computed case the fractions would divide by zero.
  if (!CaseCalculated(program.caseRecord)) {
    tui.ShowMessage(kComputeFirstText, MessageKind::kRefusal);
    program.lastKey = keys::kEsc;
    return;
  }
  const UnitSet& u = program.units;
  tui.OpenScreen("Flow/dp calculator");
  ShowEditionMark(program);
  const std::string lineUnits[] = {u.flowUnit, u.flowUnit, u.flowUnit, "", "", u.diffPressureUnit, "", "", "%"};
  for (int n = 1; n <= 9; ++n) tui.ShowFieldLabel(kCalculatorLines[n - 1].label, lineUnits[n - 1], n + 4);
  program.displayValues[1] =
      ToDisplay(u, QuantityKind::kFlow, program.caseRecord.fullScaleFlow, program.caseRecord.baseDensity);
  tui.ShowValue(program.displayValues[1], 1, 6);
  tui.WriteText("Press F8 to print header, F9 to print row, F10 to eject page", 0, 16, 10);

  Calculator calc(program);
  int line = 4, typedLine = 4;
  program.memory.calculator.flowFraction = 1;
  KeyCode key = 0;
  do {
    calc.Recalculate(typedLine);
    calc.Show();
    const float shown = RoundSignificant(program.displayValues[line], 6);
    key = EditNumber(tui, program.displayValues[line], line);
    program.lastKey = key;
    // Only a changed value drives the point: a line the cursor merely passes
    // would otherwise recompute everything from its rounded value, and bring
    // a value standing at its limit back to it with a message.
    if (program.displayValues[line] != shown) typedLine = line;
    switch (key) {
      case keys::kF1:
        tui.ShowKeyHelp(KeyHelpKind::kInputSteps,
                        LineHelp(kCalculatorLines[line - 1].label, kCalculatorLines[line - 1].help));
        break;
      case keys::kDown:
        line = line == 6 ? 2 : line + 1;
        break;
      case keys::kUp:
        line = line == 2 ? 6 : line - 1;
        break;
      case keys::kF8:
        calc.PrintHeading();
        break;
      case keys::kF9:
        calc.PrintRow();
        break;
      case keys::kF10:
        calc.EjectPage();
        break;
      default:
        break;
    }
    calc.ReadBack();
  } while (key != keys::kEsc);
  calc.FinishPrinting();
}

}  // namespace ventaro
