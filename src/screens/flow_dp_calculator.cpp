// The flow/dP calculator: one typed quantity gives the others, rows of them
// go to the printer as a flow table.
#include <array>
#include <cmath>
#include <memory>

#include "core/finite.h"
#include "engine/device_table.h"
#include "engine/loss_uncertainty.h"
#include "formats/number_text.h"
#include "screens/actions.h"
#include "screens/edition_mark.h"
#include "sheet/data_sheet.h"
#include "sizing/calculation.h"
#include "sizing/edition_results.h"
#include "tui/field_editor.h"

namespace ventaro {

namespace {

class Calculator {
 public:
  explicit Calculator(Program& program)
      : program_(program), r_(program.caseRecord), m_(program.memory.calculator) {}

  void Recalculate(int mode);
  void Show();
  void ReadBack();
  void PrintHeading();
  void PrintRow();
  void EjectPage();
  void FinishPrinting() {
    if (printer_) printer_->Flush();
  }

 private:
  float SolveFlowAt(float dp);
  float SolveDiffFor(float flow);
  Printer& printer();

  Program& program_;
  CaseRecord& r_;
  CalculatorMemory& m_;
  std::unique_ptr<Printer> printer_;
};

float Calculator::SolveFlowAt(float dp) {
  const FlowInputs in = FlowInputsOf(r_);
  FlowState s;
  s.flow = m_.realFlow;
  s.diffPressure = dp;
  s.beta = r_.workingBeta;
  s.reynoldsForC = r_.reynoldsForC;
  program_.solver.SolveFlow(SolveOperation::kFlow, program_.context, in, s, program_.tui);
  r_.reynoldsForC = s.reynoldsForC;
  return s.flow;
}

float Calculator::SolveDiffFor(float flow) {
  const FlowInputs in = FlowInputsOf(r_);
  FlowState s;
  s.flow = flow;
  s.diffPressure = m_.diffPressure;
  s.beta = r_.workingBeta;
  s.reynoldsForC = r_.reynoldsForC;
  program_.solver.SolveFlow(SolveOperation::kDiff, program_.context, in, s, program_.tui);
  r_.reynoldsForC = s.reynoldsForC;
  return s.diffPressure;
}

void Calculator::Recalculate(int mode) {
  const float fs = r_.fullScaleFlow, fsDp = r_.fullScaleDiffPressure, dpMax = r_.maxDiffPressure;
  switch (mode) {
    case 2: {
      if (m_.realFlow < 0.1f * fs) m_.realFlow = 0.1f * fs;
      float qMax = SolveFlowAt(dpMax);
      if (m_.realFlow > qMax) m_.realFlow = qMax;
      m_.diffPressure = SolveDiffFor(m_.realFlow);
      m_.indicatedFlow = fs * std::sqrt(m_.diffPressure / fsDp);
      m_.flowFraction = m_.indicatedFlow / fs;
      break;
    }
    case 3:
    case 4:
      if (mode == 3) {
        if (m_.indicatedFlow < 0.1f * fs) m_.indicatedFlow = 0.1f * fs;
        m_.flowFraction = m_.indicatedFlow / fs;
      } else if (m_.flowFraction < 0.1f) {
        m_.flowFraction = 0.1f;
      }
      m_.indicatedFlow = fs * m_.flowFraction;
      m_.diffPressure = fsDp * m_.flowFraction * m_.flowFraction;
      if (m_.diffPressure > dpMax) m_.diffPressure = dpMax;
      m_.realFlow = SolveFlowAt(m_.diffPressure);
      m_.flowFraction = std::sqrt(m_.diffPressure / fsDp);
      m_.indicatedFlow = fs * m_.flowFraction;
      break;
    case 5:
    case 6:
      if (mode == 5) m_.diffPressure = m_.dpFraction * fsDp;
      if (m_.diffPressure > dpMax) m_.diffPressure = dpMax;
      if (m_.diffPressure < 0.01f * fsDp) m_.diffPressure = 0.01f * fsDp;
      m_.indicatedFlow = fs * std::sqrt(m_.diffPressure / fsDp);
      m_.flowFraction = m_.indicatedFlow / fs;
      m_.realFlow = SolveFlowAt(m_.diffPressure);
      break;
    default:
      break;
  }
  m_.dpFraction = m_.diffPressure / fsDp;
  m_.realReynolds = Finite(1.27324f * m_.realFlow / (r_.pipeDiameter * r_.inletViscosity));
  // The limits hold for the flow's own Reynolds number; the one used for C
  // has already been raised to the minimum and could never fall below it.
  if (m_.realReynolds > r_.limits.maxReynolds) program_.tui.ShowMessage("ReD above maximum limit");
  if (m_.realReynolds < r_.minimumReynolds) program_.tui.ShowMessage("ReD below minimum limit");

  m_.sRho = DensitySdev(r_);
  CoefficientUncertainty cu = CaseCoefficientUncertainties(r_, m_.diffPressure, m_.realReynolds, program_.context);
  m_.sC = cu.c;
  m_.sEps = cu.epsilon;
  m_.sDp = Finite(r_.diffPressureSdev * fsDp / m_.diffPressure);
  m_.sFlow = FlowUncertainty(m_.sC, m_.sEps, r_.workingBeta, r_.pipeDiameterSdev, r_.boreSdev, m_.sDp, m_.sRho);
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
    program_.trapArmed = true;
    printer_ = std::make_unique<Printer>(OpenPrinterDestination(program_.printerDestination, program_.printerOptions));
  }
  return *printer_;
}

void Calculator::PrintHeading() {
  Printer& p = printer();
  const UnitSet& u = program_.units;
  PrintPageHeader(p, r_, "Flow table", program_.tui.Today());
  PrintEditionLine(p, program_.context);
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
    tui.ShowMessage(kComputeFirstText);
    program.lastKey = keys::kEsc;
    return;
  }
  const UnitSet& u = program.units;
  tui.OpenScreen("Flow/dp calculator");
  ShowEditionMark(program);
  tui.ShowFieldLabel("Meter range", u.flowUnit, 5);
  tui.ShowFieldLabel("Real flow", u.flowUnit, 6);
  tui.ShowFieldLabel("Indicated flow", u.flowUnit, 7);
  tui.ShowFieldLabel("% of flow", "", 8);
  tui.ShowFieldLabel("% of dp", "", 9);
  tui.ShowFieldLabel("Diff. press.", u.diffPressureUnit, 10);
  tui.ShowFieldLabel("ReD real", "", 11);
  tui.ShowFieldLabel("ReD used to calc. C", "", 12);
  tui.ShowFieldLabel("Flow tolerance (95%)", "%", 13);
  program.displayValues[1] = ToDisplay(u, QuantityKind::kFlow, program.caseRecord.fullScaleFlow,
                                       program.caseRecord.baseDensity);
  tui.ShowValue(program.displayValues[1], 1, 6);
  tui.WriteText("Press F8 to print header, F9 to print row, F10 to eject page", 0, 16, 10);

  Calculator calc(program);
  int line = 4, mode = 4;
  program.memory.calculator.flowFraction = 1;
  KeyCode key = 0;
  do {
    calc.Recalculate(mode);
    calc.Show();
    key = EditNumber(tui, program.displayValues[line], line);
    program.lastKey = key;
    mode = line;
    switch (key) {
      case keys::kF1:
        tui.ShowKeyHelp(KeyHelpKind::kInputSteps);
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
