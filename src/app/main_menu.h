#pragma once
#include <functional>
#include <iosfwd>
#include <string>

#include "screens/program.h"

namespace ventaro {

using MenuAction = std::function<void(Program&)>;

// The dispatch table: the action behind each of the fifteen menu items, in
// menu order. Tests put their own actions in.
struct MenuActions {
  MenuAction driveDirectory;  // 1
  MenuAction loadCase;        // 2
  MenuAction description;     // 3
  MenuAction fluid;           // 4
  MenuAction pipe;            // 5
  MenuAction device;          // 6
  MenuAction compute;         // 7
  MenuAction saveCase;        // 8
  MenuAction printout;        // 9
  MenuAction flowDp;          // 10
  MenuAction loadUnits;       // 11
  MenuAction pickUnits;       // 12
  MenuAction saveUnits;       // 13
  MenuAction colors;          // 14
  MenuAction steamTables;     // 15
};

// The program's own actions.
MenuActions StandardMenuActions();

// The main menu loop. Returns the exit status (0) once the user has ended the
// program and the end screen is shown. Errors the trap does not turn into a
// message propagate (TrapError with its code, or any other exception); the
// trap is then disarmed.
int RunMainMenu(Program& program);
int RunMainMenu(Program& program, const MenuActions& actions);

// The report of an error that ends the program.
inline constexpr const char* kRunTimePrefix = "VENTARO run-time: ";
std::string FatalErrorText(int code);

// The interactive program: banner, start-up screens, menu loop. An error that
// ends the program (a TrapError the trap does not handle, or any other
// exception) first calls restoreTerminal, then writes its report as one line
// to errors, and gives status 1.
int RunProgram(Program& program, const MenuActions& actions, const std::function<void()>& restoreTerminal,
               std::ostream& errors);

}  // namespace ventaro
