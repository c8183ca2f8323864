#include "app/main_menu.h"

#include <exception>
#include <ostream>

#include "screens/actions.h"
#include "screens/file_actions.h"
#include "platform/error_trap.h"
#include "formats/number_text.h"
#include "tui/pickbox.h"

namespace ventaro {

namespace {

void EndScreen(Tui& tui) {
  const int inverse = tui.state().inverseAttr;
  tui.ClearScreen();
  tui.DrawBox(inverse, 2, inverse, 0, 16, 10, 22, 70);
  tui.WriteText("Program VENTARO normally terminated.", 0, 18, 23);
  tui.WriteText("Remember to back up your data files!", 0, 20, 23);
  tui.ShowCursor(false);
  tui.Present();
}

// True when the user confirmed the end of the program. The question stays
// up until it is answered: an Esc pressed long after it has gone would end
// the program unasked. Unsaved work is named above it.
bool TerminationDialogue(Program& program) {
  constexpr std::string_view kQuestion = "Press <Esc> to terminate, any other to continue";
  const KeyCode key = CaseChangedSinceSaved(program)
                          ? program.tui.AskKey("The case is not saved.", kQuestion)
                          : program.tui.AskKey(kQuestion);
  if (key == keys::kEsc) return true;
  program.menuSelection = 4;
  return false;
}

// Items 3..9 form one chain: each screen left with PgDn enters the next,
// Save case always goes on into Printout, and the chain ends after Printout.
void RunChain(Program& program, const MenuActions& actions, int item) {
  const MenuAction* links[] = {&actions.description, &actions.fluid,    &actions.pipe,    &actions.device,
                               &actions.compute,     &actions.saveCase, &actions.printout};
  for (int i = item; i <= 9; ++i) {
    (*links[i - 3])(program);
    const KeyCode key = program.lastKey;
    if (i == 9) {
      program.menuSelection = 3;
      return;
    }
    // The fluid screens hand over to Pipe on any key but Esc; Save case goes on
    // to printing unless its dialog ended with Esc.
    const bool onward = (i == 4 || i == 8) ? key != keys::kEsc : key == keys::kPgDn;
    if (!onward) return;
  }
}

void Dispatch(Program& program, const MenuActions& actions) {
  switch (program.menuSelection) {
    case 1:
      actions.driveDirectory(program);
      program.menuSelection = 2;
      break;
    case 2:
      actions.loadCase(program);
      if (program.lastKey != keys::kEsc) RunChain(program, actions, 7);
      break;
    case 3: case 4: case 5: case 6: case 7: case 8: case 9:
      RunChain(program, actions, program.menuSelection);
      break;
    case 10:
      actions.flowDp(program);
      break;
    case 11:
      actions.loadUnits(program);
      if (program.lastKey != keys::kEsc) program.menuSelection = 3;
      break;
    case 12:
      actions.pickUnits(program);
      break;
    case 13:
      actions.saveUnits(program);
      program.menuSelection = 3;
      break;
    case 14:
      actions.colors(program);
      break;
    case 15:
      if (actions.steamTables) actions.steamTables(program);
      break;
    default:
      break;
  }
}

// The message of an error the armed trap handles, or nullptr.
const char* TrapMessage(int code) {
  switch (code) {
    case trap::kPrinterTimeout:
    case trap::kPrinterFault:
    case trap::kPrinterOutOfPaper:
    case trap::kPrinterUnavailable:
      return "Look after your printer";
    case trap::kDiskFull:
      return "Disk full";
    case trap::kDiskNotReady:
    case trap::kDiskMedia:
      return "Disk trouble";
    default:
      return nullptr;
  }
}

}  // namespace

MenuActions StandardMenuActions() {
  return MenuActions{DriveDirectoryScreen, LoadCase,       EditCaseDescription, FluidInput, PipeInput,
                     DeviceInput,          MainCalculation, SaveCase,           PrintDataSheet,
                     FlowDpCalculator,     LoadUnitFile,   PickUnits,           SaveUnitFile,
                     ChooseColorScheme,    ChooseSteamTables};
}

int RunMainMenu(Program& program) { return RunMainMenu(program, StandardMenuActions()); }

int RunMainMenu(Program& program, const MenuActions& actions) {
  Tui& tui = program.tui;
  for (;;) {
    try {
      std::string itemName;
      program.lastKey = Pickbox(tui, PickboxList::kMainMenu, program.menuSelection, itemName);
      if (program.lastKey == keys::kEsc) {
        if (TerminationDialogue(program)) {
          EndScreen(tui);
          return 0;
        }
        continue;
      }
      Dispatch(program, actions);
    } catch (const TrapError& error) {
      const char* message = program.trapArmed ? TrapMessage(error.code()) : nullptr;
      if (message == nullptr) {
        program.trapArmed = false;
        throw;
      }
      // The interrupted action is abandoned, perhaps inside a popup or a field.
      tui.state().normalAttr = static_cast<std::int16_t>(tui.SchemeNormalAttr());
      tui.ShowCursor(false);
      tui.ShowMessage(message, MessageKind::kRefusal);
    }
  }
}

std::string FatalErrorText(int code) { return std::string(kRunTimePrefix) + "error no. " + IntegerText(code); }

int RunProgram(Program& program, const MenuActions& actions, const std::function<void()>& restoreTerminal,
               std::ostream& errors) {
  try {
    program.displayValues = {};
    program.caseRecord.steamTables = program.context.steamTables.value_or(SteamTables::kIfc67);
    actions.colors(program);
    StartUp(program);
    program.menuSelection = 1;
    return RunMainMenu(program, actions);
  } catch (const TrapError& error) {
    restoreTerminal();
    errors << FatalErrorText(error.code()) << '\n';
  } catch (const std::exception& error) {
    restoreTerminal();
    errors << kRunTimePrefix << "internal error: " << error.what() << '\n';
  }
  return 1;
}

}  // namespace ventaro
