#pragma once
#include "screens/program.h"
#include "platform/directory_service.h"

namespace ventaro {

// The drive and directory screen over the given services (the menu action
// uses the system's).
void DriveDirectoryScreen(Program& program, DirectoryService& service);

}  // namespace ventaro
