// Not yet available: returns to the main menu.
#include "app/actions.h"

namespace ventaro {

void DriveDirectoryScreen(Program& program) { program.lastKey = keys::kEsc; }

}  // namespace ventaro
