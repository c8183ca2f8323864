// The printing section: prompts, then both pages of the data sheet.
#include "screens/actions.h"
#include "sizing/calculation.h"
#include "sheet/data_sheet.h"

namespace ventaro {

namespace {

bool IsKey(KeyCode key, char letter) { return key == letter || key == letter + ('a' - 'A'); }

}  // namespace

void PrintDataSheet(Program& program) {
  Tui& tui = program.tui;
  KeyCode key = 0;
  do {
    program.trapArmed = true;
    tui.OpenScreen("Printing section");
    tui.WriteText("Prepare the printer and press P to print, any key to main menu", 0, 6, 10);
    key = tui.ReadKey();
    if (!IsKey(key, 'P')) break;
    // The sheet divides by the full-scale results; without them it would
    // print nonsense or nothing at all.
    if (!CaseCalculated(program.caseRecord)) {
      tui.ShowMessage(kComputeFirstText, MessageKind::kRefusal);
      break;
    }
    tui.OpenScreen("Printing. Wait ...");
    tui.Present();
    CalendarDate today = tui.Today();
    Printer printer(OpenPrinterDestination(program.printerDestination, program.printerOptions));
    PrintDataSheetPages(printer, program.units, program.caseRecord, program.solver, tui, today, program.context);
    // Only a printed sheet moves the highlight: a printer error caught by the
    // trap while printing leaves the menu on the item that was chosen.
    program.menuSelection = 3;
    // The sheet is out: the wait notice goes, the question comes.
    tui.OpenScreen("Printing section");
    tui.WriteText("Press P to print again, F to eject page, else any key", 0, 9, 10);
    tui.MoveCursor(10, 50);
    key = tui.ReadKey();
    if (IsKey(key, 'F')) {
      printer.FormFeed();
      printer.Flush();
    }
  } while (IsKey(key, 'P'));
  program.menuSelection = 3;
  program.lastKey = keys::kEsc;
}

}  // namespace ventaro
