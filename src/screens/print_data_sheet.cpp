// The printing section: prompts, then both pages of the data sheet.
#include "formats/sheet_settings.h"
#include "screens/actions.h"
#include "screens/file_actions.h"
#include "sheet/data_sheet.h"
#include "sizing/calculation.h"

namespace ventaro {

namespace {

bool IsKey(KeyCode key, char letter) { return key == letter || key == letter + ('a' - 'A'); }

// "FILE:LINE: why" on the two lines of a popup, each cut to the message line:
// a long path keeps its end, where the file's name is.
void ShowSettingsProblem(Tui& tui, const std::string& problem) {
  std::size_t split = std::string::npos;
  for (std::size_t at = problem.find(':'); at != std::string::npos; at = problem.find(':', at + 1)) {
    std::size_t end = at + 1;
    while (end < problem.size() && problem[end] >= '0' && problem[end] <= '9') ++end;
    if (end > at + 1 && problem.compare(end, 2, ": ") == 0) {
      split = end;
      break;
    }
  }
  // The screen shows code page 437, one byte a character.
  std::string where = "Sheet settings " + SettingTextCp437(problem.substr(0, split));
  std::string why = split == std::string::npos ? std::string() : SettingTextCp437(problem.substr(split + 2));
  if (where.size() > kMessageWidth) where = "..." + where.substr(where.size() - (kMessageWidth - 3));
  if (why.size() > kMessageWidth) why.resize(kMessageWidth);
  tui.AskKey(where, why);
}

}  // namespace

void SaySheetSettingsProblems(Program& program) {
  for (const std::string& problem : program.sheetSettingsProblems) ShowSettingsProblem(program.tui, problem);
  program.sheetSettingsProblems.clear();
}

void PrintDataSheet(Program& program) {
  Tui& tui = program.tui;
  // The heading prints without the lines the settings file got wrong.
  SaySheetSettingsProblems(program);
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
    PrintDataSheetPages(printer, program.units, program.caseRecord, program.solver, tui, today, program.context,
                        program.sheetSettings);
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
