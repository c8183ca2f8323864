#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "case/case_record.h"
#include "core/compute_context.h"
#include "engine/flow_solver.h"
#include "formats/sheet_settings.h"
#include "print/pdf_destination.h"
#include "print/printer.h"
#include "screens/screen_memory.h"
#include "sizing/calculation.h"
#include "tui/tui.h"
#include "units/unit_set.h"

namespace ventaro {

// The program's state for one run: the case, the unit set, the screen toolkit
// and what the menu loop and the screens remember. Screens take it by reference.
struct Program {
  explicit Program(Tui& t) : tui(t) { tui.SetCaseFileName(&caseRecord.caseFileName); }

  Tui& tui;
  CaseRecord caseRecord;
  UnitSet units;
  std::int16_t menuSelection = 1;
  std::int16_t lastKey = 0;
  std::array<float, 21> displayValues{};
  ScreenMemory memory;
  FlowSolver solver;
  bool trapArmed = false;
  // "DATA.TMP could not be written" has been said; survives every reset.
  bool carryOverWarned = false;
  PrinterTarget printerDestination;  // read once from --printer or VENTARO_PRINTER
  // Of the run: --edition or VENTARO_EDITION; survives every reset.
  ComputeContext runContext;
  // In force: the run's, or the edition of the case loaded or chosen on the device screen.
  ComputeContext context;
  // The terminal is the screen here: printer commands are kept off it. A PDF
  // document holds every printout of the run.
  PrinterOptions printerOptions{kDefaultPrinterTimeout, true, std::make_shared<PdfDocuments>()};
  // The case file text of the case as last loaded or saved (NoteCaseSaved);
  // none before the first. Survives the reset, which only a load makes.
  std::optional<std::string> caseTextAtSave;
  // What the main calculation computes (F2, F3, F4), as last chosen; a case
  // file does not hold it, so it survives every reset and every screen.
  CalcMode calculationMode = CalcMode::kComputeFlow;
  // The heading of the printouts, read once for the run; the lines of its file
  // that were ignored are said when the printing section first opens.
  SheetSettings sheetSettings;
  std::vector<std::string> sheetSettingsProblems;

  // The reset before a case is loaded: every number 0, every text empty.
  void ResetState() {
    caseRecord = CaseRecord{};
    units = UnitSet{};
    menuSelection = 0;
    displayValues = {};
    memory = ScreenMemory{};
  }
};

}  // namespace ventaro
